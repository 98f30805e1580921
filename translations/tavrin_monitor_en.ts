<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>TBefehle</name>
    <message>
        <source>Befehle</source>
        <translation>Commands</translation>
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
        <source>Eintrag ändern</source>
        <translation>Edit entry</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>markierte Einträge löschen</source>
        <translation>Delete the selected entries</translation>
    </message>
    <message>
        <source>Importieren</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Werte importieren</source>
        <translation>Import values</translation>
    </message>
    <message>
        <source>Exportieren</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Werte exportieren</source>
        <translation>Export values</translation>
    </message>
    <message>
        <source>Befehlsliste</source>
        <translation>Command list</translation>
    </message>
    <message>
        <source>&amp;Übernehmen</source>
        <translation>&amp;Use</translation>
    </message>
    <message>
        <source>Eintrag übernehmen</source>
        <translation>Use the entry</translation>
    </message>
    <message>
        <source>&amp;Schließen</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>Tabelle schließen</source>
        <translation>Close the table</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>Kurzname des Befehls</source>
        <translation>Short name of the command</translation>
    </message>
    <message>
        <source>&amp;Bezeichnung:</source>
        <translation>&amp;Description:</translation>
    </message>
    <message>
        <source>Bezeichnung des Befehls</source>
        <translation>Description of the command</translation>
    </message>
    <message>
        <source>&amp;Code:</source>
        <translation>Cod&amp;e:</translation>
    </message>
    <message>
        <source>Befehlscode bis zu 8 Byte als Hexadezimalzahl</source>
        <translation>Command code of up to 8 bytes in hex</translation>
    </message>
    <message>
        <source>Code Byte 1</source>
        <translation>Code byte 1</translation>
    </message>
    <message>
        <source>Code Byte 2</source>
        <translation>Code byte 2</translation>
    </message>
    <message>
        <source>Code Byte 3</source>
        <translation>Code byte 3</translation>
    </message>
    <message>
        <source>Code Byte 4</source>
        <translation>Code byte 4</translation>
    </message>
    <message>
        <source>Code Byte 5</source>
        <translation>Code byte 5</translation>
    </message>
    <message>
        <source>Code Byte 6</source>
        <translation>Code byte 6</translation>
    </message>
    <message>
        <source>Code Byte 7</source>
        <translation>Code byte 7</translation>
    </message>
    <message>
        <source>Code Byte 8</source>
        <translation>Code byte 8</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Änderungen übernehmen</source>
        <translation>Apply changes</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
</TS>
