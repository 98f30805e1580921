<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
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
        <translation>&amp;Firmware:</translation>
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
        <translation>&amp;Erase flash</translation>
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
</context>
</TS>
