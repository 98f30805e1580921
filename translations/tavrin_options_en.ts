<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>TOptionen</name>
    <message>
        <source>Programmoptionen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seiten der Optionen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can Bus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kommunikation mit der Platine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>serielle Schnittstelle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schnittstelle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baud:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datenbit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopbit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geräte der seriellen Ports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gerätedatei für COM1 beim Flashen; leer: /dev/ttyS0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gerätedatei für COM2 beim Flashen; leer: /dev/ttyS1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM3:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gerätedatei für COM3 beim Flashen; leer: /dev/ttyS2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM4:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gerätedatei für COM4 beim Flashen; leer: /dev/ttyS3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aktuelle Layoutversionen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TQ/WQ4700</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aktuelle Layoutversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versionsliste TQ/WQ4700 bearbeiten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versionsliste bearbeiten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TQ4702</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versionsliste TQ4702 bearbeiten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quendal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versionsliste Quendal bearbeiten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Morvel Versand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Morvel Versand mit Standardmailer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mail Server:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standardport verwenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSL Verschlüsselung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Postausgangsserver mit Authentifizierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kontoname:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kennwort:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absender:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeserver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeit aktualisieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rechnerzeit mit dem Timeserver synchronisieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rechnerzeit bei Programmstart aktualisieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rechnerzeit aktualisieren nach</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stunden bis zur nächsten Aktualisierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stunden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HH:mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einstellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eingetragene Zeit synchronisieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datum:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datum einstellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAN Buskarte:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einheit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speicher oder Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interrupt:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAN Bustakt:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timing Feinabstimmung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Busgerät:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sim, socketcan:&lt;Schnittstelle&gt; oder slcan:&lt;serielles Gerät&gt;; leer: Standard der Karte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suchen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mit den angegebenen Einstellungen die Karte überprüfen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acceptance Tableau - PC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mask:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acceptance Maschine - PC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acceptance Wettkampfst. - PC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eine 1 in der Maske ist ein relevantes Bit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Arbitration Bit muss an der Stelle mit dem Bit im Code identisch sein !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bahnadressen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PC-Einheit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bahn:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TQ4700 zum PC:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PC zu TQ4700:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WQ4700 zum PC:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PC zu WQ4700:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standardadressen der gewählten PC-Einheit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maschinenadressen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maschine zum PC:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PC zur Maschine:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standardadressen der Maschine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Befehlsliste bearbeiten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bezeichnung:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daten:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datenbyte 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datenbyte 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datenbyte 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datenbyte 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datenbyte 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datenbyte 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datenbyte 7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datenbyte 8</source>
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
    <message>
        <source>Sprache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sprache:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sprache der Fenster und Meldungen; automatisch: wie der Desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>automatisch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die gewählte Sprache gilt ab dem nächsten Start von Tavrin.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TWerte</name>
    <message>
        <source>Versionen</source>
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
        <source>Löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eintrag übernehmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tabelle schließen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
