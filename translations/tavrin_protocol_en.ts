<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>PanelTest</name>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port und Anschluss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devicetest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Testmodus wählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test aus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Testmodi am Device ausschalten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufzeichnung löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schalter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schalterstellungen lesen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Testprotokoll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DIP Schalter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DIP Schalter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tableausteuerung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drucker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schloss1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schloss2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schloss3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optoausgang 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mannschaftsanzeige</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Namenanzeige</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Satzpunkte in der Namenanzeige</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine führende Nullen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nur Anzeige</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autostop ein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übertritt ein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wurffehler übertragen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maschinensteuerung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stellzeit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopfunktion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auslauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anlauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bande ein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Durchläufer ein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rundläufer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timerabschaltung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wettkampfsteuerung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
