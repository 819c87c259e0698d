<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ChooseLanguagePage</name>
    <message>
        <source>Install or Update Your Map
Installez ou mettez à jour vorte carte</source>
        <translation>Install or Update Your Map
Installez ou mettez à jour votre carte</translation>
    </message>
    <message>
        <source>Please choose your language.
Veuillez choisir votre langue.</source>
        <translation>Please choose your language.
Veuillez choisir votre langue.</translation>
    </message>
    <message>
        <source>ENGLISH</source>
        <translation>ENGLISH</translation>
    </message>
    <message>
        <source>FRANÇAIS</source>
        <translation>FRANÇAIS</translation>
    </message>
</context>
<context>
    <name>CloseGarminPage</name>
    <message>
        <source>NO</source>
        <translation>NON</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>OUI</translation>
    </message>
    <message>
        <source>Install Map on %1?</source>
        <translation>Installer la carte sur le %1 ?</translation>
    </message>
    <message>
        <source>Would you like to install the map on your %1 without having to insert the preprogrammed card every time?</source>
        <translation>Voulez-vous installer la carte sur votre %1 pour ne plus avoir à insérer la carte préprogrammée à chaque fois ?</translation>
    </message>
</context>
<context>
    <name>ComboBox</name>
    <message>
        <source>No drive detected</source>
        <translation>Aucun lecteur détecté</translation>
    </message>
</context>
<context>
    <name>Core</name>
    <message>
        <source>unknown</source>
        <translation>inconnu</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 hrs %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Your Internet connection is not performing at an optimal speed to complete the download. Please check your connection. Download is still progressing at a lower speed behind this message. Or...EXIT</source>
        <translation>Votre connexion Internet n&apos;est pas assez rapide pour terminer le téléchargement dans de bonnes conditions. Veuillez vérifier votre connexion. Le téléchargement se poursuit à vitesse réduite derrière ce message. Ou... QUITTER</translation>
    </message>
</context>
<context>
    <name>DownloadBaseCampPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Downloading Garmin BaseCamp...&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Téléchargement de Garmin BaseCamp...&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NON</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>OUI</translation>
    </message>
    <message>
        <source>%1 / %2 MB,</source>
        <translation>%1 / %2 Mo,</translation>
    </message>
    <message>
        <source>estimated time: %1</source>
        <translation>temps estimé : %1</translation>
    </message>
    <message>
        <source>stalled</source>
        <translation>bloqué</translation>
    </message>
    <message>
        <source>Download failed. Would you like to try again?</source>
        <translation>Le téléchargement a échoué. Voulez-vous réessayer ?</translation>
    </message>
    <message>
        <source>Not enough free space on main drive for download and installation.</source>
        <translation>Espace libre insuffisant sur le disque principal pour le téléchargement et l&apos;installation.</translation>
    </message>
    <message>
        <source>Verifying downloaded installer...</source>
        <translation>Vérification du programme d&apos;installation téléchargé...</translation>
    </message>
    <message>
        <source>The downloaded installer is corrupt.</source>
        <translation>Le programme d&apos;installation téléchargé est corrompu.</translation>
    </message>
    <message>
        <source>≺ BACK</source>
        <translation>≺ RETOUR</translation>
    </message>
    <message>
        <source>%1 MB,</source>
        <translation>%1 Mo,</translation>
    </message>
    <message>
        <source>The download address is not valid.</source>
        <translation>L&apos;adresse de téléchargement n&apos;est pas valide.</translation>
    </message>
</context>
<context>
    <name>DownloadGPSDataPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Downloading&lt;br/&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt;...&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Téléchargement en cours&lt;br/&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt;...&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NON</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>OUI</translation>
    </message>
    <message>
        <source>%1 / %2 MB,</source>
        <translation>%1 / %2 Mo,</translation>
    </message>
    <message>
        <source>estimated time: %1</source>
        <translation>temps estimé : %1</translation>
    </message>
    <message>
        <source>stalled</source>
        <translation>bloqué</translation>
    </message>
    <message>
        <source>Not enough free space on main drive for download and unpacking.</source>
        <translation>Espace libre insuffisant sur le disque principal pour le téléchargement et la décompression.</translation>
    </message>
    <message>
        <source>The download of &lt;b&gt;%1&lt;/b&gt; failed.
Would you like to try again?</source>
        <translation>Le téléchargement de &lt;b&gt;%1&lt;/b&gt; a échoué.
Voulez-vous réessayer ?</translation>
    </message>
    <message>
        <source>Your map comes with &lt;b&gt;%1&lt;/b&gt;. Would you like to download them to your %2?</source>
        <translation>Votre carte est livrée avec &lt;b&gt;%1&lt;/b&gt;. Voulez-vous les télécharger sur votre %2 ?</translation>
    </message>
    <message>
        <source>SKIP</source>
        <translation>PASSER</translation>
    </message>
    <message>
        <source>The downloaded data is corrupt. Would you like to try downloading again?</source>
        <translation>Les données téléchargées sont corrompues. Voulez-vous les télécharger à nouveau ?</translation>
    </message>
    <message>
        <source>%1 MB,</source>
        <translation>%1 Mo,</translation>
    </message>
    <message>
        <source>The download address is not valid.</source>
        <translation>L&apos;adresse de téléchargement n&apos;est pas valide.</translation>
    </message>
</context>
<context>
    <name>DownloadMapPCPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Downloading map(s)...&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Téléchargement des cartes...&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NON</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>OUI</translation>
    </message>
    <message>
        <source>%1 / %2 MB,</source>
        <translation>%1 / %2 Mo,</translation>
    </message>
    <message>
        <source>estimated time: %1</source>
        <translation>temps estimé : %1</translation>
    </message>
    <message>
        <source>stalled</source>
        <translation>bloqué</translation>
    </message>
    <message>
        <source>Download failed. Would you like to try again?</source>
        <translation>Le téléchargement a échoué. Voulez-vous réessayer ?</translation>
    </message>
    <message>
        <source>Not enough free space on main drive for download and installation.</source>
        <translation>Espace libre insuffisant sur le disque principal pour le téléchargement et l&apos;installation.</translation>
    </message>
    <message>
        <source>Verifying downloaded map...</source>
        <translation>Vérification de la carte téléchargée...</translation>
    </message>
    <message>
        <source>Extracting map files...</source>
        <translation>Extraction des fichiers de la carte...</translation>
    </message>
    <message>
        <source>The downloaded map is corrupt. Would you like to try downloading again?</source>
        <translation>La carte téléchargée est corrompue. Voulez-vous relancer le téléchargement ?</translation>
    </message>
    <message>
        <source>Installing downloaded map...</source>
        <translation>Installation de la carte téléchargée...</translation>
    </message>
    <message>
        <source>Updating new map version information failed.</source>
        <translation>La mise à jour des informations de version de la carte a échoué.</translation>
    </message>
    <message>
        <source>%1 MB,</source>
        <translation>%1 Mo,</translation>
    </message>
    <message>
        <source>The download address is not valid.</source>
        <translation>L&apos;adresse de téléchargement n&apos;est pas valide.</translation>
    </message>
</context>
<context>
    <name>DownloadMapSDPage</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NON</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>OUI</translation>
    </message>
    <message>
        <source>%1 / %2 MB,</source>
        <translation>%1 / %2 Mo,</translation>
    </message>
    <message>
        <source>estimated time: %1</source>
        <translation>temps estimé : %1</translation>
    </message>
    <message>
        <source>stalled</source>
        <translation>bloqué</translation>
    </message>
    <message>
        <source>Download failed. Would you like to try again?</source>
        <translation>Le téléchargement a échoué. Voulez-vous réessayer ?</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Downloading new map for&lt;br/&gt;preprogrammed card...&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Téléchargement de la nouvelle carte pour&lt;br/&gt;la carte microSD préprogrammée...&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Not enough free space on main drive for download to temporary location.&lt;br/&gt;Temporary location: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Espace libre insuffisant sur le disque principal pour le téléchargement vers l&apos;emplacement temporaire.&lt;br/&gt;Emplacement temporaire : &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Verifying downloaded map...</source>
        <translation>Vérification de la carte téléchargée...</translation>
    </message>
    <message>
        <source>Not enough free space on selected drive.</source>
        <translation>Espace libre insuffisant sur le lecteur sélectionné.</translation>
    </message>
    <message>
        <source>The downloaded map is corrupt. Would you like to try downloading again?</source>
        <translation>La carte téléchargée est corrompue. Voulez-vous relancer le téléchargement ?</translation>
    </message>
    <message>
        <source>Transferring new map to preprogrammed card...</source>
        <translation>Transfert de la nouvelle carte vers la carte microSD préprogrammée...</translation>
    </message>
    <message>
        <source>The transfer to preprogrammed card failed. Would you like to try again?</source>
        <translation>Le transfert vers la carte microSD préprogrammée a échoué. Voulez-vous réessayer ?</translation>
    </message>
    <message>
        <source>Updating new map version information failed.</source>
        <translation>La mise à jour des informations de version de la carte a échoué.</translation>
    </message>
    <message>
        <source>%1 MB,</source>
        <translation>%1 Mo,</translation>
    </message>
    <message>
        <source>The download address is not valid.</source>
        <translation>L&apos;adresse de téléchargement n&apos;est pas valide.</translation>
    </message>
</context>
<context>
    <name>EjectSDPage</name>
    <message>
        <source>Please eject your preprogrammed card or device.</source>
        <translation>Veuillez éjecter votre carte préprogrammée ou votre appareil.</translation>
    </message>
    <message>
        <source>If you&apos;d like to fully install the map onto your computer in order to always have access to it, please do not close the application. Instructions will follow once the microSD card is ejected from your computer.</source>
        <translation>Si vous souhaitez installer entièrement la carte sur votre ordinateur pour y avoir toujours accès, veuillez ne pas fermer l&apos;application. Les instructions suivront une fois la carte microSD éjectée de votre ordinateur.</translation>
    </message>
</context>
<context>
    <name>GPSDataExtractedPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt; was successfully extracted to your Downloads folder on your %2.&lt;/p&gt;&lt;p&gt;Next, you need to import them into Garmin BaseCamp.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt; a bien été extrait dans le dossier Téléchargements de votre %2.&lt;/p&gt;&lt;p&gt;Vous devez ensuite importer ces données dans Garmin BaseCamp.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>How to Import?</source>
        <translation>Comment importer ?</translation>
    </message>
    <message>
        <source>NEXT ≻</source>
        <translation>SUIVANT ≻</translation>
    </message>
</context>
<context>
    <name>HighSpeedConnectionRequiredPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Please note that a high speed Internet connection is required to use this application.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Veuillez noter qu&apos;une connexion Internet haut débit est nécessaire pour utiliser cette application.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>NEXT ≻</source>
        <translation>SUIVANT ≻</translation>
    </message>
</context>
<context>
    <name>InformNewPCVersionPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt;&lt;/p&gt;&lt;p&gt;on your %2 is now at version &lt;span style=&quot; font-weight:600;&quot;&gt;%3&lt;/span&gt;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt;&lt;/p&gt;&lt;p&gt;sur votre %2 est maintenant en version &lt;span style=&quot; font-weight:600;&quot;&gt;%3&lt;/span&gt;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>NEXT ≻</source>
        <translation>SUIVANT ≻</translation>
    </message>
</context>
<context>
    <name>InformNewSDVersionPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your preprogrammed card of&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt;&lt;/p&gt;&lt;p&gt; is now at version %2.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Votre carte préprogrammée&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt;&lt;/p&gt;&lt;p&gt; est maintenant en version %2.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>NEXT ≻</source>
        <translation>SUIVANT ≻</translation>
    </message>
    <message>
        <source>Updating new map version information failed.</source>
        <translation>La mise à jour des informations de version de la carte a échoué.</translation>
    </message>
</context>
<context>
    <name>InsertSDPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Please insert the&lt;br/&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt;&lt;br/&gt;preprogrammed card in your computer&lt;br/&gt;and select it from the device(s) below&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Veuillez insérer la carte préprogrammée&lt;br/&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt;&lt;br/&gt;dans votre ordinateur&lt;br/&gt;et la sélectionner dans la liste ci-dessous&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Need Help?</source>
        <translation>Besoin d&apos;aide ?</translation>
    </message>
    <message>
        <source>Device:</source>
        <translation>Appareil :</translation>
    </message>
    <message>
        <source>CONTINUE ≻</source>
        <translation>CONTINUER ≻</translation>
    </message>
    <message>
        <source>No preprogrammed card is listed for this product.</source>
        <translation>Aucune carte préprogrammée n&apos;est répertoriée pour ce produit.</translation>
    </message>
    <message>
        <source>≺ BACK</source>
        <translation>≺ RETOUR</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Please disable read-only mode.</source>
        <translation>Veuillez désactiver le mode lecture seule.</translation>
    </message>
</context>
<context>
    <name>InstallBaseCampPage</name>
    <message>
        <source>Install Garmin BaseCamp</source>
        <translation>Installer Garmin BaseCamp</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;The Garmin BaseCamp installer has just been launched.&lt;br/&gt;If the installer did not automatically launch, please run it from the Downloads folder.&lt;/p&gt;&lt;p&gt;Please follow the steps in the Garmin BaseCamp installer.&lt;/p&gt;&lt;p&gt;Once installed, please come back to this window and click &lt;span style=&quot; font-weight:600;&quot;&gt;Continue&lt;/span&gt;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Le programme d&apos;installation de Garmin BaseCamp vient d&apos;être lancé.&lt;br/&gt;S&apos;il ne s&apos;est pas lancé automatiquement, veuillez l&apos;exécuter depuis le dossier Téléchargements.&lt;/p&gt;&lt;p&gt;Veuillez suivre les étapes du programme d&apos;installation de Garmin BaseCamp.&lt;/p&gt;&lt;p&gt;Une fois l&apos;installation terminée, veuillez revenir à cette fenêtre et cliquer sur &lt;span style=&quot; font-weight:600;&quot;&gt;Continuer&lt;/span&gt;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>CONTINUE ≻</source>
        <translation>CONTINUER ≻</translation>
    </message>
    <message>
        <source>The Garmin BaseCamp installer could not be started.</source>
        <translation>Le programme d&apos;installation de Garmin BaseCamp n&apos;a pas pu être lancé.</translation>
    </message>
</context>
<context>
    <name>InstallUpdateUninstallPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Would you like to install/update your&lt;br/&gt;maps or select maps to uninstall from&lt;br/&gt;your %1?&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Voulez-vous installer ou mettre à jour vos&lt;br/&gt;cartes, ou choisir les cartes à désinstaller&lt;br/&gt;de votre %1 ?&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>UNINSTALL</source>
        <translation>DÉSINSTALLER</translation>
    </message>
    <message>
        <source>INSTALL / UPDATE</source>
        <translation>INSTALLER / MAJ</translation>
    </message>
</context>
<context>
    <name>MajorReleaseAvailablePage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;A new major release is available for your map.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Une nouvelle version majeure de votre carte est disponible.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;Your version: &lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt;&lt;br/&gt;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;Available version: &lt;span style=&quot; font-weight:600;&quot;&gt;%2&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;Votre version : &lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt;&lt;br/&gt;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;Version disponible : &lt;span style=&quot; font-weight:600;&quot;&gt;%2&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>What&apos;s changed?</source>
        <translation>Quoi de neuf ?</translation>
    </message>
    <message>
        <source>SKIP</source>
        <translation>PASSER</translation>
    </message>
    <message>
        <source>LEARN MORE ≻</source>
        <translation>EN SAVOIR PLUS ≻</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>OUI</translation>
    </message>
    <message>
        <source>Transfer To GPS</source>
        <translation>Transfert vers le GPS</translation>
    </message>
    <message>
        <source>Would you like to transfer your map(s) now to your GPS using Garmin MapInstall? You can always do so later.</source>
        <translation>Voulez-vous transférer dès maintenant vos cartes vers votre GPS avec Garmin MapInstall ? Vous pourrez toujours le faire plus tard.</translation>
    </message>
</context>
<context>
    <name>NeedHelpDialog</name>
    <message>
        <source>NEED HELP?</source>
        <translation>BESOIN D&apos;AIDE ?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>NoPCUpdatesAvailablePage</name>
    <message>
        <source>Your map is already
up to date on your %1.</source>
        <translation>Votre carte est déjà à jour
sur votre %1.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your version: &lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;br/&gt;&lt;/span&gt;Available version: &lt;span style=&quot; font-weight:600;&quot;&gt;%2&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Votre version : &lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;br/&gt;&lt;/span&gt;Version disponible : &lt;span style=&quot; font-weight:600;&quot;&gt;%2&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>REINSTALL MAP</source>
        <translation>RÉINSTALLER</translation>
    </message>
    <message>
        <source>NEXT ≻</source>
        <translation>SUIVANT ≻</translation>
    </message>
</context>
<context>
    <name>NoSDUpdatesAvailablePage</name>
    <message>
        <source>Your map is already
up to date on your preprogrammed card.</source>
        <translation>Votre carte est déjà à jour
sur votre carte microSD préprogrammée.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your version: &lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;br/&gt;&lt;/span&gt;Available version: &lt;span style=&quot; font-weight:600;&quot;&gt;%2&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Votre version : &lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;br/&gt;&lt;/span&gt;Version disponible : &lt;span style=&quot; font-weight:600;&quot;&gt;%2&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>REINSTALL MAP</source>
        <translation>RÉINSTALLER</translation>
    </message>
    <message>
        <source>NEXT ≻</source>
        <translation>SUIVANT ≻</translation>
    </message>
</context>
<context>
    <name>PCUpdatesAvailablePage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;An update is available for&lt;br/&gt;your map on your %1.&lt;br/&gt;&lt;/p&gt;&lt;p&gt;&#xa0;&#xa0;&#xa0;&#xa0;&#xa0;Your version: &lt;span style=&quot; font-weight:600;&quot;&gt;%2&lt;br/&gt;&lt;/span&gt;&#xa0;&#xa0;&#xa0;&#xa0;&#xa0;Available version: &lt;span style=&quot; font-weight:600;&quot;&gt;%3&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Please note&lt;/span&gt; that download and installation may take many hours. You won&apos;t be able to interrupt the process.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Une mise à jour est disponible pour&lt;br/&gt;votre carte sur votre %1.&lt;br/&gt;&lt;/p&gt;&lt;p&gt;&#xa0;&#xa0;&#xa0;&#xa0;&#xa0;Votre version : &lt;span style=&quot; font-weight:600;&quot;&gt;%2&lt;br/&gt;&lt;/span&gt;&#xa0;&#xa0;&#xa0;&#xa0;&#xa0;Version disponible : &lt;span style=&quot; font-weight:600;&quot;&gt;%3&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Veuillez noter&lt;/span&gt; que le téléchargement et l&apos;installation peuvent prendre plusieurs heures. Vous ne pourrez pas interrompre le processus.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>What&apos;s changed?</source>
        <translation>Quoi de neuf ?</translation>
    </message>
    <message>
        <source>SKIP</source>
        <translation>PASSER</translation>
    </message>
    <message>
        <source>UPDATE NOW ≻</source>
        <translation>METTRE À JOUR ≻</translation>
    </message>
</context>
<context>
    <name>PopupDialog</name>
    <message>
        <source>Header Label</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Need Help?</source>
        <translation>Besoin d&apos;aide ?</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Please note that download and installation may take many hours.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Veuillez noter que le téléchargement et l&apos;installation peuvent prendre plusieurs heures.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>EXIT APPLICATION</source>
        <translation>QUITTER L&apos;APPLICATION</translation>
    </message>
</context>
<context>
    <name>ProductsUninstalledPage</name>
    <message>
        <source>Maps Uninstalled from %1</source>
        <translation>Cartes désinstallées du %1</translation>
    </message>
    <message>
        <source>The following maps were attempted to be
uninstalled:</source>
        <translation>Nous avons tenté de désinstaller
les cartes suivantes :</translation>
    </message>
    <message>
        <source>NEXT ≻</source>
        <translation>SUIVANT ≻</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Corrupted product info detected</source>
        <translation>Informations sur le produit corrompues</translation>
    </message>
</context>
<context>
    <name>SDUpdatesAvailablePage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;An update is available for&lt;br/&gt;your map on your preprogrammed card.&lt;br/&gt;&lt;/p&gt;&lt;p&gt;&#xa0;&#xa0;&#xa0;&#xa0;&#xa0;Your version: &lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;br/&gt;&lt;/span&gt;&#xa0;&#xa0;&#xa0;&#xa0;&#xa0;Available version: &lt;span style=&quot; font-weight:600;&quot;&gt;%2&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Please note&lt;/span&gt; that download and installation may take many hours. You won&apos;t be able to interrupt the process.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Une mise à jour est disponible pour la carte&lt;br/&gt;de votre carte microSD préprogrammée.&lt;br/&gt;&lt;/p&gt;&lt;p&gt;&#xa0;&#xa0;&#xa0;&#xa0;&#xa0;Votre version : &lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;br/&gt;&lt;/span&gt;&#xa0;&#xa0;&#xa0;&#xa0;&#xa0;Version disponible : &lt;span style=&quot; font-weight:600;&quot;&gt;%2&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Veuillez noter&lt;/span&gt; que le téléchargement et l&apos;installation peuvent prendre plusieurs heures. Vous ne pourrez pas interrompre le processus.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>What&apos;s changed?</source>
        <translation>Quoi de neuf ?</translation>
    </message>
    <message>
        <source>SKIP</source>
        <translation>PASSER</translation>
    </message>
    <message>
        <source>UPDATE NOW ≻</source>
        <translation>METTRE À JOUR ≻</translation>
    </message>
</context>
<context>
    <name>SelectProductsPage</name>
    <message>
        <source>Select Maps to Uninstall from %1</source>
        <translation>Cartes à désinstaller du %1</translation>
    </message>
    <message>
        <source>≺ BACK</source>
        <translation>≺ RETOUR</translation>
    </message>
    <message>
        <source>UNINSTALL</source>
        <translation>DÉSINSTALLER</translation>
    </message>
</context>
<context>
    <name>ThankYouPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Thank you for choosing QuarloMaps!&lt;/span&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Make sure to check out these&lt;br/&gt;resources:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Merci d&apos;avoir choisi QuarloMaps !&lt;/span&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Pensez à consulter ces&lt;br/&gt;ressources :&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Open Garmin BaseCamp</source>
        <translation>Ouvrir Garmin BaseCamp</translation>
    </message>
    <message>
        <source>Learning Center</source>
        <translation>Centre d&apos;apprentissage</translation>
    </message>
    <message>
        <source>Update Another Product</source>
        <translation>Mettre à jour un autre produit</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>QUITTER</translation>
    </message>
</context>
<context>
    <name>TransferToGPS2Page</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Transfer To GPS&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Transfert vers le GPS&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Maps are transferred to your GPS unit using Garmin MapInstall.&lt;/p&gt;&lt;p&gt;Please connect your GPS unit to your computer and click &lt;span style=&quot; font-weight:600;&quot;&gt;Next&lt;/span&gt; to open up Garmin MapInstall.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Les cartes sont transférées vers votre GPS à l&apos;aide de Garmin MapInstall.&lt;/p&gt;&lt;p&gt;Veuillez connecter votre GPS à votre ordinateur et cliquer sur &lt;span style=&quot; font-weight:600;&quot;&gt;Suivant&lt;/span&gt; pour ouvrir Garmin MapInstall.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Need Help?</source>
        <translation>Besoin d&apos;aide ?</translation>
    </message>
    <message>
        <source>SKIP</source>
        <translation>PASSER</translation>
    </message>
    <message>
        <source>NEXT ≻</source>
        <translation>SUIVANT ≻</translation>
    </message>
</context>
<context>
    <name>TransferToGPS3Page</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Transfer To GPS&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Transfert vers le GPS&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Garmin MapInstall has just been launched.&lt;br/&gt;If Garmin MapInstall did not automatically launch, please run it from the %1.&lt;/p&gt;&lt;p&gt;Please follow the steps in Garmin MapInstall to transfer the map to your GPS unit.&lt;/p&gt;&lt;p&gt;Once transfer is complete, please come back to this window and click &lt;span style=&quot; font-weight:600;&quot;&gt;Continue&lt;/span&gt;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Garmin MapInstall vient d&apos;être lancé.&lt;br/&gt;S&apos;il ne s&apos;est pas lancé automatiquement, veuillez l&apos;exécuter depuis le %1.&lt;/p&gt;&lt;p&gt;Veuillez suivre les étapes de Garmin MapInstall pour transférer la carte vers votre GPS.&lt;/p&gt;&lt;p&gt;Une fois le transfert terminé, veuillez revenir à cette fenêtre et cliquer sur &lt;span style=&quot; font-weight:600;&quot;&gt;Continuer&lt;/span&gt;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>CONTINUE ≻</source>
        <translation>CONTINUER ≻</translation>
    </message>
    <message>
        <source>Applications folder</source>
        <translation>dossier Applications</translation>
    </message>
    <message>
        <source>Garmin MapInstall could not be started.</source>
        <translation>Garmin MapInstall n&apos;a pas pu être lancé.</translation>
    </message>
</context>
<context>
    <name>UninstallingPage</name>
    <message>
        <source>Uninstalling Maps from %1</source>
        <translation>Désinstallation des cartes du %1</translation>
    </message>
    <message>
        <source>One moment please.
We are uninstalling your map(s)...</source>
        <translation>Un instant, s&apos;il vous plaît.
Nous désinstallons vos cartes...</translation>
    </message>
    <message>
        <source>: &lt;font color=&quot;red&quot;&gt;Error (Maybe it is protected?)&lt;/font&gt;</source>
        <translation>&#xa0;: &lt;font color=&quot;red&quot;&gt;Erreur (elle est peut-être protégée ?)&lt;/font&gt;</translation>
    </message>
    <message>
        <source>: &lt;b&gt;Success&lt;/b&gt;</source>
        <translation>&#xa0;: &lt;b&gt;Succès&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>UpdateFirmwarePage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;IMPORTANT&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;IMPORTANT&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Before continuing, please remove any microSD card in your GPS unit and update your GPS firmware.</source>
        <translation>Avant de continuer, veuillez retirer toute carte microSD de votre GPS et mettre à jour son micrologiciel.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Certain older firmwares do not support our maps and may have bugs that have since been fixed.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Certains micrologiciels anciens ne prennent pas en charge nos cartes et peuvent comporter des bogues corrigés depuis.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Update GPS Firmware</source>
        <translation>Mettre à jour le micrologiciel</translation>
    </message>
    <message>
        <source>NEXT ≻</source>
        <translation>SUIVANT ≻</translation>
    </message>
    <message>
        <source>≺ BACK</source>
        <translation>≺ RETOUR</translation>
    </message>
    <message>
        <source>Garmin BaseCamp Required</source>
        <translation>Garmin BaseCamp requis</translation>
    </message>
    <message>
        <source>Garmin BaseCamp (version 4.6.2 or higher) must be installed on your %1 before you can install your map.</source>
        <translation>Garmin BaseCamp (version 4.6.2 ou ultérieure) doit être installé sur votre %1 avant de pouvoir installer votre carte.</translation>
    </message>
</context>
<context>
    <name>ViewMapOnPCPage</name>
    <message>
        <source>NO</source>
        <translation>NON</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>OUI</translation>
    </message>
    <message>
        <source>View Map on %1?</source>
        <translation>Voir la carte sur le %1 ?</translation>
    </message>
    <message>
        <source>Would you like to be able to view your preprogrammed card on your %1 in Garmin BaseCamp?</source>
        <translation>Voulez-vous pouvoir consulter votre carte préprogrammée sur votre %1 dans Garmin BaseCamp ?</translation>
    </message>
    <message>
        <source>Garmin BaseCamp Required</source>
        <translation>Garmin BaseCamp requis</translation>
    </message>
    <message>
        <source>Garmin BaseCamp (version 4.6.2 or higher) must be installed on your %1 before you can install your map.</source>
        <translation>Garmin BaseCamp (version 4.6.2 ou ultérieure) doit être installé sur votre %1 avant de pouvoir installer votre carte.</translation>
    </message>
    <message>
        <source>SKIP</source>
        <translation>PASSER</translation>
    </message>
    <message>
        <source>NEXT ≻</source>
        <translation>SUIVANT ≻</translation>
    </message>
</context>
</TS>
