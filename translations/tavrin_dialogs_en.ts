<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>DeviceDialogs</name>
    <message>
        <source>Die Wurfvorwahl-Tabelle hat Einträge, die nicht in Wurfvorwahl.dat gespeichert sind; sie gehen verloren.</source>
        <translation>The throw preset table has entries that are not saved in Wurfvorwahl.dat; they will be lost.</translation>
    </message>
</context>
<context>
    <name>PresetRow</name>
    <message>
        <source>1 Satz</source>
        <translation>1 set</translation>
    </message>
    <message>
        <source>2 Sätze</source>
        <translation>2 sets</translation>
    </message>
    <message>
        <source>4 Sätze Classic</source>
        <translation>4 sets Classic</translation>
    </message>
    <message>
        <source>4 Sätze Reihe</source>
        <translation>4 sets in series</translation>
    </message>
</context>
<context>
    <name>PresetSort</name>
    <message>
        <source>aufsteigend sortiert nach %1</source>
        <translation>Sorted ascending by %1</translation>
    </message>
    <message>
        <source>absteigend sortiert nach %1</source>
        <translation>Sorted descending by %1</translation>
    </message>
    <message>
        <source>unsortiert</source>
        <translation>Unsorted</translation>
    </message>
</context>
<context>
    <name>PresetTable</name>
    <message>
        <source>Bezeichnung</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Volle</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>Abräumen</source>
        <translation>Clearing</translation>
    </message>
    <message>
        <source>Wurfzeit</source>
        <translation>Throw time</translation>
    </message>
    <message>
        <source>Sätze</source>
        <translation>Sets</translation>
    </message>
    <message>
        <source>Punktespiel</source>
        <translation>Points game</translation>
    </message>
    <message numerus="yes">
        <source>%n Eintrag</source>
        <translation>
            <numerusform>%n entry</numerusform>
            <numerusform>%n entries</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Einträge</source>
        <translation>
            <numerusform>%n entry</numerusform>
            <numerusform>%n entries</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PresetTableStream</name>
    <message>
        <source>Invalid stream format</source>
        <translation>Invalid stream format</translation>
    </message>
    <message>
        <source>Die Datei ist unvollständig oder beschädigt.</source>
        <translation>The file is incomplete or damaged.</translation>
    </message>
</context>
<context>
    <name>TAnzeige</name>
    <message>
        <source>Anzeige</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Mannschaftsanzeige</source>
        <translation>Team display</translation>
    </message>
    <message>
        <source>Anzahl:</source>
        <translation>Teams:</translation>
    </message>
    <message>
        <source>Anzahl der Mannschaften</source>
        <translation>Number of teams</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>Stellen:</source>
        <translation>Digits:</translation>
    </message>
    <message>
        <source>Stellen der Mannschaftsanzeige</source>
        <translation>Digits of the team display</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>11</source>
        <translation>11</translation>
    </message>
    <message>
        <source>Namenanzeige</source>
        <translation>Name display</translation>
    </message>
    <message>
        <source>Stellen der Namenanzeige</source>
        <translation>Digits of the name display</translation>
    </message>
    <message>
        <source>SaP in der Namenanzeige</source>
        <translation>SP in the name display</translation>
    </message>
    <message>
        <source>SaP im Wechsel mit Kugelgeschw.</source>
        <translation>SP alternating with ball speed</translation>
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
</context>
<context>
    <name>TParameter</name>
    <message>
        <source>Parameter</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Maschine und Bahn</source>
        <translation>Pinsetter and lane</translation>
    </message>
    <message>
        <source>Zentrierzeit:</source>
        <translation>Centring time:</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>Stopfunktion:</source>
        <translation>Stop function:</translation>
    </message>
    <message>
        <source>Kegelauslauf:</source>
        <translation>Pin run-out:</translation>
    </message>
    <message>
        <source>Stellzeit:</source>
        <translation>Setting time:</translation>
    </message>
    <message>
        <source>Anlaufzeit:</source>
        <translation>Start-up time:</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>sec.</translation>
    </message>
    <message>
        <source>Euro - Zeit:</source>
        <translation>Euro time:</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>12</source>
        <translation>12</translation>
    </message>
    <message>
        <source>15</source>
        <translation>15</translation>
    </message>
    <message>
        <source>20</source>
        <translation>20</translation>
    </message>
    <message>
        <source>25</source>
        <translation>25</translation>
    </message>
    <message>
        <source>30</source>
        <translation>30</translation>
    </message>
    <message>
        <source>min.</source>
        <translation>min.</translation>
    </message>
    <message>
        <source>Wurferkennung:</source>
        <translation>Throw detection:</translation>
    </message>
    <message>
        <source>Sektion:</source>
        <translation>Lane type:</translation>
    </message>
    <message>
        <source>Asphalt</source>
        <translation>Asphalt</translation>
    </message>
    <message>
        <source>Bohle</source>
        <translation>Bohle</translation>
    </message>
    <message>
        <source>Schere</source>
        <translation>Schere</translation>
    </message>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>keine führenden Nullen</source>
        <translation>No leading zeros</translation>
    </message>
    <message>
        <source>Autostop</source>
        <translation>Autostop</translation>
    </message>
    <message>
        <source>Nachbarbahn mit automatischem Zeitstop</source>
        <translation>Neighbouring lane with automatic time stop</translation>
    </message>
    <message>
        <source>Durchläufer ein</source>
        <translation>Pass-through on</translation>
    </message>
    <message>
        <source>Bande ein</source>
        <translation>Cushion on</translation>
    </message>
    <message>
        <source>Uebertritt ein</source>
        <translation>Foul line on</translation>
    </message>
    <message>
        <source>Wurfzeit ein</source>
        <translation>Throw time on</translation>
    </message>
    <message>
        <source>Bahn sendet Wurfzeit mit jedem Wurf</source>
        <translation>The lane sends the throw time with every throw</translation>
    </message>
    <message>
        <source>Wurffehler ein</source>
        <translation>Throw faults on</translation>
    </message>
    <message>
        <source>Wurffehler werden auf die nächste Bahn übertragen</source>
        <translation>Throw faults are passed on to the next lane</translation>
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
        <source>Soundausgabe</source>
        <translation>Sound output</translation>
    </message>
    <message>
        <source>Drucker einschalten</source>
        <translation>Printer on</translation>
    </message>
    <message>
        <source>IP Adresse</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>Ethernet Parameter</source>
        <translation>Ethernet parameters</translation>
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
</context>
<context>
    <name>TRtc</name>
    <message>
        <source>Kalibrierung</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>Kalibrierung:</source>
        <translation>Calibration:</translation>
    </message>
    <message>
        <source>Kalibrierung erhöhen</source>
        <translation>Increase calibration</translation>
    </message>
    <message>
        <source>Kalibrierung verringern</source>
        <translation>Decrease calibration</translation>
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
        <source>Hinweis</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine Zahl: bitte einen Wert von -127 bis 127 eingeben.</source>
        <translation>&quot;%1&quot; is not a number: please enter a value from -127 to 127.</translation>
    </message>
    <message>
        <source>%1 liegt außerhalb von -127 bis 127: auf %2 gesetzt. &quot;Ok&quot; übernimmt %2.</source>
        <translation>%1 is outside -127 to 127: set to %2. &quot;OK&quot; applies %2.</translation>
    </message>
</context>
<context>
    <name>TSerial</name>
    <message>
        <source>Serielle Schnittstelle</source>
        <translation>Serial Interface</translation>
    </message>
    <message>
        <source>Baud:</source>
        <translation>Baud:</translation>
    </message>
    <message>
        <source>Übertragungsgeschwindigkeit</source>
        <translation>Transmission rate</translation>
    </message>
    <message>
        <source>19200</source>
        <translation>19200</translation>
    </message>
    <message>
        <source>9600</source>
        <translation>9600</translation>
    </message>
    <message>
        <source>7200</source>
        <translation>7200</translation>
    </message>
    <message>
        <source>4800</source>
        <translation>4800</translation>
    </message>
    <message>
        <source>3600</source>
        <translation>3600</translation>
    </message>
    <message>
        <source>2400</source>
        <translation>2400</translation>
    </message>
    <message>
        <source>1200</source>
        <translation>1200</translation>
    </message>
    <message>
        <source>Datenbit:</source>
        <translation>Data bits:</translation>
    </message>
    <message>
        <source>Datenlänge für COM-Port</source>
        <translation>Data length of the COM port</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>Stopbit:</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>Stoppbits für COM-Port</source>
        <translation>Stop bits of the COM port</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>Parität für COM-Port</source>
        <translation>Parity of the COM port</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>None</translation>
    </message>
    <message>
        <source>gerade</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>ungerade</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>Handshakeleitungen werden verwendet</source>
        <translation>Which handshake lines are used</translation>
    </message>
    <message>
        <source>kein Handshake</source>
        <translation>No handshake</translation>
    </message>
    <message>
        <source>CTS prüfen</source>
        <translation>Check CTS</translation>
    </message>
    <message>
        <source>XOnXOff</source>
        <translation>XON/XOFF</translation>
    </message>
    <message>
        <source>Papierformat</source>
        <translation>Paper format</translation>
    </message>
    <message>
        <source>Blattanfang:</source>
        <translation>Top of sheet:</translation>
    </message>
    <message>
        <source>Zeilenvorschub am Blattanfang</source>
        <translation>Line feeds at the top of a sheet</translation>
    </message>
    <message>
        <source>Seitenlänge:</source>
        <translation>Page length:</translation>
    </message>
    <message>
        <source>Seitenlänge</source>
        <translation>Page length</translation>
    </message>
    <message>
        <source>Blattende:</source>
        <translation>End of sheet:</translation>
    </message>
    <message>
        <source>Zeilenvorschub bei Blattende</source>
        <translation>Line feeds at the end of a sheet</translation>
    </message>
    <message>
        <source>Formfeed verwenden</source>
        <translation>Use form feed</translation>
    </message>
    <message>
        <source>Form Feed bei Blattende</source>
        <translation>Form feed at the end of a sheet</translation>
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
<context>
    <name>TWurfvorwahl</name>
    <message>
        <source>Wurfvorwahl</source>
        <translation>Throw Presets</translation>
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
        <source>Laden</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Werte laden</source>
        <translation>Load values</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Werte speichern</source>
        <translation>Save values</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>die ersten fünf Einträge übernehmen</source>
        <translation>Apply the first five entries to the controller</translation>
    </message>
    <message>
        <source>Eintrag bearbeiten</source>
        <translation>Edit entry</translation>
    </message>
    <message>
        <source>Bezeichnung:</source>
        <translation>Preset:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Datensatz suchen</source>
        <translation>Find record</translation>
    </message>
    <message>
        <source>Volle:</source>
        <translation>Full:</translation>
    </message>
    <message>
        <source>Volle</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>Wurf</source>
        <translation>throws</translation>
    </message>
    <message>
        <source>Abräumen:</source>
        <translation>Clearing:</translation>
    </message>
    <message>
        <source>Abräumen</source>
        <translation>Clearing</translation>
    </message>
    <message>
        <source>Wurfzeit:</source>
        <translation>Throw time:</translation>
    </message>
    <message>
        <source>Wurfzeit</source>
        <translation>Throw time</translation>
    </message>
    <message>
        <source>min.</source>
        <translation>min.</translation>
    </message>
    <message>
        <source>Sätze:</source>
        <translation>Sets:</translation>
    </message>
    <message>
        <source>1 Satz</source>
        <translation>1 set</translation>
    </message>
    <message>
        <source>2 Sätze</source>
        <translation>2 sets</translation>
    </message>
    <message>
        <source>4 Sätze Classic</source>
        <translation>4 sets Classic</translation>
    </message>
    <message>
        <source>4 Sätze Reihe</source>
        <translation>4 sets in series</translation>
    </message>
    <message>
        <source>Punktespiel</source>
        <translation>Points game</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Änderungen speichern</source>
        <translation>Save changes</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ins</source>
        <translation>Ins</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>Alles löschen</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>Ausschneiden</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Markiertes Objekt in die Zwischenablage verschieben</source>
        <translation>Move the selected entry to the clipboard</translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation>Ctrl+X</translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Markiertes Objekt in die Zwischenablage kopieren</source>
        <translation>Copy the selected entry to the clipboard</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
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
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
</context>
<context>
    <name>ThrowPresetModel</name>
    <message>
        <source>Wurfvorwahl %1 wirklich löschen ?</source>
        <translation>Really delete throw preset %1?</translation>
    </message>
    <message>
        <source>ausgewählte Datensätze wirklich löschen ?</source>
        <translation>Really delete the selected records?</translation>
    </message>
    <message>
        <source>Die Datei Wurfvorwahl.dat kann nicht gelesen werden.</source>
        <translation>The file Wurfvorwahl.dat cannot be read.</translation>
    </message>
    <message>
        <source>Die Tabelle hat ungespeicherte Einträge.</source>
        <translation>The table has unsaved entries.</translation>
    </message>
    <message>
        <source>Trotzdem laden und die Einträge verwerfen ?</source>
        <translation>Load anyway and discard those entries?</translation>
    </message>
    <message>
        <source>Die Datei Wurfvorwahl.dat kann nicht gespeichert werden.</source>
        <translation>The file Wurfvorwahl.dat cannot be saved.</translation>
    </message>
</context>
</TS>
