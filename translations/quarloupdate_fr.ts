<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ChooseLanguagePage</name>
    <message>
        <source>Install or Update Your Map
Installez ou mettez à jour vorte carte</source>
        <translation>Install or Update Your Map
Installez ou mettez à jour vorte carte</translation>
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
    <name>QObject</name>
    <message>
        <source>Corrupted product info detected</source>
        <translation>Informations sur le produit corrompues</translation>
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
        <translation>Mettre à jour le micrologiciel du GPS</translation>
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
</TS>
