<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>TEmailAdressen</name>
    <message>
        <source>eMail Adressen</source>
        <translation>Email Addresses</translation>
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
        <source>Übernehmen</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Adress&amp;name:</source>
        <translation>Address &amp;name:</translation>
    </message>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <source>Datensatz suchen</source>
        <translation>Find record</translation>
    </message>
    <message>
        <source>&amp;Mailadresse:</source>
        <translation>&amp;Email address:</translation>
    </message>
    <message>
        <source>Be&amp;treff:</source>
        <translation>&amp;Subject:</translation>
    </message>
    <message>
        <source>Mail&amp;text:</source>
        <translation>Mail &amp;text:</translation>
    </message>
    <message>
        <source>Mailtext suchen</source>
        <translation>Browse for mail text</translation>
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
    <name>TEmailSenden</name>
    <message>
        <source>eMail</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>Absen&amp;der:</source>
        <translation>&amp;From:</translation>
    </message>
    <message>
        <source>&amp;Adresse:</source>
        <translation>&amp;To:</translation>
    </message>
    <message>
        <source>eMail Adresse </source>
        <translation>Email address </translation>
    </message>
    <message>
        <source>▾</source>
        <translation>▾</translation>
    </message>
    <message>
        <source>Adressbuch</source>
        <translation>Address book</translation>
    </message>
    <message>
        <source>Adressbuch für Adresse</source>
        <translation>Address book for To</translation>
    </message>
    <message>
        <source>&amp;CC:</source>
        <translation>&amp;Cc:</translation>
    </message>
    <message>
        <source>eMail Adressliste</source>
        <translation>Email address list</translation>
    </message>
    <message>
        <source>Adressbuch für CC</source>
        <translation>Address book for Cc</translation>
    </message>
    <message>
        <source>&amp;BCC:</source>
        <translation>&amp;Bcc:</translation>
    </message>
    <message>
        <source>Adressbuch für BCC</source>
        <translation>Address book for Bcc</translation>
    </message>
    <message>
        <source>Be&amp;treff:</source>
        <translation>Subj&amp;ect:</translation>
    </message>
    <message>
        <source>A&amp;nhang:</source>
        <translation>&amp;Attachment:</translation>
    </message>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <source>Datei suchen</source>
        <translation>Browse for file</translation>
    </message>
    <message>
        <source>Anhangliste mit Vorschau</source>
        <translation>Attachment list with preview</translation>
    </message>
    <message>
        <source>Anhangliste</source>
        <translation>Attachment list</translation>
    </message>
    <message>
        <source>Schriftart</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Schriftgröße</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Schriftfarbe</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>Hinterlegung</source>
        <translation>Highlight</translation>
    </message>
    <message>
        <source>Hintergrundfarbe des Textes</source>
        <translation>Background colour of the text</translation>
    </message>
    <message>
        <source>Absatz</source>
        <translation>Paragraph</translation>
    </message>
    <message>
        <source>Farbe des Absatzes</source>
        <translation>Paragraph colour</translation>
    </message>
    <message>
        <source>F</source>
        <translation>B</translation>
    </message>
    <message>
        <source>fette Schrift</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>K</source>
        <translation>I</translation>
    </message>
    <message>
        <source>kursive Schrift</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>unterstrichener Text</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>→</source>
        <translation>→</translation>
    </message>
    <message>
        <source>Einzug vergrößern</source>
        <translation>Increase indent</translation>
    </message>
    <message>
        <source>←</source>
        <translation>←</translation>
    </message>
    <message>
        <source>Einzug verkleinern</source>
        <translation>Decrease indent</translation>
    </message>
    <message>
        <source>Einfügen</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Bild</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Bild einfügen</source>
        <translation>Insert image</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Speichern unter</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Formular</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Seite einrichten</source>
        <translation>Page setup</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>eMail Drucken</source>
        <translation>Print email</translation>
    </message>
    <message>
        <source>eMail Text</source>
        <translation>Email text</translation>
    </message>
    <message>
        <source>Mailer</source>
        <translation>Sending</translation>
    </message>
    <message>
        <source> direkt versenden</source>
        <translation> Send directly</translation>
    </message>
    <message>
        <source> Standardmailer</source>
        <translation> Default mail program</translation>
    </message>
    <message>
        <source>&amp;Senden</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>Cance&amp;l</translation>
    </message>
</context>
<context>
    <name>TFormularDesigner</name>
    <message>
        <source>Formular eMail</source>
        <translation>Email Form</translation>
    </message>
    <message>
        <source>F</source>
        <translation>B</translation>
    </message>
    <message>
        <source>fette Schrift</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>K</source>
        <translation>I</translation>
    </message>
    <message>
        <source>kursive Schrift</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>unterstrichener Text</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>&amp;Seite (Variablen in {{ }}):</source>
        <translation>&amp;Page (variables in {{ }}):</translation>
    </message>
    <message>
        <source>Seite</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>&amp;Variablen:</source>
        <translation>&amp;Variables:</translation>
    </message>
    <message>
        <source>Doppelklick fügt die Variable ein</source>
        <translation>Double-click inserts the variable</translation>
    </message>
    <message>
        <source>Variable &amp;einfügen</source>
        <translation>&amp;Insert variable</translation>
    </message>
    <message>
        <source>Rand &amp;links (mm):</source>
        <translation>&amp;Left margin (mm):</translation>
    </message>
    <message>
        <source>Rand &amp;oben (mm):</source>
        <translation>&amp;Top margin (mm):</translation>
    </message>
    <message>
        <source>Rand &amp;rechts (mm):</source>
        <translation>&amp;Right margin (mm):</translation>
    </message>
    <message>
        <source>Rand &amp;unten (mm):</source>
        <translation>&amp;Bottom margin (mm):</translation>
    </message>
    <message>
        <source>&amp;Querformat</source>
        <translation>La&amp;ndscape</translation>
    </message>
    <message>
        <source>&amp;Vorschau</source>
        <translation>Previe&amp;w</translation>
    </message>
    <message>
        <source>&amp;Speichern</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
</TS>
