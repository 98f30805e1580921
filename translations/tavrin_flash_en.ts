<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>C167BackEnd</name>
    <message>
        <source>Verbinden nicht möglich !</source>
        <translation>Cannot connect!</translation>
    </message>
    <message>
        <source>Verbinden mit Device</source>
        <translation>Connecting to the device</translation>
    </message>
    <message>
        <source>Verbindung nicht möglich !</source>
        <translation>No connection possible!</translation>
    </message>
    <message>
        <source>Verbindung aufgebaut !</source>
        <translation>Connected!</translation>
    </message>
    <message>
        <source>Flash gefunden: %1</source>
        <translation>Flash found: %1</translation>
    </message>
    <message>
        <source>Flash Library auswählen nicht möglich !</source>
        <translation>Cannot select the flash library!</translation>
    </message>
    <message>
        <source>Datei laden nicht möglich !</source>
        <translation>Cannot load the file!</translation>
    </message>
    <message>
        <source>Datei nicht geladen !</source>
        <translation>File not loaded!</translation>
    </message>
    <message>
        <source>Flash Program Size: %1 Bytes</source>
        <translation>Flash program size: %1 bytes</translation>
    </message>
    <message>
        <source>Flash benötigte Sektoren: %1</source>
        <translation>Flash sectors needed: %1</translation>
    </message>
    <message>
        <source>Flash löschen nicht möglich !</source>
        <translation>Cannot erase the flash!</translation>
    </message>
    <message>
        <source>Sektor %1 blank</source>
        <translation>Sector %1 blank</translation>
    </message>
    <message>
        <source>Flash löschen ausgeführt !</source>
        <translation>Flash erased!</translation>
    </message>
    <message>
        <source>Flash programmieren</source>
        <translation>Flash programming</translation>
    </message>
    <message>
        <source>Bitte warten !</source>
        <translation>Please wait!</translation>
    </message>
    <message>
        <source>Flash programmieren nicht möglich !</source>
        <translation>Cannot program the flash!</translation>
    </message>
    <message>
        <source>Flash programmiert !</source>
        <translation>Flash programmed!</translation>
    </message>
</context>
<context>
    <name>FirmwareDownload</name>
    <message>
        <source>Die Antwort des Update-Servers ist keine gültige Intel-Hex-Datei (%1).</source>
        <translation>The update server&apos;s answer is not a valid Intel hex file (%1).</translation>
    </message>
    <message>
        <source>Kein gültiger Update-Server eingestellt: &quot;%1&quot;</source>
        <translation>No valid update server set: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Download nicht möglich: %1.</source>
        <translation>Download not possible: %1.</translation>
    </message>
    <message>
        <source>Die Antwort des Update-Servers ist zu groß für ein Flashimage.</source>
        <translation>The update server&apos;s answer is too large for a firmware image.</translation>
    </message>
    <message>
        <source>Ordner %1 nicht vorhanden</source>
        <translation>Folder %1 does not exist</translation>
    </message>
</context>
<context>
    <name>FlashSession</name>
    <message>
        <source>Achtung: simulierter Chip – kein Byte erreicht die Platine !</source>
        <translation>Warning: simulated chip – not one byte reaches the board!</translation>
    </message>
    <message>
        <source>Library nicht gefunden !</source>
        <translation>Library not found!</translation>
    </message>
    <message>
        <source>Funktion %1 fehlt in %2 !</source>
        <translation>Function %1 is missing in %2!</translation>
    </message>
    <message>
        <source>Fehlercode: $%1</source>
        <translation>Error code: $%1</translation>
    </message>
    <message>
        <source>Suche Device</source>
        <translation>Looking for the device</translation>
    </message>
    <message>
        <source>Flash löschen</source>
        <translation>Erasing the flash</translation>
    </message>
    <message>
        <source>Verbindung getrennt</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Flashimage holen nicht möglich !</source>
        <translation>Cannot fetch the firmware image!</translation>
    </message>
</context>
<context>
    <name>PanelFlash</name>
    <message>
        <source>Platine programmieren</source>
        <translation>Program board</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Port und Anschluss</source>
        <translation>Port and connection</translation>
    </message>
    <message>
        <source>&amp;Prozessor:</source>
        <translation>&amp;Processor:</translation>
    </message>
    <message>
        <source>Port auswählen</source>
        <translation>Select port</translation>
    </message>
    <message>
        <source>ST10R167</source>
        <translation>ST10R167</translation>
    </message>
    <message>
        <source>C167CS</source>
        <translation>C167CS</translation>
    </message>
    <message>
        <source>ST10F269</source>
        <translation>ST10F269</translation>
    </message>
    <message>
        <source>STM32 Serie</source>
        <translation>STM32 series</translation>
    </message>
    <message>
        <source>&amp;Verbinden</source>
        <translation>&amp;Connect</translation>
    </message>
    <message>
        <source>P&amp;rogramm:</source>
        <translation>F&amp;irmware:</translation>
    </message>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <source>Datei suchen</source>
        <translation>Browse for file</translation>
    </message>
    <message>
        <source>&amp;Website:</source>
        <translation>&amp;Website:</translation>
    </message>
    <message>
        <source>Datei von der Website</source>
        <translation>File from the website</translation>
    </message>
    <message>
        <source>Flash &amp;löschen</source>
        <translation>Erase fla&amp;sh</translation>
    </message>
    <message>
        <source>Pro&amp;grammieren</source>
        <translation>Pro&amp;gram</translation>
    </message>
    <message>
        <source>&amp;Trennen</source>
        <translation>&amp;Disconnect</translation>
    </message>
    <message>
        <source>Bitte warten !</source>
        <translation>Please wait!</translation>
    </message>
    <message>
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Protokoll</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>alle Sektoren</source>
        <translation>all sectors</translation>
    </message>
    <message>
        <source>benötigte Sektoren</source>
        <translation>sectors needed</translation>
    </message>
</context>
<context>
    <name>St10BackEnd</name>
    <message>
        <source>Trennen nicht möglich !</source>
        <translation>Cannot disconnect!</translation>
    </message>
    <message>
        <source>Verbinden nicht möglich !</source>
        <translation>Cannot connect!</translation>
    </message>
    <message>
        <source>Initialisierung nicht möglich !</source>
        <translation>Cannot initialise!</translation>
    </message>
    <message>
        <source>Prozessor gefunden %1</source>
        <translation>Processor found %1</translation>
    </message>
    <message>
        <source>Porteinstellung fehlgeschlagen !</source>
        <translation>Port setting failed!</translation>
    </message>
    <message>
        <source>Verbunden mit Chip über %1 mit %2 Baud</source>
        <translation>Connected to the chip via %1 at %2 Baud</translation>
    </message>
    <message>
        <source>Anzahl Sektoren: %1</source>
        <translation>Number of sectors: %1</translation>
    </message>
    <message>
        <source>Sektor %1:%2</source>
        <translation>Sector %1:%2</translation>
    </message>
    <message>
        <source>Datei laden nicht möglich !</source>
        <translation>Cannot load the file!</translation>
    </message>
    <message>
        <source>Flash Program Size: %1 Bytes</source>
        <translation>Flash program size: %1 bytes</translation>
    </message>
    <message>
        <source>Syscon.ROM1 is mapped to Segment 1: Ja</source>
        <translation>Syscon.ROM1 is mapped to segment 1: yes</translation>
    </message>
    <message>
        <source>Syscon.ROM1 is mapped to Segment 1: Nein</source>
        <translation>Syscon.ROM1 is mapped to segment 1: no</translation>
    </message>
    <message>
        <source>Syscon.ROM1 no autodetection !</source>
        <translation>Syscon.ROM1: no autodetection!</translation>
    </message>
    <message>
        <source>Flash löschen nicht möglich !</source>
        <translation>Cannot erase the flash!</translation>
    </message>
    <message>
        <source>Sektoren blank: %1</source>
        <translation>Sectors blank: %1</translation>
    </message>
    <message>
        <source>Sektoren nicht blank: %1</source>
        <translation>Sectors not blank: %1</translation>
    </message>
    <message>
        <source>Sektoren gelöscht</source>
        <translation>Sectors erased</translation>
    </message>
    <message>
        <source>Flash programmieren</source>
        <translation>Flash programming</translation>
    </message>
    <message>
        <source>Bitte warten !</source>
        <translation>Please wait!</translation>
    </message>
    <message>
        <source>Programmierung fertig</source>
        <translation>Programming finished</translation>
    </message>
    <message>
        <source>Flash programmieren nicht möglich !</source>
        <translation>Cannot program the flash!</translation>
    </message>
</context>
<context>
    <name>Stm32BackEnd</name>
    <message>
        <source>Flash nicht gelöscht</source>
        <translation>Flash not erased</translation>
    </message>
    <message>
        <source>Verbinden nicht möglich !</source>
        <translation>Cannot connect!</translation>
    </message>
    <message>
        <source>Die Schnittstelle wird von einem anderen Programm benutzt</source>
        <translation>The port is in use by another program</translation>
    </message>
    <message>
        <source>Sektoren gelöscht</source>
        <translation>Sectors erased</translation>
    </message>
    <message>
        <source>Löschen nicht möglich !</source>
        <translation>Cannot erase!</translation>
    </message>
    <message>
        <source>Die Verbindung zur Platine ist unterbrochen</source>
        <translation>The connection to the board is broken</translation>
    </message>
    <message>
        <source>Alle Sektoren löschen</source>
        <translation>Erase all sectors</translation>
    </message>
    <message>
        <source>Verbinden löscht den ganzen Flash der Platine !</source>
        <translation>Connecting erases the board&apos;s whole flash!</translation>
    </message>
    <message>
        <source>Tavrin kann ihn danach nicht wieder beschreiben. Trotzdem löschen ?</source>
        <translation>Tavrin cannot write it again afterwards. Erase anyway?</translation>
    </message>
</context>
</TS>
