<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>BackupFileTexts</name>
    <message>
        <source>(leer)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>keine Sicherung von Tavrin (kein UTF-8-Text)</source>
        <translation>not a Tavrin backup (not UTF-8 text)</translation>
    </message>
    <message>
        <source>Zeile %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>&quot;]&quot; fehlt</source>
        <translation>&quot;]&quot; is missing</translation>
    </message>
    <message>
        <source>[%1] steht doppelt</source>
        <translation>[%1] appears twice</translation>
    </message>
    <message>
        <source>[Sicherung] muss am Anfang stehen</source>
        <translation>[Sicherung] must come first</translation>
    </message>
    <message>
        <source>keine Sicherung von Tavrin: [Sicherung] fehlt am Anfang</source>
        <translation>not a Tavrin backup: [Sicherung] is missing at the start</translation>
    </message>
    <message>
        <source>unbekannte Steuerung [%1]</source>
        <translation>unknown controller [%1]</translation>
    </message>
    <message>
        <source>[%1] steht nicht unter [%2]</source>
        <translation>[%1] is not below [%2]</translation>
    </message>
    <message>
        <source>[%1]: %2 hat nicht geantwortet, hat also keine Werte</source>
        <translation>[%1]: %2 did not answer, so it has no values</translation>
    </message>
    <message>
        <source>unbekannter Abschnitt [%1]</source>
        <translation>unknown section [%1]</translation>
    </message>
    <message>
        <source>erwartet wird Schlüssel=Wert</source>
        <translation>key=value expected</translation>
    </message>
    <message>
        <source>%1 steht doppelt</source>
        <translation>%1 appears twice</translation>
    </message>
    <message>
        <source>Format=%1 ist keine Formatnummer</source>
        <translation>Format=%1 is not a format number</translation>
    </message>
    <message>
        <source>Format %1 ist neuer als dieses Programm (liest Format %2)</source>
        <translation>format %1 is newer than this program (it reads format %2)</translation>
    </message>
    <message>
        <source>Datum=%1: erwartet wird TT.MM.JJJJ hh:mm:ss</source>
        <translation>Datum=%1: DD.MM.YYYY hh:mm:ss expected</translation>
    </message>
    <message>
        <source>PcEinheit=%1: erlaubt sind 1 bis 4</source>
        <translation>PcEinheit=%1: 1 to 4 are allowed</translation>
    </message>
    <message>
        <source>unbekannter Schlüssel %1 in [Sicherung]</source>
        <translation>unknown key %1 in [Sicherung]</translation>
    </message>
    <message>
        <source>unbekannte Steuerungsart &quot;%1&quot;</source>
        <translation>unknown controller kind &quot;%1&quot;</translation>
    </message>
    <message>
        <source>ArtErkannt=%1: erlaubt sind &quot;ja&quot; und &quot;nein&quot;</source>
        <translation>ArtErkannt=%1: &quot;ja&quot; and &quot;nein&quot; are allowed</translation>
    </message>
    <message>
        <source>Antwort=%1: erlaubt sind &quot;ja&quot; und &quot;nein&quot;</source>
        <translation>Antwort=%1: &quot;ja&quot; and &quot;nein&quot; are allowed</translation>
    </message>
    <message>
        <source>unbekannter Schlüssel %1 in [%2]</source>
        <translation>unknown key %1 in [%2]</translation>
    </message>
    <message>
        <source>die Uhr steht in [%1], nicht unter den Werten</source>
        <translation>the clock belongs in [%1], not among the values</translation>
    </message>
    <message>
        <source>keine Sicherung von Tavrin: Format fehlt in [Sicherung]</source>
        <translation>not a Tavrin backup: Format is missing in [Sicherung]</translation>
    </message>
    <message>
        <source>fehlt in der Anlage (nur in der Sicherung)</source>
        <translation>missing from the installation (only in the backup)</translation>
    </message>
    <message>
        <source>antwortet nicht (in der Sicherung hat sie geantwortet)</source>
        <translation>does not answer (it answered in the backup)</translation>
    </message>
    <message>
        <source>antwortet jetzt (in der Sicherung ohne Antwort)</source>
        <translation>answers now (no answer in the backup)</translation>
    </message>
    <message>
        <source>Art %1 → %2</source>
        <translation>kind %1 → %2</translation>
    </message>
    <message>
        <source>Version %1 → %2</source>
        <translation>version %1 → %2</translation>
    </message>
    <message>
        <source>%1 %2 → (fehlt)</source>
        <translation>%1 %2 → (missing)</translation>
    </message>
    <message>
        <source>%1 %2 → %3</source>
        <translation>%1 %2 → %3</translation>
    </message>
    <message>
        <source>%1 (fehlt) → %2</source>
        <translation>%1 (missing) → %2</translation>
    </message>
    <message>
        <source>fehlt in der Sicherung</source>
        <translation>missing from the backup</translation>
    </message>
</context>
<context>
    <name>InstallationBackup</name>
    <message>
        <source>in den Einstellungen hat sie keine Kennungen, nichts gesendet</source>
        <translation>it has no identifiers in the settings, nothing sent</translation>
    </message>
    <message>
        <source>in der Sicherung ohne Antwort, nichts gesendet</source>
        <translation>no answer in the backup, nothing sent</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht lesen: %2</source>
        <translation>%1 cannot be read: %2</translation>
    </message>
    <message>
        <source>%1 ist keine Sicherung von Tavrin (zu groß)</source>
        <translation>%1 is not a Tavrin backup (too large)</translation>
    </message>
</context>
<context>
    <name>InstallationRun</name>
    <message>
        <source>(leer)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>offen</source>
        <translation>pending</translation>
    </message>
    <message>
        <source>gelesen</source>
        <translation>read</translation>
    </message>
    <message>
        <source>keine Antwort</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>abgelehnt</source>
        <translation>refused</translation>
    </message>
    <message>
        <source>Probelauf</source>
        <translation>dry run</translation>
    </message>
    <message>
        <source>übersprungen</source>
        <translation>skipped</translation>
    </message>
    <message>
        <source>abgebrochen</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>Maschine</source>
        <translation>Pinsetter</translation>
    </message>
    <message>
        <source>Einheit %1</source>
        <translation>Unit %1</translation>
    </message>
    <message>
        <source>Bahn %1 Tableau</source>
        <translation>Lane %1 scoreboard</translation>
    </message>
    <message>
        <source>Bahn %1 Maschine</source>
        <translation>Lane %1 pinsetter</translation>
    </message>
    <message>
        <source>Fehler beim Senden</source>
        <translation>Send error</translation>
    </message>
    <message>
        <source>der CAN-Adapter nimmt keine Nachrichten an (%1)</source>
        <translation>the CAN adapter takes no messages (%1)</translation>
    </message>
    <message>
        <source>nichts gesendet</source>
        <translation>nothing sent</translation>
    </message>
    <message>
        <source>%1, nichts gesendet</source>
        <translation>%1, nothing sent</translation>
    </message>
    <message>
        <source>nicht programmiert: %1</source>
        <translation>not programmed: %1</translation>
    </message>
    <message>
        <source>für %1 kennt Tavrin keine Programmierfolge, nichts gesendet</source>
        <translation>Tavrin has no programming sequence for %1, nothing sent</translation>
    </message>
    <message>
        <source>%1 Nachrichten würden gesendet; %2</source>
        <translation>%1 messages would be sent; %2</translation>
    </message>
    <message>
        <source>%1 Nachrichten gesendet; %2</source>
        <translation>%1 messages sent; %2</translation>
    </message>
    <message>
        <source>; gesichert als %1, jetzt %2</source>
        <translation>; backed up as %1, now %2</translation>
    </message>
    <message>
        <source>; beim Zurücklesen keine Antwort</source>
        <translation>; no answer on reading back</translation>
    </message>
    <message>
        <source>%1 (gesendet %2, gelesen %3)</source>
        <translation>%1 (sent %2, read %3)</translation>
    </message>
    <message>
        <source>; zurückgelesen, stimmt</source>
        <translation>; read back, matches</translation>
    </message>
    <message>
        <source>; nicht übernommen: %1</source>
        <translation>; not taken: %1</translation>
    </message>
    <message>
        <source>%1 von %2 fertig (%3)</source>
        <translation>%1 of %2 done (%3)</translation>
    </message>
</context>
<context>
    <name>TAnlageSicherung</name>
    <message>
        <source>Anlage sichern</source>
        <translation>Back up installation</translation>
    </message>
    <message>
        <source>&amp;Steuerungen zum Wiederherstellen:</source>
        <translation>&amp;Controllers to restore:</translation>
    </message>
    <message>
        <source>Die angehakten Steuerungen bekommen die gesicherten Werte zurück</source>
        <translation>The ticked controllers get their saved values back</translation>
    </message>
    <message>
        <source>Steuerungen zum Wiederherstellen</source>
        <translation>Controllers to restore</translation>
    </message>
    <message>
        <source>&amp;Fortschritt:</source>
        <translation>&amp;Progress:</translation>
    </message>
    <message>
        <source>%v von %m Steuerungen</source>
        <translation>%v of %m controllers</translation>
    </message>
    <message>
        <source>Fortschritt über die Steuerungen</source>
        <translation>Progress over the controllers</translation>
    </message>
    <message>
        <source>&amp;Ergebnis:</source>
        <translation>R&amp;esult:</translation>
    </message>
    <message>
        <source>Ergebnis je Steuerung</source>
        <translation>Result per controller</translation>
    </message>
    <message>
        <source>Steuerung</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>Antwort</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Ergebnis</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>&amp;Wiederherstellen…</source>
        <translation>&amp;Restore…</translation>
    </message>
    <message>
        <source>Die gesicherten Werte in die angehakten Steuerungen programmieren</source>
        <translation>Program the saved values into the ticked controllers</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Keine weitere Steuerung beginnen</source>
        <translation>Start no further controller</translation>
    </message>
    <message>
        <source>S&amp;chließen</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>Anlagensicherung (*.anlage);;Alle Dateien (*)</source>
        <translation>Installation backup (*.anlage);;All files (*)</translation>
    </message>
    <message>
        <source>Anlage vergleichen</source>
        <translation>Compare installation</translation>
    </message>
    <message>
        <source>Anlage wiederherstellen</source>
        <translation>Restore installation</translation>
    </message>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nein</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Die Anlage wird gerade gelesen.</source>
        <translation>The installation is being read.</translation>
    </message>
    <message>
        <source>Bitte warten, bis das fertig ist.</source>
        <translation>Please wait until that has finished.</translation>
    </message>
    <message>
        <source>Die Sicherung lässt sich nicht lesen.</source>
        <translation>The backup cannot be read.</translation>
    </message>
    <message>
        <source>Sicherung: %1</source>
        <translation>Backup: %1</translation>
    </message>
    <message>
        <source>Sicherung vom %1: %2</source>
        <translation>Backup of %1: %2</translation>
    </message>
    <message>
        <source>%1 (in der Sicherung ohne Antwort)</source>
        <translation>%1 (no answer in the backup)</translation>
    </message>
    <message>
        <source>Steuerungen wählen, dann &quot;Wiederherstellen&quot;.</source>
        <translation>Choose the controllers, then &quot;Restore&quot;.</translation>
    </message>
    <message>
        <source>Die Anlage wird gerade gelesen; bitte warten, bis das fertig ist.</source>
        <translation>The installation is being read; please wait until that has finished.</translation>
    </message>
    <message>
        <source>Die Steuerungen werden gelesen …</source>
        <translation>Reading the controllers …</translation>
    </message>
    <message>
        <source>Keine Steuerung angehakt.</source>
        <translation>No controller ticked.</translation>
    </message>
    <message numerus="yes">
        <source>Die gesicherten Werte in %n Steuerung(en) programmieren ?</source>
        <translation>
            <numerusform>Program the saved values into %n controller?</numerusform>
            <numerusform>Program the saved values into %n controllers?</numerusform>
        </translation>
    </message>
    <message>
        <source>Sicherung vom %1; die Uhren der Steuerungen bleiben, wie sie sind.</source>
        <translation>Backup of %1; the controllers&apos; clocks are left as they are.</translation>
    </message>
    <message>
        <source>Wird abgebrochen …</source>
        <translation>Cancelling …</translation>
    </message>
    <message>
        <source>%1 …</source>
        <translation>%1 …</translation>
    </message>
    <message>
        <source>%1%2, Version %3</source>
        <translation>%1%2, version %3</translation>
    </message>
    <message>
        <source> (angenommen)</source>
        <translation> (assumed)</translation>
    </message>
    <message>
        <source>keine Antwort</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>keine Unterschiede</source>
        <translation>no differences</translation>
    </message>
    <message>
        <source>fehlt in der Anlage (nur in der Sicherung)</source>
        <translation>missing from the installation (only in the backup)</translation>
    </message>
    <message>
        <source>Abgebrochen, nichts gespeichert.</source>
        <translation>Cancelled, nothing saved.</translation>
    </message>
    <message>
        <source>Abgebrochen.</source>
        <translation>Cancelled.</translation>
    </message>
    <message>
        <source>%1 von %2 Steuerungen gesichert.</source>
        <translation>%1 of %2 controllers backed up.</translation>
    </message>
    <message>
        <source>Keine Unterschiede zur Sicherung.</source>
        <translation>No differences from the backup.</translation>
    </message>
    <message numerus="yes">
        <source>%n Unterschied(e) zur Sicherung.</source>
        <translation>
            <numerusform>%n difference from the backup.</numerusform>
            <numerusform>%n differences from the backup.</numerusform>
        </translation>
    </message>
</context>
</TS>
