<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>CurlSmtpTransport</name>
    <message>
        <source>Der Mailserver wurde nicht gefunden.</source>
        <translation>The mail server was not found.</translation>
    </message>
    <message>
        <source>Keine Verbindung zum Mailserver.</source>
        <translation>No connection to the mail server.</translation>
    </message>
    <message>
        <source>Der Mailserver bietet keine Verschlüsselung (STARTTLS) an.</source>
        <translation>The mail server offers no encryption (STARTTLS).</translation>
    </message>
    <message>
        <source>Das Zertifikat des Mailservers ist nicht vertrauenswürdig.</source>
        <translation>The mail server&apos;s certificate is not trusted.</translation>
    </message>
    <message>
        <source>Die verschlüsselte Verbindung zum Mailserver ist gescheitert.</source>
        <translation>The encrypted connection to the mail server failed.</translation>
    </message>
    <message>
        <source>Die Anmeldung am Mailserver wurde abgelehnt.</source>
        <translation>The mail server refused the login.</translation>
    </message>
    <message>
        <source>Fehler beim Senden.</source>
        <translation>Error while sending.</translation>
    </message>
    <message>
        <source>%1 Server: %2</source>
        <translation>%1 Server: %2</translation>
    </message>
    <message>
        <source>Der Mailversand kann nicht gestartet werden.</source>
        <translation>Sending mail cannot be started.</translation>
    </message>
</context>
<context>
    <name>TimedatedClockSetter</name>
    <message>
        <source>keine Berechtigung</source>
        <translation>no permission</translation>
    </message>
    <message>
        <source>die automatische Zeitsynchronisation des Systems ist eingeschaltet</source>
        <translation>the system&apos;s automatic time synchronisation is switched on</translation>
    </message>
    <message>
        <source>Zeitdienst des Systems nicht verfügbar</source>
        <translation>the system&apos;s time service is not available</translation>
    </message>
    <message>
        <source>keine Bestätigung erhalten</source>
        <translation>no confirmation received</translation>
    </message>
    <message>
        <source>Zeitdienst des Systems meldet einen Fehler</source>
        <translation>the system&apos;s time service reports an error</translation>
    </message>
</context>
<context>
    <name>XlsxBackEnd</name>
    <message>
        <source>Die Datei %1 kann nicht angelegt werden.</source>
        <translation>The file %1 cannot be created.</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden.</source>
        <translation>The file %1 could not be written.</translation>
    </message>
</context>
</TS>
