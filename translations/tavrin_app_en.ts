<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>TMain</name>
    <message>
        <source>Anlage s&amp;ichern…</source>
        <translation>Back &amp;up installation…</translation>
    </message>
    <message>
        <source>Anlage &amp;vergleichen…</source>
        <translation>&amp;Compare installation…</translation>
    </message>
    <message>
        <source>Anlage &amp;wiederherstellen…</source>
        <translation>&amp;Restore installation…</translation>
    </message>
</context>
</TS>
