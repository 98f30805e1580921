<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>TBefehle</name>
    <message>
        <source>Befehle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>neuer Eintrag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ändern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eintrag ändern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>markierte Einträge löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Werte importieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exportieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Werte exportieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Befehlsliste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Übernehmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eintrag übernehmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Schließen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tabelle schließen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kurzname des Befehls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bezeichnung:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bezeichnung des Befehls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Befehlscode bis zu 8 Byte als Hexadezimalzahl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code Byte 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code Byte 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code Byte 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code Byte 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code Byte 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code Byte 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code Byte 7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code Byte 8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Änderungen übernehmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
