<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ChooseLanguagePage</name>
    <message>
        <source>Install or Update Your Map
Installez ou mettez à jour vorte carte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose your language.
Veuillez choisir votre langue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ENGLISH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FRANÇAIS</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CloseGarminPage</name>
    <message>
        <source>NO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install Map on %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to install the map on your %1 without having to insert the preprogrammed card every time?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ComboBox</name>
    <message>
        <source>No drive detected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Core</name>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 hrs %2 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Internet connection is not performing at an optimal speed to complete the download. Please check your connection. Download is still progressing at a lower speed behind this message. Or...EXIT</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadBaseCampPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Downloading Garmin BaseCamp...&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 / %2 MB,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>estimated time: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stalled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download failed. Would you like to try again?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough free space on main drive for download and installation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifying downloaded installer...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The downloaded installer is corrupt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>≺ BACK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download address is not valid.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadGPSDataPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Downloading&lt;br/&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt;...&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 / %2 MB,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>estimated time: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stalled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough free space on main drive for download and unpacking.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download of &lt;b&gt;%1&lt;/b&gt; failed.
Would you like to try again?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your map comes with &lt;b&gt;%1&lt;/b&gt;. Would you like to download them to your %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SKIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The downloaded data is corrupt. Would you like to try downloading again?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download address is not valid.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadMapPCPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Downloading map(s)...&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 / %2 MB,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>estimated time: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stalled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download failed. Would you like to try again?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough free space on main drive for download and installation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifying downloaded map...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extracting map files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The downloaded map is corrupt. Would you like to try downloading again?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installing downloaded map...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating new map version information failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download address is not valid.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadMapSDPage</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 / %2 MB,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>estimated time: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stalled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download failed. Would you like to try again?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Downloading new map for&lt;br/&gt;preprogrammed card...&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough free space on main drive for download to temporary location.&lt;br/&gt;Temporary location: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifying downloaded map...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough free space on selected drive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The downloaded map is corrupt. Would you like to try downloading again?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transferring new map to preprogrammed card...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The transfer to preprogrammed card failed. Would you like to try again?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating new map version information failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download address is not valid.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EjectSDPage</name>
    <message>
        <source>Please eject your preprogrammed card or device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you&apos;d like to fully install the map onto your computer in order to always have access to it, please do not close the application. Instructions will follow once the microSD card is ejected from your computer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GPSDataExtractedPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt; was successfully extracted to your Downloads folder on your %2.&lt;/p&gt;&lt;p&gt;Next, you need to import them into Garmin BaseCamp.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How to Import?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEXT ≻</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HighSpeedConnectionRequiredPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Please note that a high speed Internet connection is required to use this application.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEXT ≻</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InformNewPCVersionPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt;&lt;/p&gt;&lt;p&gt;on your %2 is now at version &lt;span style=&quot; font-weight:600;&quot;&gt;%3&lt;/span&gt;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEXT ≻</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InformNewSDVersionPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your preprogrammed card of&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt;&lt;/p&gt;&lt;p&gt; is now at version %2.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEXT ≻</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating new map version information failed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InsertSDPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Please insert the&lt;br/&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt;&lt;br/&gt;preprogrammed card in your computer&lt;br/&gt;and select it from the device(s) below&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Need Help?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CONTINUE ≻</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No preprogrammed card is listed for this product.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>≺ BACK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please disable read-only mode.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstallBaseCampPage</name>
    <message>
        <source>Install Garmin BaseCamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;The Garmin BaseCamp installer has just been launched.&lt;br/&gt;If the installer did not automatically launch, please run it from the Downloads folder.&lt;/p&gt;&lt;p&gt;Please follow the steps in the Garmin BaseCamp installer.&lt;/p&gt;&lt;p&gt;Once installed, please come back to this window and click &lt;span style=&quot; font-weight:600;&quot;&gt;Continue&lt;/span&gt;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CONTINUE ≻</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Garmin BaseCamp installer could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstallUpdateUninstallPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Would you like to install/update your&lt;br/&gt;maps or select maps to uninstall from&lt;br/&gt;your %1?&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNINSTALL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INSTALL / UPDATE</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MajorReleaseAvailablePage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;A new major release is available for your map.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;Your version: &lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt;&lt;br/&gt;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;Available version: &lt;span style=&quot; font-weight:600;&quot;&gt;%2&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What&apos;s changed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SKIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LEARN MORE ≻</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer To GPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to transfer your map(s) now to your GPS using Garmin MapInstall? You can always do so later.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NeedHelpDialog</name>
    <message>
        <source>NEED HELP?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoPCUpdatesAvailablePage</name>
    <message>
        <source>Your map is already
up to date on your %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your version: &lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;br/&gt;&lt;/span&gt;Available version: &lt;span style=&quot; font-weight:600;&quot;&gt;%2&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REINSTALL MAP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEXT ≻</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoSDUpdatesAvailablePage</name>
    <message>
        <source>Your map is already
up to date on your preprogrammed card.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your version: &lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;br/&gt;&lt;/span&gt;Available version: &lt;span style=&quot; font-weight:600;&quot;&gt;%2&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REINSTALL MAP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEXT ≻</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PCUpdatesAvailablePage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;An update is available for&lt;br/&gt;your map on your %1.&lt;br/&gt;&lt;/p&gt;&lt;p&gt;&#xa0;&#xa0;&#xa0;&#xa0;&#xa0;Your version: &lt;span style=&quot; font-weight:600;&quot;&gt;%2&lt;br/&gt;&lt;/span&gt;&#xa0;&#xa0;&#xa0;&#xa0;&#xa0;Available version: &lt;span style=&quot; font-weight:600;&quot;&gt;%3&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Please note&lt;/span&gt; that download and installation may take many hours. You won&apos;t be able to interrupt the process.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What&apos;s changed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SKIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UPDATE NOW ≻</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PopupDialog</name>
    <message>
        <source>Header Label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Need Help?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Please note that download and installation may take many hours.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EXIT APPLICATION</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProductsUninstalledPage</name>
    <message>
        <source>Maps Uninstalled from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following maps were attempted to be
uninstalled:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEXT ≻</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Corrupted product info detected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SDUpdatesAvailablePage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;An update is available for&lt;br/&gt;your map on your preprogrammed card.&lt;br/&gt;&lt;/p&gt;&lt;p&gt;&#xa0;&#xa0;&#xa0;&#xa0;&#xa0;Your version: &lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;br/&gt;&lt;/span&gt;&#xa0;&#xa0;&#xa0;&#xa0;&#xa0;Available version: &lt;span style=&quot; font-weight:600;&quot;&gt;%2&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Please note&lt;/span&gt; that download and installation may take many hours. You won&apos;t be able to interrupt the process.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What&apos;s changed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SKIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UPDATE NOW ≻</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectProductsPage</name>
    <message>
        <source>Select Maps to Uninstall from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>≺ BACK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNINSTALL</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ThankYouPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Thank you for choosing QuarloMaps!&lt;/span&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Make sure to check out these&lt;br/&gt;resources:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Garmin BaseCamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learning Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Another Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransferToGPS2Page</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Transfer To GPS&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Maps are transferred to your GPS unit using Garmin MapInstall.&lt;/p&gt;&lt;p&gt;Please connect your GPS unit to your computer and click &lt;span style=&quot; font-weight:600;&quot;&gt;Next&lt;/span&gt; to open up Garmin MapInstall.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Need Help?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SKIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEXT ≻</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransferToGPS3Page</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Transfer To GPS&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Garmin MapInstall has just been launched.&lt;br/&gt;If Garmin MapInstall did not automatically launch, please run it from the %1.&lt;/p&gt;&lt;p&gt;Please follow the steps in Garmin MapInstall to transfer the map to your GPS unit.&lt;/p&gt;&lt;p&gt;Once transfer is complete, please come back to this window and click &lt;span style=&quot; font-weight:600;&quot;&gt;Continue&lt;/span&gt;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CONTINUE ≻</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applications folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Garmin MapInstall could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UninstallingPage</name>
    <message>
        <source>Uninstalling Maps from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One moment please.
We are uninstalling your map(s)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: &lt;font color=&quot;red&quot;&gt;Error (Maybe it is protected?)&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: &lt;b&gt;Success&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateFirmwarePage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;IMPORTANT&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before continuing, please remove any microSD card in your GPS unit and update your GPS firmware.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Certain older firmwares do not support our maps and may have bugs that have since been fixed.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update GPS Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEXT ≻</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>≺ BACK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Garmin BaseCamp Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Garmin BaseCamp (version 4.6.2 or higher) must be installed on your %1 before you can install your map.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewMapOnPCPage</name>
    <message>
        <source>NO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Map on %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to be able to view your preprogrammed card on your %1 in Garmin BaseCamp?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Garmin BaseCamp Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Garmin BaseCamp (version 4.6.2 or higher) must be installed on your %1 before you can install your map.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SKIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEXT ≻</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
