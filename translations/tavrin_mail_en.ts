<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>AddressBookModel</name>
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
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Mailadresse</source>
        <translation>Email address</translation>
    </message>
    <message>
        <source>Betreff</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>Mailtext</source>
        <translation>Mail text</translation>
    </message>
</context>
<context>
    <name>MailForm</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>eMail Absender</source>
        <translation>Sender email</translation>
    </message>
    <message>
        <source>eMail Adrtesse</source>
        <translation>Recipient email</translation>
    </message>
    <message>
        <source>eMail CC</source>
        <translation>Email Cc</translation>
    </message>
    <message>
        <source>eMail BCC</source>
        <translation>Email Bcc</translation>
    </message>
    <message>
        <source>Betreff</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>Anhang</source>
        <translation>Attachment</translation>
    </message>
    <message>
        <source>eMail Text</source>
        <translation>Email text</translation>
    </message>
</context>
<context>
    <name>MailReport</name>
    <message>
        <source>Das Druckformular fehlt:</source>
        <translation>The print form is missing:</translation>
    </message>
    <message>
        <source>Das Druckformular kann nicht gelesen werden:</source>
        <translation>The print form cannot be read:</translation>
    </message>
    <message>
        <source>Das Druckformular ist beschädigt:</source>
        <translation>The print form is damaged:</translation>
    </message>
    <message>
        <source>Das Druckformular neu anlegen ?</source>
        <translation>Create a new print form?</translation>
    </message>
    <message>
        <source>Formular eMail</source>
        <translation>Email Form</translation>
    </message>
    <message>
        <source>drucke eMail</source>
        <translation>Print Email</translation>
    </message>
    <message>
        <source>Das Druckformular kann nicht gespeichert werden:</source>
        <translation>The print form cannot be saved:</translation>
    </message>
    <message>
        <source>Drucken nicht möglich:</source>
        <translation>Cannot print:</translation>
    </message>
</context>
<context>
    <name>MailSending</name>
    <message>
        <source>Ungültige eMail-Adresse: %1</source>
        <translation>Invalid email address: %1</translation>
    </message>
    <message>
        <source>Kein Mailserver eingetragen.</source>
        <translation>No mail server entered.</translation>
    </message>
    <message>
        <source>Das Bild %1 kann nicht gelesen werden.</source>
        <translation>The image %1 cannot be read.</translation>
    </message>
    <message>
        <source>Der Anhang %1 kann nicht gelesen werden.</source>
        <translation>The attachment %1 cannot be read.</translation>
    </message>
</context>
<context>
    <name>SmtpClient</name>
    <message>
        <source>Mailserver oder Port ist ungültig.</source>
        <translation>The mail server or port is invalid.</translation>
    </message>
    <message>
        <source>Keine Empfänger angegeben.</source>
        <translation>No recipients given.</translation>
    </message>
    <message>
        <source>Mailversand nicht möglich: %1.</source>
        <translation>Mail cannot be sent: %1.</translation>
    </message>
</context>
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
    <message>
        <source>&amp;Neu</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Än&amp;dern</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Löschen</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Alle&amp;s löschen</source>
        <translation>Delete &amp;all</translation>
    </message>
    <message>
        <source>&amp;Ausschneiden</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Kopieren</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Einfügen</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Das Adressbuch kann nicht gelesen werden:</source>
        <translation>The address book cannot be read:</translation>
    </message>
    <message>
        <source>unsortiert</source>
        <translation>unsorted</translation>
    </message>
    <message>
        <source>aufsteigend sortiert nach %1</source>
        <translation>sorted ascending by %1</translation>
    </message>
    <message>
        <source>absteigend sortiert nach %1</source>
        <translation>sorted descending by %1</translation>
    </message>
    <message>
        <source>Das Adressbuch kann nicht gespeichert werden:</source>
        <translation>The address book cannot be saved:</translation>
    </message>
    <message>
        <source>Mailtext</source>
        <translation>Mail text</translation>
    </message>
    <message>
        <source>RVF-Text (*.rvf)|*.rvf|Mailtext (*.rtf)|*.rtf</source>
        <translation>RVF text (*.rvf)|*.rvf|Mail text (*.rtf)|*.rtf</translation>
    </message>
    <message>
        <source>Der Pfad darf kein &quot;;&quot; enthalten:</source>
        <translation>The path must not contain &quot;;&quot;:</translation>
    </message>
    <message>
        <source>Name %1 wirklich löschen ?</source>
        <translation>Really delete %1?</translation>
    </message>
    <message>
        <source>ausgewählte Datensätze wirklich löschen ?</source>
        <translation>Really delete the selected records?</translation>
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
    <message>
        <source>Fehler bei der Übertragung !</source>
        <translation>Transfer failed!</translation>
    </message>
    <message>
        <source>Alles korrekt übertragen !</source>
        <translation>Everything was transferred correctly!</translation>
    </message>
    <message>
        <source>Anhang</source>
        <translation>Attachment</translation>
    </message>
    <message>
        <source>alle Dateien (*.*)|*.*</source>
        <translation>All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>&amp;Löschen</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Eintrag ´%1´ löschen ?</source>
        <translation>Delete the entry ‘%1’?</translation>
    </message>
    <message>
        <source>Bilder (*.png;*.jpg;*.jpeg;*.bmp;*.gif)|*.png;*.jpg;*.jpeg;*.bmp;*.gif</source>
        <translation>Images (*.png;*.jpg;*.jpeg;*.bmp;*.gif)|*.png;*.jpg;*.jpeg;*.bmp;*.gif</translation>
    </message>
    <message>
        <source>Das Bild kann nicht gelesen werden:</source>
        <translation>The image cannot be read:</translation>
    </message>
    <message>
        <source>Der Mailtext kann nicht gelesen werden:</source>
        <translation>The mail text cannot be read:</translation>
    </message>
    <message>
        <source>Der Mailtext hat ein unbekanntes Format:</source>
        <translation>The mail text has an unknown format:</translation>
    </message>
    <message>
        <source>Der Mailtext ist kein RTF-Text:</source>
        <translation>The mail text is not RTF:</translation>
    </message>
    <message>
        <source>RVF-Text (*.rvf)|*.rvf|Mailtext (*.rtf)|*.rtf|HTML (*.htm;*.html)|*.htm;*.html|Text (*.txt)|*.txt</source>
        <translation>RVF text (*.rvf)|*.rvf|Mail text (*.rtf)|*.rtf|HTML (*.htm;*.html)|*.htm;*.html|Text (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>RVF-Text (*.rvf)|*.rvf|HTML (*.htm;*.html)|*.htm;*.html|Text (*.txt)|*.txt</source>
        <translation>RVF text (*.rvf)|*.rvf|HTML (*.htm;*.html)|*.htm;*.html|Text (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>Die Datei kann nicht gespeichert werden:</source>
        <translation>The file cannot be saved:</translation>
    </message>
    <message>
        <source>Bitte tragen Sie Ihre email-Adresse ein !</source>
        <translation>Please enter your email address!</translation>
    </message>
    <message>
        <source>Bitte tragen Sie eine email-Adresse ein !</source>
        <translation>Please enter an email address!</translation>
    </message>
    <message>
        <source>Kennwort</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Kennwort für %1 am Mailserver %2:</source>
        <translation>Password for %1 on mail server %2:</translation>
    </message>
    <message>
        <source>Ohne Kennwort wurde nichts gesendet.</source>
        <translation>Nothing was sent without a password.</translation>
    </message>
    <message>
        <source>Fehler beim Senden.</source>
        <translation>Error while sending.</translation>
    </message>
    <message>
        <source>Verbindung zu %1 wird hergestellt ...</source>
        <translation>Connecting to %1 ...</translation>
    </message>
    <message>
        <source>Bitte warten, Nachricht wird versendet !</source>
        <translation>Please wait, sending the message!</translation>
    </message>
    <message>
        <source>eMail wurde gesendet !</source>
        <translation>Email sent!</translation>
    </message>
    <message>
        <source>eMail konnte nicht gesendet werden !</source>
        <translation>The email could not be sent!</translation>
    </message>
    <message>
        <source>Kein Mailprogramm hat die eMail übernommen.</source>
        <translation>No mail program took the email.</translation>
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
