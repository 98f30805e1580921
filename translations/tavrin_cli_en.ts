<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>CliProgram</name>
    <message>
        <source>Fehler beim Senden</source>
        <translation>Send error</translation>
    </message>
    <message>
        <source>Tavrin ohne Fenster: liest und programmiert Steuerungen der Kegelbahn und beobachtet den CAN-Bus.

Befehle:
  read --lane N [--kind ART]           Konfiguration einer Steuerung als INI-Datei ausgeben
  program --lanes LISTE DATEI.ini       Konfiguration in viele Steuerungen programmieren
          [--kind ART] [--dry-run] [--verify]
  backup DATEI                         alle Steuerungen der Anlage in eine Sicherung lesen
  compare DATEI                        Anlage mit einer Sicherung vergleichen
  restore DATEI [--lanes LISTE]        Sicherung in die Steuerungen zurückprogrammieren
          [--dry-run] [--verify]
  monitor [--count N] [--duration S]   Busverkehr im candump-Format ausgeben
          [--send ID#DATEN ...]
  send ID#DATEN                        eine Nachricht senden

Arten: tq4700 (Vorgabe), mq4700, mq4700-direkt, wq4700, tq4702, mq4702, mq4702-direkt, quendal.
Bahnlisten: 3, 1-16, 1-8,10,12-14 (Wettkampfsteuerung: Einheit 1-4).
Rückgabewerte: 0 erfolgreich, 1 eine Bahn oder Nachricht ist fehlgeschlagen, 2 falscher Aufruf,
3 CAN-Bus nicht verfügbar, 4 Konfigurationsdatei unlesbar oder fehlerhaft.
Einstellungen aus Tavrin.inf im Programmordner, wie das Programm Tavrin; die simulierte Anlage
(--device sim) geht auch ohne. Mehr: man tavrin-cli.</source>
        <translation>Tavrin without a window: reads and programs the controllers of a bowling installation and watches the CAN bus.

Commands:
  read --lane N [--kind KIND]          print the configuration of one controller as an INI file
  program --lanes LIST FILE.ini         program a configuration into many controllers
          [--kind KIND] [--dry-run] [--verify]
  backup FILE                          read every controller of the installation into a backup
  compare FILE                         compare the installation with a backup
  restore FILE [--lanes LIST]          program a backup back into the controllers
          [--dry-run] [--verify]
  monitor [--count N] [--duration S]   print the bus traffic in candump format
          [--send ID#DATA ...]
  send ID#DATA                         send one message

Kinds: tq4700 (default), mq4700, mq4700-direkt, wq4700, tq4702, mq4702, mq4702-direkt, quendal.
Lane lists: 3, 1-16, 1-8,10,12-14 (competition unit: unit 1-4).
Exit codes: 0 success, 1 a lane or message failed, 2 bad command line,
3 CAN bus not available, 4 configuration file unreadable or malformed.
Settings from Tavrin.inf in the program folder, as for the program Tavrin; the simulated
installation (--device sim) works without it. More: man tavrin-cli.</translation>
    </message>
    <message>
        <source>Busgerät statt CanBusGeraet aus Tavrin.inf (z. B. sim, socketcan:can0, slcan:/dev/ttyUSB0).</source>
        <translation>Bus device instead of CanBusGeraet from Tavrin.inf (e.g. sim, socketcan:can0, slcan:/dev/ttyUSB0).</translation>
    </message>
    <message>
        <source>gerät</source>
        <translation>device</translation>
    </message>
    <message>
        <source>Programmordner mit Tavrin.inf (wie TAVRIN_PROGRAM_DIR).</source>
        <translation>Program folder holding Tavrin.inf (as TAVRIN_PROGRAM_DIR).</translation>
    </message>
    <message>
        <source>ordner</source>
        <translation>folder</translation>
    </message>
    <message>
        <source>Bahn oder Einheit (read).</source>
        <translation>Lane or unit (read).</translation>
    </message>
    <message>
        <source>Bahnen oder Einheiten (program); Bahnen (restore).</source>
        <translation>Lanes or units (program); lanes (restore).</translation>
    </message>
    <message>
        <source>liste</source>
        <translation>list</translation>
    </message>
    <message>
        <source>Steuerungsart (read, program).</source>
        <translation>Controller kind (read, program).</translation>
    </message>
    <message>
        <source>art</source>
        <translation>kind</translation>
    </message>
    <message>
        <source>Nur lesen und zeigen, was gesendet würde (program, restore).</source>
        <translation>Only read, and show what would be sent (program, restore).</translation>
    </message>
    <message>
        <source>Nach dem Programmieren zurücklesen und vergleichen (program, restore).</source>
        <translation>Read back after programming and compare (program, restore).</translation>
    </message>
    <message>
        <source>Nach N Nachrichten enden (monitor).</source>
        <translation>Stop after N messages (monitor).</translation>
    </message>
    <message>
        <source>Nach S Sekunden enden (monitor).</source>
        <translation>Stop after S seconds (monitor).</translation>
    </message>
    <message>
        <source>Diese Nachricht senden, sobald zugehört wird (monitor).</source>
        <translation>Send this message once listening (monitor).</translation>
    </message>
    <message>
        <source>ID#DATEN</source>
        <translation>ID#DATA</translation>
    </message>
    <message>
        <source>So lange auf die erste Antwort warten (Millisekunden, Vorgabe 1000).</source>
        <translation>How long to wait for the first answer (milliseconds, default 1000).</translation>
    </message>
    <message>
        <source>befehl</source>
        <translation>command</translation>
    </message>
    <message>
        <source>falscher Aufruf: %1</source>
        <translation>bad command line: %1</translation>
    </message>
    <message>
        <source>unbekannte Option %1%2</source>
        <translation>unknown option %1%2</translation>
    </message>
    <message>
        <source>%1 (Hilfe: tavrin-cli --help)</source>
        <translation>%1 (help: tavrin-cli --help)</translation>
    </message>
    <message>
        <source>kein Befehl angegeben (%1)</source>
        <translation>no command given (%1)</translation>
    </message>
    <message>
        <source>unbekannter Befehl &quot;%1&quot; (%2)</source>
        <translation>unknown command &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>--%1 gehört nicht zu &quot;%2&quot;</source>
        <translation>--%1 does not belong to &quot;%2&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; nimmt kein weiteres Argument: %2</source>
        <translation>&quot;%1&quot; takes no further argument: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; braucht genau ein Argument (%2)</source>
        <translation>&quot;%1&quot; needs exactly one argument (%2)</translation>
    </message>
    <message>
        <source>die INI-Datei</source>
        <translation>the INI file</translation>
    </message>
    <message>
        <source>die Sicherungsdatei</source>
        <translation>the backup file</translation>
    </message>
    <message>
        <source>unbekannte Steuerungsart &quot;%1&quot;</source>
        <translation>unknown controller kind &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--count braucht eine Zahl ab 1</source>
        <translation>--count needs a number from 1</translation>
    </message>
    <message>
        <source>--duration braucht eine Zahl von Sekunden über 0</source>
        <translation>--duration needs a number of seconds above 0</translation>
    </message>
    <message>
        <source>--timeout braucht Millisekunden von 1 bis 600000</source>
        <translation>--timeout needs milliseconds from 1 to 600000</translation>
    </message>
    <message>
        <source>&quot;read&quot; braucht --lane</source>
        <translation>&quot;read&quot; needs --lane</translation>
    </message>
    <message>
        <source>&quot;program&quot; braucht --lanes</source>
        <translation>&quot;program&quot; needs --lanes</translation>
    </message>
    <message>
        <source>den Programmordner %1 gibt es nicht</source>
        <translation>the program folder %1 does not exist</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht lesen: %2</source>
        <translation>%1 cannot be read: %2</translation>
    </message>
    <message>
        <source>%1 ist keine Konfigurationsdatei (zu groß)</source>
        <translation>%1 is not a configuration file (too large)</translation>
    </message>
    <message>
        <source>%1: %2 – nichts gesendet</source>
        <translation>%1: %2 – nothing sent</translation>
    </message>
    <message>
        <source>%1 – nichts gesendet</source>
        <translation>%1 – nothing sent</translation>
    </message>
    <message>
        <source>%1 kann keine Sicherung werden: %2</source>
        <translation>%1 cannot become a backup: %2</translation>
    </message>
    <message>
        <source>das ist ein Ordner</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>den Ordner gibt es nicht</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>die direkt angeschlossene Maschine hat keine Bahn: --lane/--lanes weglassen</source>
        <translation>the directly attached pinsetter has no lane: leave out --lane/--lanes</translation>
    </message>
    <message>
        <source>&quot;read&quot; liest eine Einheit; für mehrere: tavrin-cli read je Einheit</source>
        <translation>&quot;read&quot; reads one unit; for several: tavrin-cli read per unit</translation>
    </message>
    <message>
        <source>&quot;read&quot; liest eine Bahn; für mehrere: tavrin-cli read je Bahn</source>
        <translation>&quot;read&quot; reads one lane; for several: tavrin-cli read per lane</translation>
    </message>
    <message>
        <source>%1 fehlt – simulierte Anlage mit den Standardkennungen von PC 1</source>
        <translation>%1 is missing – simulated installation with the default identifiers of PC 1</translation>
    </message>
    <message>
        <source>%1 fehlt (Programmordner mit --program-dir wählen; die simulierte Anlage geht auch ohne: --device sim)</source>
        <translation>%1 is missing (choose the program folder with --program-dir; the simulated installation works without it: --device sim)</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht lesen</source>
        <translation>%1 cannot be read</translation>
    </message>
    <message>
        <source>in %1 ist keine CAN-Karte eingestellt (CanBusKarte)</source>
        <translation>no CAN adapter is set in %1 (CanBusKarte)</translation>
    </message>
    <message>
        <source>CAN-Bus nicht verfügbar</source>
        <translation>CAN bus not available</translation>
    </message>
    <message>
        <source>CAN-Bus nicht verfügbar: %1</source>
        <translation>CAN bus not available: %1</translation>
    </message>
    <message>
        <source>Maschine</source>
        <translation>Pinsetter</translation>
    </message>
    <message>
        <source>Einheit %1</source>
        <translation>Unit %1</translation>
    </message>
    <message>
        <source>Bahn %1</source>
        <translation>Lane %1</translation>
    </message>
    <message>
        <source>%1: nicht gelesen, der CAN-Adapter nimmt keine Nachrichten an (%2)</source>
        <translation>%1: not read, the CAN adapter takes no messages (%2)</translation>
    </message>
    <message>
        <source>%1: nicht gelesen, %2</source>
        <translation>%1: not read, %2</translation>
    </message>
    <message>
        <source>%1: keine Antwort (%2, Kennung %3)</source>
        <translation>%1: no answer (%2, identifier %3)</translation>
    </message>
    <message>
        <source>%1: die Versionsantwort &quot;%2&quot; nennt %3, nicht %4 (--kind); die Datei trägt %3</source>
        <translation>%1: the version reply &quot;%2&quot; names %3, not %4 (--kind); the file carries %3</translation>
    </message>
    <message>
        <source>die Ausgabe lässt sich nicht schreiben</source>
        <translation>the output cannot be written</translation>
    </message>
    <message>
        <source>abgebrochen</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>keine dieser Bahnen steht in der Sicherung – nichts gesendet</source>
        <translation>none of these lanes is in the backup – nothing sent</translation>
    </message>
    <message>
        <source>%1 nicht gesendet: der CAN-Adapter nimmt die Nachricht nicht an (%2)</source>
        <translation>%1 not sent: the CAN adapter does not take the message (%2)</translation>
    </message>
</context>
<context>
    <name>ConsoleNotices</name>
    <message>
        <source>(ohne Rückfrage mit &quot;Nein&quot; beantwortet)</source>
        <translation>(answered &quot;No&quot; without asking)</translation>
    </message>
    <message>
        <source>(ohne Rückfrage abgebrochen)</source>
        <translation>(cancelled without asking)</translation>
    </message>
</context>
<context>
    <name>FrameParser</name>
    <message>
        <source>&quot;%1&quot;: %2 (Form: ID#DATEN, z. B. 006#C6)</source>
        <translation>&quot;%1&quot;: %2 (form: ID#DATA, e.g. 006#C6)</translation>
    </message>
    <message>
        <source>&quot;#&quot; fehlt</source>
        <translation>&quot;#&quot; is missing</translation>
    </message>
    <message>
        <source>die Kennung muss eine 11-Bit-Zahl in höchstens drei Hex-Ziffern sein</source>
        <translation>the identifier must be an 11-bit number of at most three hex digits</translation>
    </message>
    <message>
        <source>die Daten müssen 0 bis 8 Bytes zu je zwei Hex-Ziffern sein</source>
        <translation>the data must be 0 to 8 bytes of two hex digits each</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist kein Hex-Byte</source>
        <translation>&quot;%1&quot; is not a hex byte</translation>
    </message>
</context>
<context>
    <name>LaneList</name>
    <message>
        <source>&quot;%1&quot; ist keine Einheitnummer</source>
        <translation>&quot;%1&quot; is not a unit number</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine Bahnnummer</source>
        <translation>&quot;%1&quot; is not a lane number</translation>
    </message>
    <message>
        <source>Einheit %1 gibt es nicht (1 bis %2)</source>
        <translation>unit %1 does not exist (1 to %2)</translation>
    </message>
    <message>
        <source>Bahn %1 gibt es nicht (1 bis %2)</source>
        <translation>lane %1 does not exist (1 to %2)</translation>
    </message>
    <message>
        <source>keine Einheit angegeben</source>
        <translation>no unit given</translation>
    </message>
    <message>
        <source>keine Bahn angegeben</source>
        <translation>no lane given</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist kein Einheitbereich</source>
        <translation>&quot;%1&quot; is not a unit range</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist kein Bahnbereich</source>
        <translation>&quot;%1&quot; is not a lane range</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: der Bereich läuft rückwärts</source>
        <translation>&quot;%1&quot;: the range runs backwards</translation>
    </message>
    <message>
        <source>Einheit %1 steht doppelt in der Liste</source>
        <translation>unit %1 is in the list twice</translation>
    </message>
    <message>
        <source>Bahn %1 steht doppelt in der Liste</source>
        <translation>lane %1 is in the list twice</translation>
    </message>
</context>
<context>
    <name>LanguageOptionText</name>
    <message>
        <source>sprache</source>
        <translation>language</translation>
    </message>
    <message>
        <source>--language: &quot;%1&quot; gibt es nicht (de, en oder auto)</source>
        <translation>--language: there is no &quot;%1&quot; (de, en or auto)</translation>
    </message>
    <message>
        <source>Sprache der Meldungen: de, en oder auto (wie die Arbeitsumgebung). Ohne die Option: TAVRIN_LANGUAGE, dann Programm/Sprache in Tavrin.inf.</source>
        <translation>Language of the messages: de, en or auto (as the desktop&apos;s). Without the option: TAVRIN_LANGUAGE, then Programm/Sprache in Tavrin.inf.</translation>
    </message>
</context>
<context>
    <name>ServeCommand</name>
    <message>
        <source>--listen: ungültige Adresse &quot;%1&quot;</source>
        <translation>--listen: invalid address &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--listen: ungültiger Port &quot;%1&quot;</source>
        <translation>--listen: invalid port &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--listen: %1 nicht gefunden (%2)</source>
        <translation>--listen: %1 not found (%2)</translation>
    </message>
    <message>
        <source>kann nicht auf %1:%2 lauschen: %3</source>
        <translation>cannot listen on %1:%2: %3</translation>
    </message>
    <message>
        <source>Stellt ein CAN-Gerät (sim, socketcan:can0, slcan:/dev/ttyUSB0) im Rohmodus von socketcand
im Netz bereit. socketcand kennt keine Anmeldung: nur über einen SSH-Tunnel oder ein VPN
freigeben (man tavrin-cli, docs/remote.md).</source>
        <translation>Serves a CAN device (sim, socketcan:can0, slcan:/dev/ttyUSB0) on the network in socketcand&apos;s
raw mode. socketcand has no login: share it only through an SSH tunnel or a VPN
(man tavrin-cli, docs/remote.md).</translation>
    </message>
    <message>
        <source>Busgerät statt CanBusGeraet aus Tavrin.inf.</source>
        <translation>Bus device instead of CanBusGeraet from Tavrin.inf.</translation>
    </message>
    <message>
        <source>gerät</source>
        <translation>device</translation>
    </message>
    <message>
        <source>Adresse und Port (Vorgabe 127.0.0.1:29536).</source>
        <translation>Address and port (default 127.0.0.1:29536).</translation>
    </message>
    <message>
        <source>Kanalname, den Clients öffnen (Vorgabe can0).</source>
        <translation>Channel name the clients open (default can0).</translation>
    </message>
    <message>
        <source>name</source>
        <translation>name</translation>
    </message>
    <message>
        <source>Programmordner mit Tavrin.inf.</source>
        <translation>Program folder holding Tavrin.inf.</translation>
    </message>
    <message>
        <source>ordner</source>
        <translation>folder</translation>
    </message>
    <message>
        <source>der Befehl</source>
        <translation>the command</translation>
    </message>
    <message>
        <source>%1 (Hilfe: tavrin-cli serve --help)</source>
        <translation>%1 (help: tavrin-cli serve --help)</translation>
    </message>
    <message>
        <source>&quot;serve&quot; nimmt kein weiteres Argument</source>
        <translation>&quot;serve&quot; takes no further argument</translation>
    </message>
    <message>
        <source>--channel: ungültiger Kanalname &quot;%1&quot; (bis 15 Zeichen, ohne Leerzeichen)</source>
        <translation>--channel: invalid channel name &quot;%1&quot; (up to 15 characters, no spaces)</translation>
    </message>
    <message>
        <source>den Programmordner %1 gibt es nicht</source>
        <translation>the program folder %1 does not exist</translation>
    </message>
    <message>
        <source>CAN-Bus nicht verfügbar: %1</source>
        <translation>CAN bus not available: %1</translation>
    </message>
    <message>
        <source>Achtung: socketcand kennt keine Anmeldung. Auf %1 kann jeder, der diesen Rechner erreicht, den CAN-Bus lesen und beschreiben. Sicherer: nur 127.0.0.1 und ein SSH-Tunnel oder ein VPN (docs/remote.md).</source>
        <translation>Warning: socketcand has no login. On %1 anyone who reaches this computer can read and write the CAN bus. Safer: only 127.0.0.1 and an SSH tunnel or a VPN (docs/remote.md).</translation>
    </message>
    <message>
        <source>%1 auf %2, Kanal %3 (Ende mit Strg+C)</source>
        <translation>%1 on %2, channel %3 (stop with Ctrl+C)</translation>
    </message>
    <message>
        <source>CAN-Bus verloren: %1</source>
        <translation>CAN bus lost: %1</translation>
    </message>
    <message>
        <source>beendet (%1 Nachrichten vom Bus, %2 zum Bus)</source>
        <translation>stopped (%1 messages from the bus, %2 to the bus)</translation>
    </message>
</context>
<context>
    <name>SocketcandServer</name>
    <message>
        <source>meldet sich nicht an</source>
        <translation>never completed the handshake</translation>
    </message>
    <message>
        <source>Verbindung von %1 abgewiesen: schon %2 Clients</source>
        <translation>connection from %1 refused: already %2 clients</translation>
    </message>
    <message>
        <source>Client %1 verbunden</source>
        <translation>client %1 connected</translation>
    </message>
    <message>
        <source>hat die Verbindung beendet</source>
        <translation>closed the connection</translation>
    </message>
    <message>
        <source>getrennt: %1</source>
        <translation>disconnected: %1</translation>
    </message>
    <message>
        <source>schickt nur Unverständliches</source>
        <translation>sends only garbage</translation>
    </message>
    <message>
        <source>Client %1 im Rohmodus auf %2</source>
        <translation>client %1 in raw mode on %2</translation>
    </message>
    <message>
        <source>Client %1 %2</source>
        <translation>client %1 %2</translation>
    </message>
    <message>
        <source>liest zu langsam und wird getrennt (%1 Bytes warten)</source>
        <translation>reads too slowly and is disconnected (%1 bytes waiting)</translation>
    </message>
    <message>
        <source>getrennt: der CAN-Bus ist weg</source>
        <translation>disconnected: the CAN bus is gone</translation>
    </message>
</context>
</TS>
