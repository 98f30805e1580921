<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>PanelFlash</name>
    <message>
        <source>Platine programmieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port und Anschluss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Prozessor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port auswählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ST10R167</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C167CS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ST10F269</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STM32 Serie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Verbinden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;rogramm:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei suchen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Website:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei von der Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flash &amp;löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pro&amp;grammieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Trennen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitte warten !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fortschritt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protokoll</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
