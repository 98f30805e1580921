<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>InstallOutcome</name>
    <message>
        <source>Programmteile nicht installiert !</source>
        <translation>Program files not installed!</translation>
    </message>
    <message>
        <source>Update.inf nicht gefunden</source>
        <translation>Update.inf not found</translation>
    </message>
    <message>
        <source>Update.inf nennt kein Programm</source>
        <translation>Update.inf names no program</translation>
    </message>
    <message>
        <source>Keine Installation !</source>
        <translation>No installation!</translation>
    </message>
    <message>
        <source>Programm nicht gefunden: %1</source>
        <translation>Program not found: %1</translation>
    </message>
    <message>
        <source>Unzulässiger Pfad in Update.inf: %1=%2</source>
        <translation>Path not allowed in Update.inf: %1=%2</translation>
    </message>
    <message>
        <source>Im Update fehlt: %1</source>
        <translation>Missing in the update: %1</translation>
    </message>
    <message>
        <source>Kein Papierkorb verfügbar, endgültig gelöscht: %1</source>
        <translation>No trash available, deleted for good: %1</translation>
    </message>
    <message>
        <source>Löschen fehlgeschlagen: %1</source>
        <translation>Delete failed: %1</translation>
    </message>
    <message>
        <source>Unzulässiger Pfad, nicht kopiert: %1</source>
        <translation>Path not allowed, not copied: %1</translation>
    </message>
    <message>
        <source>Kopieren fehlgeschlagen: %1</source>
        <translation>Copy failed: %1</translation>
    </message>
    <message>
        <source>Programmteile nicht vollständig installiert !</source>
        <translation>Program files not completely installed!</translation>
    </message>
    <message>
        <source>Die neue Version konnte nicht eingetragen werden.</source>
        <translation>The new version could not be recorded.</translation>
    </message>
    <message>
        <source>Programmteile korrekt installiert !</source>
        <translation>Program files installed successfully!</translation>
    </message>
</context>
<context>
    <name>UpdateControl</name>
    <message>
        <source>Update.inf hat mehr als %1 Zeilen</source>
        <translation>Update.inf has more than %1 lines</translation>
    </message>
    <message>
        <source>Zeile %1 von Update.inf ist länger als %2 Zeichen</source>
        <translation>Line %1 of Update.inf is longer than %2 characters</translation>
    </message>
    <message>
        <source>Versionstext länger als %1 Zeichen</source>
        <translation>Version text longer than %1 characters</translation>
    </message>
    <message>
        <source>Eintrag %1: erlaubt sind die Nummern 1 bis %2</source>
        <translation>Entry %1: numbers 1 to %2 are allowed</translation>
    </message>
</context>
<context>
    <name>updater::TBeenden</name>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Programmteile korrekt installiert !</source>
        <translation>Program files installed successfully!</translation>
    </message>
    <message>
        <source>&amp;Schließen</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>updater::TEingabe</name>
    <message>
        <source>Programm nicht gefunden !</source>
        <translation>Program Not Found!</translation>
    </message>
    <message>
        <source>Bitte geben Sie den Programmpfad an:</source>
        <translation>Please enter the program path:</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>updater::TMain</name>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>bitte warten bis Programm geladen sind</source>
        <translation>Please wait until the program files are loaded</translation>
    </message>
    <message>
        <source>Programmteile laden</source>
        <translation>Loading program files</translation>
    </message>
    <message>
        <source>Änderungen speichern</source>
        <translation>Save changes</translation>
    </message>
    <message>
        <source>&amp;Installieren</source>
        <translation>&amp;Install</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>und %1 weitere</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>Neuere Version bereits installiert !</source>
        <translation>A newer version is already installed!</translation>
    </message>
    <message>
        <source>Trotzdem installieren ?</source>
        <translation>Install anyway?</translation>
    </message>
</context>
</TS>
