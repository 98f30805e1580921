<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>AdapterChoice</name>
    <message>
        <source>suchen</source>
        <translation>Detect</translation>
    </message>
</context>
<context>
    <name>TOptionen</name>
    <message>
        <source>Programmoptionen</source>
        <translation>Program Options</translation>
    </message>
    <message>
        <source>Seiten der Optionen</source>
        <translation>Option pages</translation>
    </message>
    <message>
        <source>Can Bus</source>
        <translation>CAN bus</translation>
    </message>
    <message>
        <source>Kommunikation mit der Platine</source>
        <translation>Communication with the board</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>serielle Schnittstelle</source>
        <translation>Serial interface</translation>
    </message>
    <message>
        <source>Schnittstelle</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Baud:</source>
        <translation>Baud:</translation>
    </message>
    <message>
        <source>Datenbit:</source>
        <translation>Data bits:</translation>
    </message>
    <message>
        <source>Stopbit:</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>Geräte der seriellen Ports</source>
        <translation>Serial port devices</translation>
    </message>
    <message>
        <source>COM1:</source>
        <translation>COM1:</translation>
    </message>
    <message>
        <source>Gerätedatei für COM1 beim Flashen; leer: /dev/ttyS0</source>
        <translation>Device file of COM1 for flashing; empty: /dev/ttyS0</translation>
    </message>
    <message>
        <source>COM2:</source>
        <translation>COM2:</translation>
    </message>
    <message>
        <source>Gerätedatei für COM2 beim Flashen; leer: /dev/ttyS1</source>
        <translation>Device file of COM2 for flashing; empty: /dev/ttyS1</translation>
    </message>
    <message>
        <source>COM3:</source>
        <translation>COM3:</translation>
    </message>
    <message>
        <source>Gerätedatei für COM3 beim Flashen; leer: /dev/ttyS2</source>
        <translation>Device file of COM3 for flashing; empty: /dev/ttyS2</translation>
    </message>
    <message>
        <source>COM4:</source>
        <translation>COM4:</translation>
    </message>
    <message>
        <source>Gerätedatei für COM4 beim Flashen; leer: /dev/ttyS3</source>
        <translation>Device file of COM4 for flashing; empty: /dev/ttyS3</translation>
    </message>
    <message>
        <source>aktuelle Layoutversionen</source>
        <translation>Current layout versions</translation>
    </message>
    <message>
        <source>TQ/WQ4700</source>
        <translation>TQ/WQ4700</translation>
    </message>
    <message>
        <source>aktuelle Layoutversion</source>
        <translation>Current layout version</translation>
    </message>
    <message>
        <source>Versionsliste TQ/WQ4700 bearbeiten</source>
        <translation>Edit the TQ/WQ4700 version list</translation>
    </message>
    <message>
        <source>Versionsliste bearbeiten</source>
        <translation>Edit the version list</translation>
    </message>
    <message>
        <source>TQ4702</source>
        <translation>TQ4702</translation>
    </message>
    <message>
        <source>Versionsliste TQ4702 bearbeiten</source>
        <translation>Edit the TQ4702 version list</translation>
    </message>
    <message>
        <source>Quendal</source>
        <translation>Quendal</translation>
    </message>
    <message>
        <source>Versionsliste Quendal bearbeiten</source>
        <translation>Edit the Quendal version list</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>Morvel Versand</source>
        <translation>Morvel mailing</translation>
    </message>
    <message>
        <source>Morvel Versand mit Standardmailer</source>
        <translation>Morvel mailing with the default mail program</translation>
    </message>
    <message>
        <source>Mail Server:</source>
        <translation>Mail server:</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Standardport verwenden</source>
        <translation>Use the default port</translation>
    </message>
    <message>
        <source>SSL Verschlüsselung</source>
        <translation>SSL encryption</translation>
    </message>
    <message>
        <source>Postausgangsserver mit Authentifizierung</source>
        <translation>Outgoing server requires authentication</translation>
    </message>
    <message>
        <source>Kontoname:</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>Kennwort:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Absender:</source>
        <translation>Sender:</translation>
    </message>
    <message>
        <source>Timeserver</source>
        <translation>Time server</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Host:</translation>
    </message>
    <message>
        <source>Zeit aktualisieren</source>
        <translation>Update time</translation>
    </message>
    <message>
        <source>Rechnerzeit mit dem Timeserver synchronisieren</source>
        <translation>Synchronise the PC clock with the time server</translation>
    </message>
    <message>
        <source>Rechnerzeit bei Programmstart aktualisieren</source>
        <translation>Update the PC clock when the program starts</translation>
    </message>
    <message>
        <source>Rechnerzeit aktualisieren nach</source>
        <translation>Update the PC clock every</translation>
    </message>
    <message>
        <source>Stunden bis zur nächsten Aktualisierung</source>
        <translation>Hours until the next update</translation>
    </message>
    <message>
        <source>Stunden</source>
        <translation>hours</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Zeit:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>HH:mm</source>
        <translation>HH:mm</translation>
    </message>
    <message>
        <source>Einstellen</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>eingetragene Zeit synchronisieren</source>
        <translation>Set the PC clock to the time entered</translation>
    </message>
    <message>
        <source>Datum:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <translation>dd.MM.yyyy</translation>
    </message>
    <message>
        <source>Datum einstellen</source>
        <translation>Set the PC date</translation>
    </message>
    <message>
        <source>CAN Buskarte:</source>
        <translation>CAN adapter:</translation>
    </message>
    <message>
        <source>Einheit:</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <source>Speicher oder Port:</source>
        <translation>Memory or port:</translation>
    </message>
    <message>
        <source>Interrupt:</source>
        <translation>Interrupt:</translation>
    </message>
    <message>
        <source>CAN Bustakt:</source>
        <translation>CAN bit rate:</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Timing</translation>
    </message>
    <message>
        <source>Timing Feinabstimmung</source>
        <translation>Fine-tune the timing</translation>
    </message>
    <message>
        <source>Busgerät:</source>
        <translation>Bus device:</translation>
    </message>
    <message>
        <source>Suchen</source>
        <translation>Detect</translation>
    </message>
    <message>
        <source>mit den angegebenen Einstellungen die Karte überprüfen</source>
        <translation>Check the adapter with these settings</translation>
    </message>
    <message>
        <source>Acceptance Tableau - PC</source>
        <translation>Acceptance scoreboard - PC</translation>
    </message>
    <message>
        <source>Code:</source>
        <translation>Code:</translation>
    </message>
    <message>
        <source>Mask:</source>
        <translation>Mask:</translation>
    </message>
    <message>
        <source>Acceptance Maschine - PC</source>
        <translation>Acceptance pinsetter - PC</translation>
    </message>
    <message>
        <source>Acceptance Wettkampfst. - PC</source>
        <translation>Acceptance competition unit - PC</translation>
    </message>
    <message>
        <source>Eine 1 in der Maske ist ein relevantes Bit.</source>
        <translation>A 1 in the mask marks a relevant bit.</translation>
    </message>
    <message>
        <source>Das Arbitration Bit muss an der Stelle mit dem Bit im Code identisch sein !</source>
        <translation>Each arbitration bit must equal the bit at the same position in the code!</translation>
    </message>
    <message>
        <source>Bahnadressen</source>
        <translation>Lane addresses</translation>
    </message>
    <message>
        <source>PC-Einheit:</source>
        <translation>PC unit:</translation>
    </message>
    <message>
        <source>Bahn:</source>
        <translation>Lane:</translation>
    </message>
    <message>
        <source>TQ4700 zum PC:</source>
        <translation>TQ4700 to PC:</translation>
    </message>
    <message>
        <source>PC zu TQ4700:</source>
        <translation>PC to TQ4700:</translation>
    </message>
    <message>
        <source>WQ4700 zum PC:</source>
        <translation>WQ4700 to PC:</translation>
    </message>
    <message>
        <source>PC zu WQ4700:</source>
        <translation>PC to WQ4700:</translation>
    </message>
    <message>
        <source>Standardadressen der gewählten PC-Einheit</source>
        <translation>Default addresses of the selected PC unit</translation>
    </message>
    <message>
        <source>Maschinenadressen</source>
        <translation>Pinsetter addresses</translation>
    </message>
    <message>
        <source>Maschine zum PC:</source>
        <translation>Pinsetter to PC:</translation>
    </message>
    <message>
        <source>PC zur Maschine:</source>
        <translation>PC to pinsetter:</translation>
    </message>
    <message>
        <source>Standardadressen der Maschine</source>
        <translation>Default addresses of the pinsetter</translation>
    </message>
    <message>
        <source>Befehlsliste bearbeiten</source>
        <translation>Edit the command list</translation>
    </message>
    <message>
        <source>Bezeichnung:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Daten:</source>
        <translation>Data:</translation>
    </message>
    <message>
        <source>Datenbyte 1</source>
        <translation>Data byte 1</translation>
    </message>
    <message>
        <source>Datenbyte 2</source>
        <translation>Data byte 2</translation>
    </message>
    <message>
        <source>Datenbyte 3</source>
        <translation>Data byte 3</translation>
    </message>
    <message>
        <source>Datenbyte 4</source>
        <translation>Data byte 4</translation>
    </message>
    <message>
        <source>Datenbyte 5</source>
        <translation>Data byte 5</translation>
    </message>
    <message>
        <source>Datenbyte 6</source>
        <translation>Data byte 6</translation>
    </message>
    <message>
        <source>Datenbyte 7</source>
        <translation>Data byte 7</translation>
    </message>
    <message>
        <source>Datenbyte 8</source>
        <translation>Data byte 8</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Änderungen speichern</source>
        <translation>Save changes</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>&amp;Sprache:</source>
        <translation>&amp;Language:</translation>
    </message>
    <message>
        <source>Sprache der Fenster und Meldungen; automatisch: wie der Desktop</source>
        <translation>Language of windows and messages; automatic: as the desktop</translation>
    </message>
    <message>
        <source>automatisch</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Die gewählte Sprache gilt ab dem nächsten Start von Tavrin.</source>
        <translation>The chosen language takes effect the next time Tavrin starts.</translation>
    </message>
    <message>
        <source>sim, socketcan:&lt;Schnittstelle&gt;, slcan:&lt;serielles Gerät&gt; oder socketcand:&lt;Rechner&gt;[:&lt;Port&gt;]/&lt;Kanal&gt; (entfernte Anlage); leer: Standard der Karte</source>
        <translation>sim, socketcan:&lt;interface&gt;, slcan:&lt;serial device&gt; or socketcand:&lt;host&gt;[:&lt;port&gt;]/&lt;channel&gt; (remote installation); empty: the adapter&apos;s default</translation>
    </message>
    <message>
        <source>Ungültiger Port für den Timeserver: %1</source>
        <translation>Invalid time server port: %1</translation>
    </message>
    <message>
        <source>Erlaubt sind die Ports 1 bis 65535.</source>
        <translation>Ports 1 to 65535 are allowed.</translation>
    </message>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Programm</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>eMail</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>CAN Bus</source>
        <translation>CAN bus</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Acceptance</source>
        <translation>Acceptance</translation>
    </message>
    <message>
        <source>Adressen</source>
        <translation>Addresses</translation>
    </message>
    <message>
        <source>Befehle</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>Standard der Karte</source>
        <translation>Adapter default</translation>
    </message>
    <message>
        <source>PC %1</source>
        <translation>PC %1</translation>
    </message>
    <message>
        <source>Bahn %1</source>
        <translation>Lane %1</translation>
    </message>
    <message>
        <source>Ungültiger Port für den Timeserver: %1 (1 bis 65535)</source>
        <translation>Invalid time server port: %1 (1 to 65535)</translation>
    </message>
    <message>
        <source>Die Einstellungen konnten nicht gespeichert werden !</source>
        <translation>The settings could not be saved!</translation>
    </message>
</context>
<context>
    <name>TWerte</name>
    <message>
        <source>Versionen</source>
        <translation>Versions</translation>
    </message>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>neuer Eintrag</source>
        <translation>New entry</translation>
    </message>
    <message>
        <source>Ändern</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Eintrag übernehmen</source>
        <translation>Apply the entry</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Tabelle schließen</source>
        <translation>Close the table</translation>
    </message>
    <message>
        <source>Ausschneiden</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Markiertes Objekt in die Zwischenablage verschieben</source>
        <translation>Move the selected object to the clipboard</translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Markiertes Objekt in die Zwischenablage kopieren</source>
        <translation>Copy the selected object to the clipboard</translation>
    </message>
    <message>
        <source>Einfügen</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>aus der Zwischenablage holen</source>
        <translation>Paste from the clipboard</translation>
    </message>
    <message>
        <source>Eintrag %1 wirklich löschen ?</source>
        <translation>Really delete entry %1?</translation>
    </message>
    <message>
        <source>Die Versionsliste konnte nicht gespeichert werden !</source>
        <translation>The version list could not be saved!</translation>
    </message>
    <message>
        <source>Eine Versionsliste hält höchstens %1 Versionen.</source>
        <translation>A version list holds at most %1 versions.</translation>
    </message>
    <message>
        <source>Die Versionen nach der %1. wurden nicht gespeichert.</source>
        <translation>The versions after number %1 were not saved.</translation>
    </message>
</context>
</TS>
