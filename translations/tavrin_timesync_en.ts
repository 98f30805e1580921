<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>SystemClockSetter</name>
    <message>
        <source>die Uhr lässt sich nicht stellen</source>
        <translation>the clock cannot be set</translation>
    </message>
</context>
<context>
    <name>TZeitModul</name>
    <message>
        <source>Verbindung mit Timeserver wird hergestellt</source>
        <translation>Connecting to the time server</translation>
    </message>
    <message>
        <source>Verbunden mit Timeserver</source>
        <translation>Connected to the time server</translation>
    </message>
    <message>
        <source>Zeitsynchronistion beendet</source>
        <translation>Time synchronisation finished</translation>
    </message>
    <message>
        <source>Kein Timeserver eingetragen</source>
        <translation>No time server set</translation>
    </message>
    <message>
        <source>Timeserver nicht erreichbar</source>
        <translation>Time server not reachable</translation>
    </message>
    <message>
        <source>Keine gültige Zeit vom Timeserver erhalten</source>
        <translation>No valid time received from the time server</translation>
    </message>
    <message>
        <source>Rechnerzeit nicht geändert: %1</source>
        <translation>PC clock not changed: %1</translation>
    </message>
    <message>
        <source>Timeserver nicht erreichbar: %1</source>
        <translation>Time server not reachable: %1</translation>
    </message>
    <message>
        <source>keine Berechtigung</source>
        <translation>no permission</translation>
    </message>
</context>
</TS>
