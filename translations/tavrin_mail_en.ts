<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>TEmailAdressen</name>
    <message>
        <source>eMail Adressen</source>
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
        <source>Übernehmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adress&amp;name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datensatz suchen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Mailadresse:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Be&amp;treff:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mail&amp;text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mailtext suchen</source>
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
    <name>TEmailSenden</name>
    <message>
        <source>eMail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absen&amp;der:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Adresse:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eMail Adresse </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>▾</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adressbuch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adressbuch für Adresse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;CC:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eMail Adressliste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adressbuch für CC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;BCC:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adressbuch für BCC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Be&amp;treff:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;nhang:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei suchen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anhangliste mit Vorschau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anhangliste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schriftart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schriftgröße</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schriftfarbe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hinterlegung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hintergrundfarbe des Textes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absatz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbe des Absatzes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fette Schrift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kursive Schrift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unterstrichener Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>→</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einzug vergrößern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>←</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einzug verkleinern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einfügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bild</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bild einfügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichern unter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formular</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seite einrichten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eMail Drucken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eMail Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mailer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> direkt versenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Standardmailer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Senden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormularDesigner</name>
    <message>
        <source>Formular eMail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fette Schrift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kursive Schrift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unterstrichener Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Seite (Variablen in {{ }}):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Variablen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doppelklick fügt die Variable ein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variable &amp;einfügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rand &amp;links (mm):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rand &amp;oben (mm):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rand &amp;rechts (mm):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rand &amp;unten (mm):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Querformat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Vorschau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
