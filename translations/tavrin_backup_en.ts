<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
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
