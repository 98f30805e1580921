<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>TAnzeige</name>
    <message>
        <source>Anzeige</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mannschaftsanzeige</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anzahl:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anzahl der Mannschaften</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stellen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stellen der Mannschaftsanzeige</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Namenanzeige</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stellen der Namenanzeige</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SaP in der Namenanzeige</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SaP im Wechsel mit Kugelgeschw.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Änderungen speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TParameter</name>
    <message>
        <source>Parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maschine und Bahn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zentrierzeit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopfunktion:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kegelauslauf:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stellzeit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anlaufzeit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Euro - Zeit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>20</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>25</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>min.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wurferkennung:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sektion:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asphalt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bohle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optionen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine führenden Nullen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autostop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nachbarbahn mit automatischem Zeitstop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Durchläufer ein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bande ein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uebertritt ein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wurfzeit ein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bahn sendet Wurfzeit mit jedem Wurf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wurffehler ein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wurffehler werden auf die nächste Bahn übertragen</source>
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
        <source>Soundausgabe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drucker einschalten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP Adresse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ethernet Parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Änderungen speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TRtc</name>
    <message>
        <source>Kalibrierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kalibrierung:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kalibrierung erhöhen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kalibrierung verringern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Änderungen speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSerial</name>
    <message>
        <source>Serielle Schnittstelle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baud:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übertragungsgeschwindigkeit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>19200</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9600</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7200</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4800</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3600</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2400</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1200</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datenbit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datenlänge für COM-Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopbit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stoppbits für COM-Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parität für COM-Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gerade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ungerade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Handshakeleitungen werden verwendet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kein Handshake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CTS prüfen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XOnXOff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Papierformat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blattanfang:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeilenvorschub am Blattanfang</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seitenlänge:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seitenlänge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blattende:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeilenvorschub bei Blattende</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formfeed verwenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form Feed bei Blattende</source>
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
<context>
    <name>TWurfvorwahl</name>
    <message>
        <source>Wurfvorwahl</source>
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
        <source>Laden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Werte laden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Werte speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>die ersten fünf Einträge übernehmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eintrag bearbeiten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bezeichnung:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datensatz suchen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volle:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wurf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abräumen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abräumen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wurfzeit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wurfzeit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>min.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sätze:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Satz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 Sätze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4 Sätze Classic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4 Sätze Reihe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Punktespiel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Änderungen speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Del</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alles löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ausschneiden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markiertes Objekt in die Zwischenablage verschieben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markiertes Objekt in die Zwischenablage kopieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einfügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aus der Zwischenablage holen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
