<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>AtomicFile</name>
    <message>
        <source>kein Platz mehr auf dem Datenträger</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>die Datei ist zu groß für den Datenträger</source>
        <translation>the file is too large for the disk</translation>
    </message>
    <message>
        <source>Zugriff verweigert</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>der Datenträger ist schreibgeschützt</source>
        <translation>the disk is write-protected</translation>
    </message>
    <message>
        <source>der Ordner ist nicht vorhanden</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>an dieser Stelle steht ein Ordner</source>
        <translation>a folder of that name is in the way</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler des Datenträgers</source>
        <translation>input/output error on the disk</translation>
    </message>
    <message>
        <source>Die Datei %1 kann nicht gespeichert werden: %2.</source>
        <translation>The file %1 cannot be saved: %2.</translation>
    </message>
</context>
<context>
    <name>BackEndModules</name>
    <message>
        <source>die Bibliothek %1 fehlt</source>
        <translation>the library %1 is missing</translation>
    </message>
    <message>
        <source>die Bibliothek %1 lässt sich nicht laden (%2)</source>
        <translation>the library %1 cannot be loaded (%2)</translation>
    </message>
    <message>
        <source>unbekannter Fehler</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>die Bibliothek %1 passt nicht zu diesem Programm</source>
        <translation>the library %1 does not match this program</translation>
    </message>
    <message>
        <source>die Bibliothek %1 kann nicht gestartet werden</source>
        <translation>the library %1 cannot be started</translation>
    </message>
</context>
<context>
    <name>CanBusSettings</name>
    <message>
        <source>keine Karte</source>
        <translation>No adapter</translation>
    </message>
    <message>
        <source>PCMCIA Karte (Ixxat V2)</source>
        <translation>PCMCIA card (Ixxat V2)</translation>
    </message>
    <message>
        <source>USB Dongle (Ixxat V2)</source>
        <translation>USB dongle (Ixxat V2)</translation>
    </message>
    <message>
        <source>USB Dongle (Ixxat V3)</source>
        <translation>USB dongle (Ixxat V3)</translation>
    </message>
    <message>
        <source>PCIExpress Karte (Peak)</source>
        <translation>PCI Express card (Peak)</translation>
    </message>
    <message>
        <source>PCI Karte (Peak)</source>
        <translation>PCI card (Peak)</translation>
    </message>
    <message>
        <source>USB Dongle (Peak)</source>
        <translation>USB dongle (Peak)</translation>
    </message>
    <message>
        <source>USB Dongle (Lawicell)</source>
        <translation>USB dongle (Lawicell)</translation>
    </message>
</context>
<context>
    <name>EntryPoints</name>
    <message>
        <source>Funktion %1 fehlt in %2 !</source>
        <translation>Function %1 is missing in %2!</translation>
    </message>
</context>
<context>
    <name>SecretStore</name>
    <message>
        <source>Das Kennwort wird im Schlüsselbund des Desktops gespeichert.</source>
        <translation>The password is kept in the desktop&apos;s keyring.</translation>
    </message>
    <message>
        <source>Kein Schlüsselbund vorhanden: das Kennwort wird nicht gespeichert und beim Senden erfragt.</source>
        <translation>No keyring available: the password is not saved and is asked for when sending.</translation>
    </message>
</context>
<context>
    <name>Session</name>
    <message>
        <source>Befehlsliste nicht geladen</source>
        <translation>Command list not loaded</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Die Datei %1 kann nicht gelesen werden.</source>
        <translation>The file %1 cannot be read.</translation>
    </message>
</context>
<context>
    <name>THinweis</name>
    <message>
        <source>Achtung</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
</context>
<context>
    <name>THinweisJa</name>
    <message>
        <source>Achtung !</source>
        <translation>Attention!</translation>
    </message>
    <message>
        <source>Programm wartet auf Bestätigung</source>
        <translation>The program is waiting for confirmation</translation>
    </message>
    <message>
        <source>&amp;Ja</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Nein</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>THinweisLaden</name>
    <message>
        <source>Flashimage holen !</source>
        <translation>Fetch Flash Image!</translation>
    </message>
    <message>
        <source>Programm wartet auf Bestätigung</source>
        <translation>The program is waiting for confirmation</translation>
    </message>
    <message>
        <source>Tableausteuerung</source>
        <translation>Scoreboard controller</translation>
    </message>
    <message>
        <source>Maschinensteuerung</source>
        <translation>Pinsetter controller</translation>
    </message>
    <message>
        <source>Wettkampfsteuerung</source>
        <translation>Competition unit</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Datei holen</source>
        <translation>Fetch the file</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>THinweisMulti</name>
    <message>
        <source>Achtung !</source>
        <translation>Attention!</translation>
    </message>
    <message>
        <source>&amp;Ja</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>Änderungen speichern</source>
        <translation>Save changes</translation>
    </message>
    <message>
        <source>&amp;Nein</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Änderungen verwerfen</source>
        <translation>Discard changes</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TMain</name>
    <message>
        <source>Anlage s&amp;ichern…</source>
        <translation>Back &amp;up installation…</translation>
    </message>
    <message>
        <source>Anlage &amp;vergleichen…</source>
        <translation>&amp;Compare installation…</translation>
    </message>
    <message>
        <source>Anlage &amp;wiederherstellen…</source>
        <translation>&amp;Restore installation…</translation>
    </message>
    <message>
        <source>Schalter</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>Verbindung zur Platine</source>
        <translation>Connection to the board</translation>
    </message>
    <message>
        <source>RTC programmieren</source>
        <translation>Program the RTC</translation>
    </message>
    <message>
        <source>Platine programmieren</source>
        <translation>Program board</translation>
    </message>
    <message>
        <source>Anlage testen</source>
        <translation>Test the installation</translation>
    </message>
    <message>
        <source>CAN Bus testen</source>
        <translation>Test the CAN bus</translation>
    </message>
    <message>
        <source>CAN Nachricht empfangen</source>
        <translation>Receive CAN messages</translation>
    </message>
    <message>
        <source>nach Excel exportieren</source>
        <translation>Export to Excel</translation>
    </message>
    <message>
        <source>eMail senden</source>
        <translation>Send email</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Druckformular</source>
        <translation>Print form</translation>
    </message>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Morvel Webseite</source>
        <translation>Morvel website</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Programm beenden</source>
        <translation>Exit the program</translation>
    </message>
    <message>
        <source>&amp;Aktuell</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Formular...</source>
        <translation>&amp;Form...</translation>
    </message>
    <message>
        <source>&amp;Drucken...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Ausschneiden</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Kopieren</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Einfügen</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Löschen</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Extras</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Optionen</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Protokoll &amp;start</source>
        <translation>&amp;Start log</translation>
    </message>
    <message>
        <source>Protokoll s&amp;top</source>
        <translation>S&amp;top log</translation>
    </message>
    <message>
        <source>Protokoll mit e&amp;Mail senden...</source>
        <translation>Send log by e&amp;mail...</translation>
    </message>
    <message>
        <source>Protokoll e&amp;xportieren...</source>
        <translation>E&amp;xport log...</translation>
    </message>
    <message>
        <source>A&amp;nsicht</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Verbindung</source>
        <translation>&amp;Connection</translation>
    </message>
    <message>
        <source>&amp;RTC programmieren</source>
        <translation>Program the &amp;RTC</translation>
    </message>
    <message>
        <source>&amp;Flash programmieren</source>
        <translation>Program the &amp;flash</translation>
    </message>
    <message>
        <source>&amp;Devicetest</source>
        <translation>&amp;Device test</translation>
    </message>
    <message>
        <source>&amp;Cantest</source>
        <translation>C&amp;AN test</translation>
    </message>
    <message>
        <source>&amp;Empfangsprotokoll</source>
        <translation>Receive &amp;log</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Inf&amp;o ...</source>
        <translation>Inf&amp;o...</translation>
    </message>
    <message>
        <source>Service für Kegelbahnsteuerungen</source>
        <translation>Service for bowling lane controllers</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Website aufrufen</source>
        <translation>Open the website</translation>
    </message>
    <message>
        <source>Datum und Uhrzeit</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Die Lage des Empfangsfensters kann nicht gespeichert werden.</source>
        <translation>The position of the receive log window cannot be saved.</translation>
    </message>
</context>
<context>
    <name>TProgende</name>
    <message>
        <source>Programm Ende</source>
        <translation>Exit Program</translation>
    </message>
    <message>
        <source>Programm wirklich beenden ?</source>
        <translation>Really exit the program?</translation>
    </message>
    <message>
        <source>&amp;Ja</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Nein</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>Text</name>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
</context>
</TS>
