<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>DeviceController</name>
    <message>
        <source>Daten werden gelesen …</source>
        <translation>Reading data …</translation>
    </message>
    <message>
        <source>Programmierung wird gesendet (%1 von %2) …</source>
        <translation>Sending the configuration (%1 of %2) …</translation>
    </message>
    <message>
        <source>Programmierung gesendet (%1 Nachrichten)</source>
        <translation>Configuration sent (%1 messages)</translation>
    </message>
    <message>
        <source>Programmierung unvollständig: %1 von %2 Nachrichten vom Adapter abgewiesen</source>
        <translation>Programming incomplete: the adapter refused %1 of %2 messages</translation>
    </message>
    <message>
        <source>Die Daten im Panel wurden aus %1 gelesen, nicht aus der gewählten Steuerung.</source>
        <translation>The data in the panel was read from %1, not from the selected controller.</translation>
    </message>
    <message>
        <source>Die Daten im Panel wurden in diesem Programmlauf aus keiner Steuerung gelesen (Startwerte des Programms oder von Hand eingetragen).</source>
        <translation>The data in the panel was not read from any controller in this session (the program&apos;s start values or entered by hand).</translation>
    </message>
    <message>
        <source>Trotzdem %1 programmieren?</source>
        <translation>Program %1 anyway?</translation>
    </message>
    <message>
        <source>Daten lesen nicht möglich: Anfrage vom Adapter abgewiesen</source>
        <translation>Cannot read data: the adapter refused the request</translation>
    </message>
    <message>
        <source>Daten gelesen</source>
        <translation>Data read</translation>
    </message>
    <message>
        <source>Keine Antwort von der Steuerung</source>
        <translation>No answer from the controller</translation>
    </message>
</context>
<context>
    <name>PanelTest</name>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Port und Anschluss</source>
        <translation>Port and connection</translation>
    </message>
    <message>
        <source>Devicetest</source>
        <translation>Device test</translation>
    </message>
    <message>
        <source>Testmodus wählen</source>
        <translation>Choose a test mode</translation>
    </message>
    <message>
        <source>Test aus</source>
        <translation>Test off</translation>
    </message>
    <message>
        <source>Testmodi am Device ausschalten</source>
        <translation>Switch the device&apos;s test modes off</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Aufzeichnung löschen</source>
        <translation>Clear the log</translation>
    </message>
    <message>
        <source>Schalter</source>
        <translation>Switches</translation>
    </message>
    <message>
        <source>Schalterstellungen lesen</source>
        <translation>Read the switch positions</translation>
    </message>
    <message>
        <source>Testprotokoll</source>
        <translation>Test log</translation>
    </message>
    <message>
        <source>DIP Schalter:</source>
        <translation>DIP switches:</translation>
    </message>
    <message>
        <source>DIP Schalter</source>
        <translation>DIP switches</translation>
    </message>
    <message>
        <source>Tableausteuerung</source>
        <translation>Scoreboard controller</translation>
    </message>
    <message>
        <source>Drucker</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>Schloss1</source>
        <translation>Lock 1</translation>
    </message>
    <message>
        <source>Schloss2</source>
        <translation>Lock 2</translation>
    </message>
    <message>
        <source>Schloss3</source>
        <translation>Lock 3</translation>
    </message>
    <message>
        <source>Optoausgang 1</source>
        <translation>Opto output 1</translation>
    </message>
    <message>
        <source>Mannschaftsanzeige</source>
        <translation>Team display</translation>
    </message>
    <message>
        <source>Namenanzeige</source>
        <translation>Name display</translation>
    </message>
    <message>
        <source>Satzpunkte in der Namenanzeige</source>
        <translation>Set points in the name display</translation>
    </message>
    <message>
        <source>keine führende Nullen</source>
        <translation>No leading zeros</translation>
    </message>
    <message>
        <source>nur Anzeige</source>
        <translation>Read-only</translation>
    </message>
    <message>
        <source>Autostop ein</source>
        <translation>Autostop on</translation>
    </message>
    <message>
        <source>Übertritt ein</source>
        <translation>Foul line on</translation>
    </message>
    <message>
        <source>Wurffehler übertragen</source>
        <translation>Pass on throw faults</translation>
    </message>
    <message>
        <source>Maschinensteuerung</source>
        <translation>Pinsetter controller</translation>
    </message>
    <message>
        <source>Stellzeit</source>
        <translation>Setting time</translation>
    </message>
    <message>
        <source>Stopfunktion</source>
        <translation>Stop function</translation>
    </message>
    <message>
        <source>Auslauf</source>
        <translation>Run-out</translation>
    </message>
    <message>
        <source>Anlauf</source>
        <translation>Start-up</translation>
    </message>
    <message>
        <source>Bande ein</source>
        <translation>Cushion on</translation>
    </message>
    <message>
        <source>Durchläufer ein</source>
        <translation>Pass-through on</translation>
    </message>
    <message>
        <source>Rundläufer</source>
        <translation>Round-runner</translation>
    </message>
    <message>
        <source>Timerabschaltung</source>
        <translation>Timer shut-off</translation>
    </message>
    <message>
        <source>Wettkampfsteuerung</source>
        <translation>Competition unit</translation>
    </message>
    <message>
        <source>Can</source>
        <translation>CAN</translation>
    </message>
</context>
</TS>
