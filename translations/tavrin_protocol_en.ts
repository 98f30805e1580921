<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>ConfigurationFile</name>
    <message>
        <source>%1 bis %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>höchstens %1 Zeichen</source>
        <translation>at most %1 characters</translation>
    </message>
    <message>
        <source>das Zeichen &quot;%1&quot; kann die Steuerung nicht anzeigen</source>
        <translation>the controller cannot show the character &quot;%1&quot;</translation>
    </message>
    <message>
        <source>erlaubt sind %1</source>
        <translation>allowed: %1</translation>
    </message>
    <message>
        <source>erlaubt sind %1 oder die Nummer 0 bis %2</source>
        <translation>allowed: %1 or the number 0 to %2</translation>
    </message>
    <message>
        <source>erlaubt sind &quot;ja&quot; und &quot;nein&quot;</source>
        <translation>allowed: &quot;ja&quot; and &quot;nein&quot;</translation>
    </message>
    <message>
        <source>erwartet wird hh:mm:ss oder &quot;jetzt&quot;</source>
        <translation>expected: hh:mm:ss or &quot;jetzt&quot;</translation>
    </message>
    <message>
        <source>erwartet wird TT.MM.JJJJ oder &quot;jetzt&quot;</source>
        <translation>expected: DD.MM.YYYY or &quot;jetzt&quot;</translation>
    </message>
    <message>
        <source>Zeile %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>&quot;]&quot; fehlt</source>
        <translation>&quot;]&quot; missing</translation>
    </message>
    <message>
        <source>unbekannter Abschnitt [%1]</source>
        <translation>unknown section [%1]</translation>
    </message>
    <message>
        <source>erwartet wird Schlüssel=Wert</source>
        <translation>expected: key=value</translation>
    </message>
    <message>
        <source>&quot;%1&quot; steht vor dem ersten Abschnitt</source>
        <translation>&quot;%1&quot; comes before the first section</translation>
    </message>
    <message>
        <source>%1 steht doppelt in [%2]</source>
        <translation>%1 appears twice in [%2]</translation>
    </message>
    <message>
        <source>unbekannte Steuerungsart &quot;%1&quot;</source>
        <translation>unknown controller kind &quot;%1&quot;</translation>
    </message>
    <message>
        <source>unbekannter Schlüssel %1 in [%2]</source>
        <translation>unknown key %1 in [%2]</translation>
    </message>
    <message>
        <source>keine Änderung</source>
        <translation>no change</translation>
    </message>
    <message>
        <source>geändert: %1</source>
        <translation>changed: %1</translation>
    </message>
    <message>
        <source>%1; nicht für diese Steuerungsart: %2</source>
        <translation>%1; not for this kind of controller: %2</translation>
    </message>
    <message>
        <source>(leer)</source>
        <translation>(empty)</translation>
    </message>
</context>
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
    <name>DevicePanelModel</name>
    <message>
        <source>keiner</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Funk</source>
        <translation>Radio</translation>
    </message>
    <message>
        <source>Quendal</source>
        <translation>Quendal</translation>
    </message>
    <message>
        <source>Quendal invertiert</source>
        <translation>Quendal inverted</translation>
    </message>
    <message>
        <source>Quendal für 2 Bahnen</source>
        <translation>Quendal for 2 lanes</translation>
    </message>
    <message>
        <source>Epson LQ zentral</source>
        <translation>Epson LQ central</translation>
    </message>
    <message>
        <source>Epson FX zentral</source>
        <translation>Epson FX central</translation>
    </message>
    <message>
        <source>Star zentral</source>
        <translation>Star central</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>gerade</source>
        <translation>even</translation>
    </message>
    <message>
        <source>ungerade</source>
        <translation>odd</translation>
    </message>
    <message>
        <source>kein Handshake</source>
        <translation>no handshake</translation>
    </message>
    <message>
        <source>CTS prüfen</source>
        <translation>check CTS</translation>
    </message>
</context>
<context>
    <name>PanelDevice</name>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Port und Anschluss</source>
        <translation>Port and connection</translation>
    </message>
    <message>
        <source>Uhrzeit im falschen Format gespeichert</source>
        <translation>Time stored in the wrong format</translation>
    </message>
    <message>
        <source>Zeit:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>Datum im falschen Format gespeichert</source>
        <translation>Date stored in the wrong format</translation>
    </message>
    <message>
        <source>Datum:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Timer kalibrieren</source>
        <translation>Calibrate the timer</translation>
    </message>
    <message>
        <source>Kalibrierung:</source>
        <translation>Calibration:</translation>
    </message>
    <message>
        <source>Bahnanlage</source>
        <translation>Name of the bowling installation</translation>
    </message>
    <message>
        <source>Anlage:</source>
        <translation>Installation:</translation>
    </message>
    <message>
        <source>Versionsnummer der Steuerung</source>
        <translation>Version number of the controller</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Passwort für Touch-Steuerung</source>
        <translation>Password of the touch-panel controller</translation>
    </message>
    <message>
        <source>Passwort:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Übertragung und Anzeige</source>
        <translation>Transmission and display</translation>
    </message>
    <message>
        <source>Übertragungsrate Bahnvernetzung einstellen</source>
        <translation>Set the bit rate of the lane network</translation>
    </message>
    <message>
        <source>Übertragungsrate zur Maschine einstellen</source>
        <translation>Set the bit rate to the pinsetter</translation>
    </message>
    <message>
        <source>CAN1-Timing:</source>
        <translation>CAN1 timing:</translation>
    </message>
    <message>
        <source>CAN2-Timing:</source>
        <translation>CAN2 timing:</translation>
    </message>
    <message>
        <source>Übertragungsrate einstellen</source>
        <translation>Set the baud rate</translation>
    </message>
    <message>
        <source>Schnittstellenparameter einstellen</source>
        <translation>Set the interface parameters</translation>
    </message>
    <message>
        <source>serielle Schnittst.:</source>
        <translation>Serial interface:</translation>
    </message>
    <message>
        <source>verwendeten Drucker wählen</source>
        <translation>Choose the printer in use</translation>
    </message>
    <message>
        <source>Druckerparameter einstellen</source>
        <translation>Set the printer parameters</translation>
    </message>
    <message>
        <source>Drucker:</source>
        <translation>Printer:</translation>
    </message>
    <message>
        <source>Helligkeit am Tableau bzw. Anzeige</source>
        <translation>Brightness of the scoreboard or display</translation>
    </message>
    <message>
        <source>Helligkeit:</source>
        <translation>Brightness:</translation>
    </message>
    <message>
        <source>Anzahl der Bahnen in der Anlage</source>
        <translation>Number of lanes in the installation</translation>
    </message>
    <message>
        <source>Bahnen:</source>
        <translation>Lanes:</translation>
    </message>
    <message>
        <source>Lautstärke:</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>Startbahn:</source>
        <translation>First lane:</translation>
    </message>
    <message>
        <source>Startbahn für diese Einheit</source>
        <translation>First lane of this unit</translation>
    </message>
    <message>
        <source>Daten lesen</source>
        <translation>Read data</translation>
    </message>
    <message>
        <source>Programmieren</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Device programmieren</source>
        <translation>Program the device</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>sonstige Parameter einstellen</source>
        <translation>Set other parameters</translation>
    </message>
    <message>
        <source>Anzeige</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Anzeigeparameter einstellen</source>
        <translation>Set the display parameters</translation>
    </message>
    <message>
        <source>Wurfvorwahl</source>
        <translation>Throw presets</translation>
    </message>
    <message>
        <source>Vorwahl einstellen</source>
        <translation>Set the presets</translation>
    </message>
    <message>
        <source>Steuerung wird gelesen oder programmiert</source>
        <translation>Controller is being read or programmed</translation>
    </message>
    <message>
        <source>Stand der Steuerung</source>
        <translation>Controller status</translation>
    </message>
    <message>
        <source>Steuerung</source>
        <translation>Controller</translation>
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
    <message>
        <source>Tableau</source>
        <translation>Scoreboard</translation>
    </message>
    <message>
        <source>Tastenfeld</source>
        <translation>Keypad</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Maschine</source>
        <translation>Pinsetter</translation>
    </message>
    <message>
        <source>Stellen</source>
        <comment>the machine sets the pins</comment>
        <translation>Set pins</translation>
    </message>
    <message>
        <source>Spickmagnete</source>
        <translation>Pin-catch magnets</translation>
    </message>
    <message>
        <source>Spickschalter</source>
        <translation>Pin switches</translation>
    </message>
    <message>
        <source>Seilspannung</source>
        <translation>String tension</translation>
    </message>
    <message>
        <source>Wettkampf</source>
        <translation>Competition</translation>
    </message>
    <message>
        <source>Spielablauf</source>
        <translation>Game sequence</translation>
    </message>
    <message>
        <source>Anzeige</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Lichtschranken</source>
        <translation>Light barriers</translation>
    </message>
    <message>
        <source>Versionsdaten</source>
        <translation>Version data</translation>
    </message>
</context>
<context>
    <name>TestController</name>
    <message>
        <source>Tableau Tastenfeld</source>
        <translation>Scoreboard keypad</translation>
    </message>
    <message>
        <source>Tableautest</source>
        <translation>Scoreboard test</translation>
    </message>
    <message>
        <source>Maschinentest</source>
        <translation>Pinsetter test</translation>
    </message>
    <message>
        <source>Maschine stellen</source>
        <translation>Pinsetter: set pins</translation>
    </message>
    <message>
        <source>Maschine Spickmagnete</source>
        <translation>Pinsetter pin-catch magnets</translation>
    </message>
    <message>
        <source>Maschine Spickschalter</source>
        <translation>Pinsetter pin switches</translation>
    </message>
    <message>
        <source>Maschine Seilspannung</source>
        <translation>Pinsetter string tension</translation>
    </message>
    <message>
        <source>Wettkampf Programmiertasten</source>
        <translation>Competition programming keys</translation>
    </message>
    <message>
        <source>Wettkampf Programmablauf</source>
        <translation>Competition program sequence</translation>
    </message>
    <message>
        <source>Anzeigetest</source>
        <translation>Display test</translation>
    </message>
    <message>
        <source>Lichtschrankentest</source>
        <translation>Light barrier test</translation>
    </message>
    <message>
        <source>Druckertest</source>
        <translation>Printer test</translation>
    </message>
    <message>
        <source>Versionsdaten</source>
        <translation>Version data</translation>
    </message>
    <message>
        <source>Test ausgeschaltet</source>
        <translation>Test switched off</translation>
    </message>
</context>
<context>
    <name>TestPanelModel</name>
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
        <source>Can</source>
        <translation>CAN</translation>
    </message>
    <message>
        <source>Satzpunkte in der Namenanzeige</source>
        <translation>Set points in the name display</translation>
    </message>
</context>
<context>
    <name>TestReplyDecoder</name>
    <message>
        <source>%1 mit 9 Stellen</source>
        <translation>%1 with 9 digits</translation>
    </message>
    <message>
        <source>%1 mit 11 Stellen</source>
        <translation>%1 with 11 digits</translation>
    </message>
    <message>
        <source>Stopfunktion %1</source>
        <translation>Stop function %1</translation>
    </message>
    <message>
        <source>Auslauf %1</source>
        <translation>Run-out %1</translation>
    </message>
    <message>
        <source>Stellzeit %1</source>
        <translation>Setting time %1</translation>
    </message>
    <message>
        <source>Anlaufzeit %1 sec.</source>
        <translation>Start-up time %1 sec.</translation>
    </message>
    <message>
        <source>%1 kurz</source>
        <translation>%1 short</translation>
    </message>
    <message>
        <source>%1 lang</source>
        <translation>%1 long</translation>
    </message>
    <message>
        <source>%1 Bahn %2</source>
        <translation>%1 lane %2</translation>
    </message>
    <message>
        <source>Satzpunkte in der Anzeigewand</source>
        <translation>Set points in the display wall</translation>
    </message>
    <message>
        <source>Satzpunkte in Namenanzeige</source>
        <translation>Set points in the name display</translation>
    </message>
    <message>
        <source>Canspeed 1 MBaud</source>
        <translation>CAN speed 1 MBaud</translation>
    </message>
    <message>
        <source>Canspeed 100 kBaud</source>
        <translation>CAN speed 100 kBaud</translation>
    </message>
    <message>
        <source>Lichtschranke vorne Wurf</source>
        <translation>Front light barrier: throw</translation>
    </message>
    <message>
        <source>Lichtschranke vorne Übertritt</source>
        <translation>Front light barrier: foul</translation>
    </message>
    <message>
        <source>Storno Wurf und Übertritt</source>
        <translation>Throw and foul cancelled</translation>
    </message>
    <message>
        <source>Drucker wird ausgeschaltet</source>
        <translation>Printer switching off</translation>
    </message>
    <message>
        <source>Drucker wird eingeschaltet</source>
        <translation>Printer switching on</translation>
    </message>
    <message>
        <source>Drucker wird initialisiert</source>
        <translation>Printer initialising</translation>
    </message>
    <message>
        <source>Zeichen %1 wird gedruckt</source>
        <translation>Printing character %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>TestTexts</name>
    <message>
        <source>Taste Volle</source>
        <translation>Key Full</translation>
    </message>
    <message>
        <source>Taste Abräumen</source>
        <translation>Key Clearing</translation>
    </message>
    <message>
        <source>Taste Abräumen mit Kranz</source>
        <translation>Key Clearing with wreath</translation>
    </message>
    <message>
        <source>Taste Stop</source>
        <translation>Key Stop</translation>
    </message>
    <message>
        <source>Taste Abräumen Figur</source>
        <translation>Key Clearing figure</translation>
    </message>
    <message>
        <source>Taste Figur</source>
        <translation>Key Figure</translation>
    </message>
    <message>
        <source>Taste Stellen</source>
        <translation>Key Set pins</translation>
    </message>
    <message>
        <source>Taste Kegel 1</source>
        <translation>Key Pin 1</translation>
    </message>
    <message>
        <source>Taste Kegel 2</source>
        <translation>Key Pin 2</translation>
    </message>
    <message>
        <source>Taste Kegel 3</source>
        <translation>Key Pin 3</translation>
    </message>
    <message>
        <source>Taste Kegel 4</source>
        <translation>Key Pin 4</translation>
    </message>
    <message>
        <source>Taste Kegel 5</source>
        <translation>Key Pin 5</translation>
    </message>
    <message>
        <source>Taste Kegel 6</source>
        <translation>Key Pin 6</translation>
    </message>
    <message>
        <source>Taste Kegel 7</source>
        <translation>Key Pin 7</translation>
    </message>
    <message>
        <source>Taste Kegel 8</source>
        <translation>Key Pin 8</translation>
    </message>
    <message>
        <source>Taste Kegel 9</source>
        <translation>Key Pin 9</translation>
    </message>
    <message>
        <source>Taste Bild löschen</source>
        <translation>Key Clear picture</translation>
    </message>
    <message>
        <source>Taste Seile lösen</source>
        <translation>Key Release strings</translation>
    </message>
    <message>
        <source>Taste Holz ungültig</source>
        <translation>Key Pins invalid</translation>
    </message>
    <message>
        <source>Taste Karte</source>
        <translation>Key Card</translation>
    </message>
    <message>
        <source>Taste Drucker Ein</source>
        <translation>Key Printer on</translation>
    </message>
    <message>
        <source>Taste Sonderspiele</source>
        <translation>Key Special games</translation>
    </message>
    <message>
        <source>Taste Gasse</source>
        <translation>Key Gutter</translation>
    </message>
    <message>
        <source>Taste Ein-Aus</source>
        <translation>Key On/off</translation>
    </message>
    <message>
        <source>Taste Speichern</source>
        <translation>Key Save</translation>
    </message>
    <message>
        <source>Taste +1</source>
        <translation>Key +1</translation>
    </message>
    <message>
        <source>Taste -1</source>
        <translation>Key -1</translation>
    </message>
    <message>
        <source>Taste Anzahl Spieler</source>
        <translation>Key Number of players</translation>
    </message>
    <message>
        <source>Taste Spielergebnis</source>
        <translation>Key Game result</translation>
    </message>
    <message>
        <source>Taste Wurf</source>
        <translation>Key Throw</translation>
    </message>
    <message>
        <source>Taste Gesamt</source>
        <translation>Key Total</translation>
    </message>
    <message>
        <source>Taste Semitota</source>
        <translation>Key Semitota</translation>
    </message>
    <message>
        <source>Taste Fehlwurf</source>
        <translation>Key Miss</translation>
    </message>
    <message>
        <source>Taste Löschen</source>
        <translation>Key Delete</translation>
    </message>
    <message>
        <source>Taste 1000</source>
        <translation>Key 1000</translation>
    </message>
    <message>
        <source>Taste 100</source>
        <translation>Key 100</translation>
    </message>
    <message>
        <source>Taste 10</source>
        <translation>Key 10</translation>
    </message>
    <message>
        <source>Taste 1</source>
        <translation>Key 1</translation>
    </message>
    <message>
        <source>Taste Timer</source>
        <translation>Key Timer</translation>
    </message>
    <message>
        <source>Taste Minus1</source>
        <translation>Key Minus1</translation>
    </message>
    <message>
        <source>Taste Plus1</source>
        <translation>Key Plus1</translation>
    </message>
    <message>
        <source>LED Semitota ein</source>
        <translation>LED Semitota on</translation>
    </message>
    <message>
        <source>LED Semitota aus</source>
        <translation>LED Semitota off</translation>
    </message>
    <message>
        <source>LED Figur ein</source>
        <translation>LED Figure on</translation>
    </message>
    <message>
        <source>LED Figur aus</source>
        <translation>LED Figure off</translation>
    </message>
    <message>
        <source>LED Drucker ein</source>
        <translation>LED Printer on</translation>
    </message>
    <message>
        <source>LED Drucker aus</source>
        <translation>LED Printer off</translation>
    </message>
    <message>
        <source>LED Stop ein</source>
        <translation>LED Stop on</translation>
    </message>
    <message>
        <source>LED Stop aus</source>
        <translation>LED Stop off</translation>
    </message>
    <message>
        <source>LED Linke Gasse ein</source>
        <translation>LED Left gutter on</translation>
    </message>
    <message>
        <source>LED Linke Gasse aus</source>
        <translation>LED Left gutter off</translation>
    </message>
    <message>
        <source>LED Rechte Gasse ein</source>
        <translation>LED Right gutter on</translation>
    </message>
    <message>
        <source>LED Rechte Gasse aus</source>
        <translation>LED Right gutter off</translation>
    </message>
    <message>
        <source>LED Gelbe Karte ein</source>
        <translation>LED Yellow card on</translation>
    </message>
    <message>
        <source>LED Gelbe Karte aus</source>
        <translation>LED Yellow card off</translation>
    </message>
    <message>
        <source>LED Rote Karte ein</source>
        <translation>LED Red card on</translation>
    </message>
    <message>
        <source>LED Rote Karte aus</source>
        <translation>LED Red card off</translation>
    </message>
    <message>
        <source>LED Wurf ein</source>
        <translation>LED Throw on</translation>
    </message>
    <message>
        <source>LED Wurf aus</source>
        <translation>LED Throw off</translation>
    </message>
    <message>
        <source>LED Gesamt ein</source>
        <translation>LED Total on</translation>
    </message>
    <message>
        <source>LED Gesamt aus</source>
        <translation>LED Total off</translation>
    </message>
    <message>
        <source>LED Fehlwurf ein</source>
        <translation>LED Miss on</translation>
    </message>
    <message>
        <source>LED Fehlwurf aus</source>
        <translation>LED Miss off</translation>
    </message>
    <message>
        <source>LED EinAus ein</source>
        <translation>LED On/off on</translation>
    </message>
    <message>
        <source>LED EinAus aus</source>
        <translation>LED On/off off</translation>
    </message>
    <message>
        <source>LED Volle ein</source>
        <translation>LED Full on</translation>
    </message>
    <message>
        <source>LED Volle aus</source>
        <translation>LED Full off</translation>
    </message>
    <message>
        <source>LED Abräumen ein</source>
        <translation>LED Clearing on</translation>
    </message>
    <message>
        <source>LED Abräumen aus</source>
        <translation>LED Clearing off</translation>
    </message>
    <message>
        <source>LED Abräumen Kranz ein</source>
        <translation>LED Clearing wreath on</translation>
    </message>
    <message>
        <source>LED Abräumen Kranz aus</source>
        <translation>LED Clearing wreath off</translation>
    </message>
    <message>
        <source>LED Abräumen Figur ein</source>
        <translation>LED Clearing figure on</translation>
    </message>
    <message>
        <source>LED Abräumen Figur aus</source>
        <translation>LED Clearing figure off</translation>
    </message>
    <message>
        <source>LED Anzahl Spieler ein</source>
        <translation>LED Number of players on</translation>
    </message>
    <message>
        <source>LED Anzahl Spieler aus</source>
        <translation>LED Number of players off</translation>
    </message>
    <message>
        <source>LED Sonderspiele ein Bahn</source>
        <translation>LED Special games on</translation>
    </message>
    <message>
        <source>LED Sonderspiele aus Bahn</source>
        <translation>LED Special games off</translation>
    </message>
    <message>
        <source>kein Drucker</source>
        <translation>no printer</translation>
    </message>
    <message>
        <source>Funk Drucker mit Wurfbild</source>
        <translation>radio printer with pin diagram</translation>
    </message>
    <message>
        <source>Drucker mit Wurfbild</source>
        <translation>printer with pin diagram</translation>
    </message>
    <message>
        <source>Drucker invertiert</source>
        <translation>printer inverted</translation>
    </message>
    <message>
        <source>zwei Bahnen ein Drucker FX</source>
        <translation>two lanes, one printer FX</translation>
    </message>
    <message>
        <source>zwei Bahnen ein Drucker LQ</source>
        <translation>two lanes, one printer LQ</translation>
    </message>
    <message>
        <source>zentraler Drucker FX</source>
        <translation>central printer FX</translation>
    </message>
    <message>
        <source>zentraler Drucker LQ</source>
        <translation>central printer LQ</translation>
    </message>
    <message>
        <source>keine Mannschaftsanzeige</source>
        <translation>no team display</translation>
    </message>
    <message>
        <source>1 Mannschaftsanzeige</source>
        <translation>1 team display</translation>
    </message>
    <message>
        <source>%1 Mannschaftsanzeigen</source>
        <translation>%1 team displays</translation>
    </message>
    <message>
        <source>Namenanzeige vorhanden</source>
        <translation>name display present</translation>
    </message>
    <message>
        <source>keine Namenanzeige</source>
        <translation>no name display</translation>
    </message>
    <message>
        <source>Schloss Kontakt %1 ein</source>
        <translation>Lock contact %1 on</translation>
    </message>
    <message>
        <source>Schloss Kontakt %1 aus</source>
        <translation>Lock contact %1 off</translation>
    </message>
    <message>
        <source>Optoausgang ein</source>
        <translation>Opto output on</translation>
    </message>
    <message>
        <source>Optoausgang aus</source>
        <translation>Opto output off</translation>
    </message>
</context>
</TS>
