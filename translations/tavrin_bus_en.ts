<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>BusPump</name>
    <message>
        <source>Fehler beim Senden: Nachricht an $%1 vom Adapter abgewiesen und verworfen</source>
        <translation>Send error: the adapter refused the message to $%1; it was dropped</translation>
    </message>
</context>
</TS>
