<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>CommandLibrary</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Bezeichnung</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
</context>
<context>
    <name>FileErrorText</name>
    <message>
        <source>Die Datei %1 konnte nicht gelesen werden.</source>
        <translation>The file %1 could not be read.</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden (Datenträger voll?).</source>
        <translation>The file %1 could not be written (disk full?).</translation>
    </message>
    <message>
        <source>Die Datei %1 kann nicht geöffnet werden (Zugriff verweigert oder Ordner fehlt).</source>
        <translation>The file %1 cannot be opened (access denied or folder missing).</translation>
    </message>
    <message>
        <source>Die Datei %1 wurde nicht gefunden.</source>
        <translation>The file %1 was not found.</translation>
    </message>
    <message>
        <source>Zugriff auf die Datei %1 verweigert.</source>
        <translation>Access to the file %1 was denied.</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht ersetzt werden.</source>
        <translation>The file %1 could not be replaced.</translation>
    </message>
    <message>
        <source>Fehler beim Zugriff auf die Datei %1.</source>
        <translation>Error accessing the file %1.</translation>
    </message>
</context>
<context>
    <name>LogTable</name>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Byte</source>
        <translation>Byte</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Bahn</source>
        <translation>Lane</translation>
    </message>
    <message>
        <source>Bezeichnung</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>PanelCan</name>
    <message>
        <source>Bahnadresse einstellen</source>
        <translation>Set the lane address</translation>
    </message>
    <message>
        <source>Bahn%1</source>
        <translation>Lane %1</translation>
    </message>
    <message>
        <source>Senden:</source>
        <translation>Send:</translation>
    </message>
    <message>
        <source>Be&amp;fehl:</source>
        <translation>&amp;Command:</translation>
    </message>
    <message>
        <source>Befehl zum Senden auswählen</source>
        <translation>Choose the command to send</translation>
    </message>
    <message>
        <source>Befehlsliste bearbeiten</source>
        <translation>Edit the command list</translation>
    </message>
    <message>
        <source>A&amp;dresse:</source>
        <translation>A&amp;ddress:</translation>
    </message>
    <message>
        <source>Adresse als Hexcode</source>
        <translation>Address in hex</translation>
    </message>
    <message>
        <source>Da&amp;ten:</source>
        <translation>D&amp;ata:</translation>
    </message>
    <message>
        <source>Datenbyte %1</source>
        <translation>Data byte %1</translation>
    </message>
    <message>
        <source>Byte hexadezimal</source>
        <translation>Byte in hex</translation>
    </message>
    <message>
        <source>Be&amp;zeichnung:</source>
        <translation>Descr&amp;iption:</translation>
    </message>
    <message>
        <source>Bezeichnung des Sendebefehls</source>
        <translation>Description of the command sent</translation>
    </message>
    <message>
        <source>&amp;Senden</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Daten senden</source>
        <translation>Send the data</translation>
    </message>
    <message>
        <source>&amp;Löschen</source>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <source>Protokoll löschen</source>
        <translation>Clear the log</translation>
    </message>
    <message>
        <source>Empfangen:</source>
        <translation>Receive:</translation>
    </message>
    <message>
        <source>Nicht gesendet: keine Adresse.</source>
        <translation>Not sent: no address.</translation>
    </message>
    <message>
        <source>Nicht gesendet: kein Datenbyte.</source>
        <translation>Not sent: no data byte.</translation>
    </message>
    <message>
        <source>Nicht gesendet</source>
        <translation>Not sent</translation>
    </message>
    <message>
        <source>Ausgewählte Zeilen löschen ?</source>
        <translation>Delete the selected rows?</translation>
    </message>
    <message>
        <source>Wirklich alles löschen ?</source>
        <translation>Really delete everything?</translation>
    </message>
    <message>
        <source>Liste exportieren</source>
        <translation>Export the list</translation>
    </message>
    <message>
        <source>Export nicht möglich</source>
        <translation>Export not possible</translation>
    </message>
</context>
<context>
    <name>SendBlock</name>
    <message>
        <source>Die Adresse %1 ist zu groß: der CAN-Bus kennt Adressen von 0 bis %2.</source>
        <translation>Address %1 is too large: the CAN bus takes addresses from 0 to %2.</translation>
    </message>
    <message>
        <source>Die Adresse %1 ist zu groß: der CAN-Bus kennt Adressen von 0 bis %2 (11 Bit).</source>
        <translation>Address %1 is too large: the CAN bus takes addresses from 0 to %2 (11 bits).</translation>
    </message>
</context>
<context>
    <name>Spreadsheet</name>
    <message>
        <source>Exceltabellen (*.xls)|*.xls|Excel-Arbeitsmappen (*.xlsx)|*.xlsx</source>
        <translation>Excel 97-2003 workbooks (*.xls)|*.xls|Excel workbooks (*.xlsx)|*.xlsx</translation>
    </message>
    <message>
        <source>Speichern als Excel-Arbeitsmappe (.xlsx)</source>
        <translation>Saving as an Excel workbook (.xlsx)</translation>
    </message>
    <message>
        <source>Die Datei ist keine lesbare Excel-Arbeitsmappe.</source>
        <translation>The file is not a readable Excel workbook.</translation>
    </message>
    <message>
        <source>Die Arbeitsmappe hat ein nicht unterstütztes Format (nur Excel 97 bis 2003).</source>
        <translation>The workbook has an unsupported format (only Excel 97 to 2003).</translation>
    </message>
    <message>
        <source>%1 nicht möglich: %2.</source>
        <translation>%1 is not possible: %2.</translation>
    </message>
    <message>
        <source>Lesen der Excel-Arbeitsmappe (.xlsx)</source>
        <translation>Reading the Excel workbook (.xlsx)</translation>
    </message>
</context>
<context>
    <name>TBefehle</name>
    <message>
        <source>Befehle</source>
        <translation>Commands</translation>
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
        <source>Importieren</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Werte importieren</source>
        <translation>Import values</translation>
    </message>
    <message>
        <source>Exportieren</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Werte exportieren</source>
        <translation>Export values</translation>
    </message>
    <message>
        <source>Befehlsliste</source>
        <translation>Command list</translation>
    </message>
    <message>
        <source>&amp;Übernehmen</source>
        <translation>&amp;Use</translation>
    </message>
    <message>
        <source>Eintrag übernehmen</source>
        <translation>Use the entry</translation>
    </message>
    <message>
        <source>&amp;Schließen</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>Tabelle schließen</source>
        <translation>Close the table</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>Kurzname des Befehls</source>
        <translation>Short name of the command</translation>
    </message>
    <message>
        <source>&amp;Bezeichnung:</source>
        <translation>&amp;Description:</translation>
    </message>
    <message>
        <source>Bezeichnung des Befehls</source>
        <translation>Description of the command</translation>
    </message>
    <message>
        <source>&amp;Code:</source>
        <translation>Cod&amp;e:</translation>
    </message>
    <message>
        <source>Befehlscode bis zu 8 Byte als Hexadezimalzahl</source>
        <translation>Command code of up to 8 bytes in hex</translation>
    </message>
    <message>
        <source>Code Byte 1</source>
        <translation>Code byte 1</translation>
    </message>
    <message>
        <source>Code Byte 2</source>
        <translation>Code byte 2</translation>
    </message>
    <message>
        <source>Code Byte 3</source>
        <translation>Code byte 3</translation>
    </message>
    <message>
        <source>Code Byte 4</source>
        <translation>Code byte 4</translation>
    </message>
    <message>
        <source>Code Byte 5</source>
        <translation>Code byte 5</translation>
    </message>
    <message>
        <source>Code Byte 6</source>
        <translation>Code byte 6</translation>
    </message>
    <message>
        <source>Code Byte 7</source>
        <translation>Code byte 7</translation>
    </message>
    <message>
        <source>Code Byte 8</source>
        <translation>Code byte 8</translation>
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
        <source>Ausschneiden|Markiertes Objekt in die Zwischenablage verschieben</source>
        <extracomment>The tool tip, &quot;|&quot;, then the status bar&apos;s longer hint.</extracomment>
        <translation>Cut|Move the selected object to the clipboard</translation>
    </message>
    <message>
        <source>&amp;Kopieren</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Markiertes Objekt in die Zwischenablage kopieren</source>
        <translation>Copy the selected object to the clipboard</translation>
    </message>
    <message>
        <source>&amp;Einfügen</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>aus der Zwischenablage holen</source>
        <translation>Paste from the clipboard</translation>
    </message>
    <message>
        <source>Befehlsliste nicht gespeichert</source>
        <translation>Command list not saved</translation>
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
        <source>Name %1 wirklich löschen ?</source>
        <translation>Really delete %1?</translation>
    </message>
    <message>
        <source>wirklich alle Datensätze löschen ?</source>
        <translation>Really delete all records?</translation>
    </message>
    <message>
        <source>Exceltabellen (*.xls)|*.xls|Excel-Arbeitsmappen (*.xlsx)|*.xlsx|Textdateien (*.csv)|*.csv|Text (*.txt)|*.txt</source>
        <translation>Excel 97-2003 workbooks (*.xls)|*.xls|Excel workbooks (*.xlsx)|*.xlsx|Text files (*.csv)|*.csv|Text (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>Datei importieren</source>
        <translation>Import file</translation>
    </message>
    <message>
        <source>Import nicht möglich</source>
        <translation>Import not possible</translation>
    </message>
    <message>
        <source>Datei exportieren</source>
        <translation>Export file</translation>
    </message>
    <message>
        <source>Export nicht möglich</source>
        <translation>Export not possible</translation>
    </message>
</context>
<context>
    <name>TProtokoll</name>
    <message>
        <source>Empfangen</source>
        <translation>Receive Log</translation>
    </message>
    <message>
        <source>Protokoll speichern</source>
        <translation>Save the log</translation>
    </message>
    <message>
        <source>nach Excel exportieren</source>
        <translation>Export to Excel</translation>
    </message>
    <message>
        <source>Protokoll aufzeichnen</source>
        <translation>Record the log</translation>
    </message>
    <message>
        <source>Aufzeichnung stoppen</source>
        <translation>Stop recording</translation>
    </message>
    <message>
        <source>Daten löschen</source>
        <translation>Clear the data</translation>
    </message>
    <message>
        <source>Ansicht verkleinern</source>
        <translation>Narrow the view</translation>
    </message>
    <message>
        <source>Ansicht vergrößern</source>
        <translation>Widen the view</translation>
    </message>
    <message>
        <source>Fortlaufend in eine Datei mitschneiden</source>
        <translation>Record continuously to a file</translation>
    </message>
    <message>
        <source>empfangene Messages</source>
        <translation>Received messages</translation>
    </message>
    <message>
        <source>empfangene Messages:</source>
        <translation>Received messages:</translation>
    </message>
    <message>
        <source>Mitschnitt beendet</source>
        <translation>Recording stopped</translation>
    </message>
    <message>
        <source>ältere verworfen: %1</source>
        <translation>Older rows dropped: %1</translation>
    </message>
    <message>
        <source>Die ältesten Zeilen wurden verworfen, damit das Protokoll höchstens %1 Zeilen hält.</source>
        <translation>The oldest rows were dropped so that the log holds at most %1 rows.</translation>
    </message>
    <message>
        <source>Mitschnitt: %1</source>
        <translation>Recording: %1</translation>
    </message>
    <message>
        <source>Protokoll (*.dat)|*.dat</source>
        <translation>Log (*.dat)|*.dat</translation>
    </message>
    <message>
        <source>Protokoll nicht gespeichert</source>
        <translation>Log not saved</translation>
    </message>
    <message>
        <source>Protokoll exportieren</source>
        <translation>Export the log</translation>
    </message>
    <message>
        <source>Export nicht möglich</source>
        <translation>Export not possible</translation>
    </message>
    <message>
        <source>Mitschnitt in Datei</source>
        <translation>Record to file</translation>
    </message>
    <message>
        <source>candump-Protokoll (*.log)|*.log|Protokoll (*.dat)|*.dat</source>
        <translation>candump log (*.log)|*.log|Log (*.dat)|*.dat</translation>
    </message>
    <message>
        <source>Mitschnitt nicht möglich</source>
        <translation>Cannot record</translation>
    </message>
</context>
</TS>
