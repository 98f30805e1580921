<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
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
</context>
</TS>
