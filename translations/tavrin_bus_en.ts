<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>AdapterFamily</name>
    <message>
        <source>CAN Karte nicht gefunden !</source>
        <translation>CAN adapter not found!</translation>
    </message>
    <message>
        <source>CAN Karte Ok !</source>
        <translation>CAN adapter OK!</translation>
    </message>
    <message>
        <source>Fehler VCI_PrepareBoard !</source>
        <translation>VCI_PrepareBoard failed!</translation>
    </message>
    <message>
        <source>Fehler VCI_InitCan !</source>
        <translation>VCI_InitCan failed!</translation>
    </message>
    <message>
        <source>Fehler VCI_ConfigTXQueue !</source>
        <translation>VCI_ConfigTXQueue failed!</translation>
    </message>
    <message>
        <source>Fehler VCI_ConfigRXQueue !</source>
        <translation>VCI_ConfigRXQueue failed!</translation>
    </message>
    <message>
        <source>Fehler VCI_AssignQueue !</source>
        <translation>VCI_AssignQueue failed!</translation>
    </message>
    <message>
        <source>Fehler VCI_StartCan !</source>
        <translation>VCI_StartCan failed!</translation>
    </message>
    <message>
        <source>CanBus VCI V2 initialisiert !</source>
        <translation>CAN bus VCI V2 initialised!</translation>
    </message>
    <message>
        <source>Device nicht gefunden !</source>
        <translation>Device not found!</translation>
    </message>
    <message>
        <source>Fehler VCI_CanChannel open !</source>
        <translation>VCI_CanChannel open failed!</translation>
    </message>
    <message>
        <source>Fehler VCI_CanChannel initialize !</source>
        <translation>VCI_CanChannel initialize failed!</translation>
    </message>
    <message>
        <source>Fehler VCI_CanChannel activate !</source>
        <translation>VCI_CanChannel activate failed!</translation>
    </message>
    <message>
        <source>Fehler VCI_CanControl open !</source>
        <translation>VCI_CanControl open failed!</translation>
    </message>
    <message>
        <source>Fehler VCI_CanControl initialize !</source>
        <translation>VCI_CanControl initialize failed!</translation>
    </message>
    <message>
        <source>Fehler VCI_CanControl set !</source>
        <translation>VCI_CanControl set failed!</translation>
    </message>
    <message>
        <source>Fehler VCI_CanControl start !</source>
        <translation>VCI_CanControl start failed!</translation>
    </message>
    <message>
        <source>CanBus VCI V3 initialisiert !</source>
        <translation>CAN bus VCI V3 initialised!</translation>
    </message>
</context>
<context>
    <name>BusPump</name>
    <message>
        <source>Fehler beim Senden: Nachricht an $%1 vom Adapter abgewiesen und verworfen</source>
        <translation>Send error: the adapter refused the message to $%1; it was dropped</translation>
    </message>
    <message>
        <source>CAN-Adapter getrennt</source>
        <translation>CAN adapter disconnected</translation>
    </message>
    <message>
        <source>Senden Ok</source>
        <translation>Sent OK</translation>
    </message>
    <message>
        <source>Fehler beim Senden</source>
        <translation>Send error</translation>
    </message>
</context>
<context>
    <name>ConnectionModel</name>
    <message>
        <source>Port und Anschluss</source>
        <translation>Port and connection</translation>
    </message>
    <message>
        <source>seriell</source>
        <translation>Serial</translation>
    </message>
    <message>
        <source>Can</source>
        <translation>CAN</translation>
    </message>
    <message>
        <source>TQ4700 - Tableausteuerung</source>
        <translation>TQ4700 - Scoreboard controller</translation>
    </message>
    <message>
        <source>MQ4700 - Maschinensteuerung über Tableau</source>
        <translation>MQ4700 - Pinsetter controller via scoreboard</translation>
    </message>
    <message>
        <source>MQ4700 - Maschinensteuerung direkt</source>
        <translation>MQ4700 - Pinsetter controller, direct</translation>
    </message>
    <message>
        <source>WQ4700 - Wettkampfsteuerung</source>
        <translation>WQ4700 - Competition unit</translation>
    </message>
    <message>
        <source>TQ4702 - Tableausteuerung</source>
        <translation>TQ4702 - Scoreboard controller</translation>
    </message>
    <message>
        <source>MQ4702 - Maschinensteuerung über Tableau</source>
        <translation>MQ4702 - Pinsetter controller via scoreboard</translation>
    </message>
    <message>
        <source>MQ4702 - Maschinensteuerung direkt</source>
        <translation>MQ4702 - Pinsetter controller, direct</translation>
    </message>
    <message>
        <source>Quendal - Touchsteuerung</source>
        <translation>Quendal - Touch-panel controller</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>None</translation>
    </message>
    <message>
        <source>gerade</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>ungerade</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>kein Handshake</source>
        <translation>No handshake</translation>
    </message>
    <message>
        <source>CTS prüfen</source>
        <translation>Check CTS</translation>
    </message>
    <message>
        <source>Bahn %1</source>
        <translation>Lane %1</translation>
    </message>
    <message>
        <source>Einheit %1</source>
        <translation>Unit %1</translation>
    </message>
    <message>
        <source>Der Bustakt konnte nicht gespeichert werden !</source>
        <translation>The bit rate could not be saved!</translation>
    </message>
    <message>
        <source>Die seriellen Einstellungen konnten nicht gespeichert werden !</source>
        <translation>The serial settings could not be saved!</translation>
    </message>
    <message>
        <source>%1 %2 Version %3 für %4</source>
        <translation>%1 %2 version %3 for %4</translation>
    </message>
    <message>
        <source>%1 %2 Version %3 für Maschine von %4</source>
        <translation>%1 %2 version %3 for the pinsetter of %4</translation>
    </message>
    <message>
        <source>%1 %2 Version %3</source>
        <translation>%1 %2 version %3</translation>
    </message>
</context>
<context>
    <name>ConnectionPanel</name>
    <message>
        <source>Verbindung zur Platine</source>
        <translation>Connection to the board</translation>
    </message>
    <message>
        <source>Kommunikation mit der Platine</source>
        <translation>Communication with the board</translation>
    </message>
    <message>
        <source>Schnittstelle:</source>
        <translation>Interface:</translation>
    </message>
    <message>
        <source>Anschluss:</source>
        <translation>Connection:</translation>
    </message>
    <message>
        <source>Bahn / Einheit:</source>
        <translation>Lane / unit:</translation>
    </message>
    <message>
        <source>Layoutversion:</source>
        <translation>Layout version:</translation>
    </message>
    <message>
        <source>CAN Bus</source>
        <translation>CAN bus</translation>
    </message>
    <message>
        <source>Timing Feinabstimmung</source>
        <translation>Timing fine-tuning</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Bustakt in den Einstellungen speichern</source>
        <translation>Save the bit rate in the settings</translation>
    </message>
    <message>
        <source>CAN Bustakt:</source>
        <translation>CAN bit rate:</translation>
    </message>
    <message>
        <source>Bit-Timing:</source>
        <translation>Bit timing:</translation>
    </message>
    <message>
        <source>Serielle Schnittstelle</source>
        <translation>Serial interface</translation>
    </message>
    <message>
        <source>serielle Einstellungen speichern</source>
        <translation>Save the serial settings</translation>
    </message>
    <message>
        <source>Baud:</source>
        <translation>Baud:</translation>
    </message>
    <message>
        <source>Datenbit:</source>
        <translation>Data bits:</translation>
    </message>
    <message>
        <source>Stopbit:</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Mode:</translation>
    </message>
</context>
<context>
    <name>PlatformText</name>
    <message>
        <source>Kein CAN-Gerät eingestellt</source>
        <translation>No CAN device set</translation>
    </message>
    <message>
        <source>Unbekanntes CAN-Gerät &quot;%1&quot; (sim, socketcan:&lt;Schnittstelle&gt;, slcan:&lt;Gerät&gt; oder socketcand:&lt;Rechner&gt;/&lt;Kanal&gt;)</source>
        <translation>Unknown CAN device &quot;%1&quot; (sim, socketcan:&lt;interface&gt;, slcan:&lt;device&gt; or socketcand:&lt;host&gt;/&lt;channel&gt;)</translation>
    </message>
    <message>
        <source>Gerät nicht vorhanden</source>
        <translation>Device not present</translation>
    </message>
    <message>
        <source>CAN-Gerät %1 getrennt</source>
        <translation>CAN device %1 disconnected</translation>
    </message>
    <message numerus="yes">
        <source>Empfangspuffer übergelaufen: %n Nachrichten verloren</source>
        <translation>
            <numerusform>Receive buffer overflow: %n message lost</numerusform>
            <numerusform>Receive buffer overflow: %n messages lost</numerusform>
        </translation>
    </message>
    <message>
        <source>Simulierte Anlage (sim)</source>
        <translation>Simulated installation (sim)</translation>
    </message>
    <message>
        <source>Simulierter CAN-Bus ohne Anlage (sim)</source>
        <translation>Simulated CAN bus without installation (sim)</translation>
    </message>
    <message>
        <source>IXXAT PCMCIA-Karte (VCI V2) %1</source>
        <translation>IXXAT PCMCIA card (VCI V2) %1</translation>
    </message>
    <message>
        <source>Baudrate %1 wird nicht unterstützt</source>
        <translation>Baud rate %1 is not supported</translation>
    </message>
    <message>
        <source>Serielle Schnittstelle %1 nicht gefunden</source>
        <translation>Serial interface %1 not found</translation>
    </message>
    <message>
        <source>Keine Berechtigung für %1 (Benutzer in die Gruppe dialout aufnehmen)</source>
        <translation>No permission for %1 (add the user to the dialout group)</translation>
    </message>
    <message>
        <source>Serielle Schnittstelle %1 lässt sich nicht öffnen: %2</source>
        <translation>Cannot open serial interface %1: %2</translation>
    </message>
    <message>
        <source>%1 ist keine serielle Schnittstelle</source>
        <translation>%1 is not a serial interface</translation>
    </message>
    <message>
        <source>Serielle Schnittstelle %1 wird bereits von einem anderen Programm benutzt</source>
        <translation>Serial interface %1 is already in use by another program</translation>
    </message>
    <message>
        <source>Serielle Schnittstelle %1 lässt sich nicht einstellen: %2</source>
        <translation>Cannot configure serial interface %1: %2</translation>
    </message>
    <message>
        <source>Schnittstelleneinstellung nicht möglich</source>
        <translation>Cannot configure the interface</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht öffnen: %2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <source>%1 nimmt die Schnittstelleneinstellung nicht an</source>
        <translation>%1 does not accept the interface settings</translation>
    </message>
    <message>
        <source>Ungültige Baudrate &quot;%1&quot; für %2</source>
        <translation>Invalid baud rate &quot;%1&quot; for %2</translation>
    </message>
    <message>
        <source>Keine serielle Schnittstelle für den LAWICEL-Adapter angegeben</source>
        <translation>No serial interface given for the LAWICEL adapter</translation>
    </message>
    <message>
        <source>LAWICEL-Adapter an %1 getrennt</source>
        <translation>LAWICEL adapter on %1 disconnected</translation>
    </message>
    <message>
        <source>Keine Antwort vom LAWICEL-Adapter an %1</source>
        <translation>No answer from the LAWICEL adapter on %1</translation>
    </message>
    <message>
        <source>LAWICEL-Adapter an %1 lehnt die Bitrate ab (%2)</source>
        <translation>LAWICEL adapter on %1 refuses the bit rate (%2)</translation>
    </message>
    <message>
        <source>LAWICEL-Adapter an %1 lässt sich nicht öffnen</source>
        <translation>Cannot open the LAWICEL adapter on %1</translation>
    </message>
    <message>
        <source>LAWICEL-Adapter meldet einen Fehler</source>
        <translation>LAWICEL adapter reports an error</translation>
    </message>
    <message>
        <source>CAN-Schnittstelle %1 ist nicht aktiv (ip link set %1 up)</source>
        <translation>CAN interface %1 is down (ip link set %1 up)</translation>
    </message>
    <message>
        <source>CAN-Schnittstelle %1 nicht gefunden</source>
        <translation>CAN interface %1 not found</translation>
    </message>
    <message>
        <source>Sendepuffer von %1 voll (keine Bestätigung vom Bus?)</source>
        <translation>Send buffer of %1 full (no acknowledgement from the bus?)</translation>
    </message>
    <message>
        <source>Ungültiger Name der CAN-Schnittstelle: &quot;%1&quot;</source>
        <translation>Invalid CAN interface name: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 läuft mit %2, eingestellt sind %3 (ip link set %1 type can bitrate %4)</source>
        <translation>%1 runs at %2, the settings say %3 (ip link set %1 type can bitrate %4)</translation>
    </message>
    <message>
        <source>SocketCAN wird von diesem System nicht unterstützt (Kernelmodul can-raw fehlt)</source>
        <translation>This system does not support SocketCAN (kernel module can-raw missing)</translation>
    </message>
    <message>
        <source>SocketCAN nicht verfügbar: %1</source>
        <translation>SocketCAN not available: %1</translation>
    </message>
    <message>
        <source>CAN-Schnittstelle %1 nicht nutzbar: %2</source>
        <translation>CAN interface %1 not usable: %2</translation>
    </message>
    <message>
        <source>CAN-Schnittstelle %1 lässt sich nicht öffnen: %2</source>
        <translation>Cannot open CAN interface %1: %2</translation>
    </message>
    <message>
        <source>SocketCAN %1 (Bitrate per ip link)</source>
        <translation>SocketCAN %1 (bit rate set by ip link)</translation>
    </message>
    <message>
        <source>%1 auf %2: %3</source>
        <translation>%1 on %2: %3</translation>
    </message>
    <message>
        <source>Fehler beim Senden</source>
        <translation>Send error</translation>
    </message>
    <message>
        <source>Fehler beim Empfangen</source>
        <translation>Receive error</translation>
    </message>
    <message>
        <source>socketcand braucht einen Kanal: socketcand:HOST[:PORT]/KANAL (z. B. socketcand:localhost/can0)</source>
        <translation>socketcand needs a channel: socketcand:HOST[:PORT]/CHANNEL (e.g. socketcand:localhost/can0)</translation>
    </message>
    <message>
        <source>Ungültiger socketcand-Kanal &quot;%1&quot;</source>
        <translation>Invalid socketcand channel &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Ungültige Adresse &quot;%1&quot;</source>
        <translation>Invalid address &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Ungültiger Rechnername &quot;%1&quot; für socketcand</source>
        <translation>Invalid host name &quot;%1&quot; for socketcand</translation>
    </message>
    <message>
        <source>Ungültiger Port &quot;%1&quot; für socketcand</source>
        <translation>Invalid port &quot;%1&quot; for socketcand</translation>
    </message>
    <message>
        <source>socketcand: keine Systemmittel für die Verbindung</source>
        <translation>socketcand: no system resources for the connection</translation>
    </message>
    <message>
        <source>socketcand-Server %1 nicht gefunden</source>
        <translation>socketcand server %1 not found</translation>
    </message>
    <message>
        <source>Verbindung zu socketcand %1 abgelehnt</source>
        <translation>Connection to socketcand %1 refused</translation>
    </message>
    <message>
        <source>socketcand %1 antwortet nicht (keine Verbindung)</source>
        <translation>socketcand %1 does not answer (no connection)</translation>
    </message>
    <message>
        <source>socketcand %1 antwortet nicht</source>
        <translation>socketcand %1 does not answer</translation>
    </message>
    <message>
        <source>Verbindung zu socketcand %1 getrennt</source>
        <translation>Connection to socketcand %1 lost</translation>
    </message>
    <message>
        <source>Verbindung zu socketcand %1 getrennt (%2)</source>
        <translation>Connection to socketcand %1 lost (%2)</translation>
    </message>
    <message>
        <source>socketcand %1 hat die Verbindung beendet</source>
        <translation>socketcand %1 closed the connection</translation>
    </message>
    <message>
        <source>%1 ist kein socketcand-Server (keine Begrüßung)</source>
        <translation>%1 is not a socketcand server (no greeting)</translation>
    </message>
    <message>
        <source>socketcand %1: Kanal %2 nicht geöffnet</source>
        <translation>socketcand %1: channel %2 not opened</translation>
    </message>
    <message>
        <source>socketcand %1: Kanal %2 nicht geöffnet (%3)</source>
        <translation>socketcand %1: channel %2 not opened (%3)</translation>
    </message>
    <message>
        <source>socketcand %1 kennt den Rohmodus nicht</source>
        <translation>socketcand %1 does not know raw mode</translation>
    </message>
    <message>
        <source>socketcand %1 kennt den Rohmodus nicht (%2)</source>
        <translation>socketcand %1 does not know raw mode (%2)</translation>
    </message>
    <message>
        <source>socketcand meldet: %1</source>
        <translation>socketcand reports: %1</translation>
    </message>
    <message>
        <source>Verbindung zu socketcand %1 wird aufgebaut</source>
        <translation>Connecting to socketcand %1</translation>
    </message>
    <message>
        <source>socketcand %1: Anmeldung läuft</source>
        <translation>socketcand %1: logging in</translation>
    </message>
    <message>
        <source>PHYDm (Tavrin) 1.0, C167CS/ST10R167 simuliert</source>
        <translation>PHYDm (Tavrin) 1.0, C167CS/ST10R167 simulated</translation>
    </message>
    <message>
        <source>st10flasher (Tavrin) 1.0, ST10F269 simuliert</source>
        <translation>st10flasher (Tavrin) 1.0, ST10F269 simulated</translation>
    </message>
    <message>
        <source>stbllib (Tavrin) 1.0, STM32 System-Bootloader AN3155</source>
        <translation>stbllib (Tavrin) 1.0, STM32 system boot loader AN3155</translation>
    </message>
    <message>
        <source>ST10F269 (simuliert)</source>
        <translation>ST10F269 (simulated)</translation>
    </message>
    <message>
        <source>Keine Verbindung zum Flash-Monitor</source>
        <translation>No connection to the flash monitor</translation>
    </message>
    <message>
        <source>Unbekannte Schnittstelle</source>
        <translation>Unknown interface</translation>
    </message>
    <message>
        <source>Schnittstelle nicht geöffnet</source>
        <translation>Interface not open</translation>
    </message>
    <message>
        <source>Unbekannter Block</source>
        <translation>Unknown block</translation>
    </message>
    <message>
        <source>%1 KByte Bank %2 (%3H-%4H)</source>
        <translation>%1 KByte, bank %2 (%3H-%4H)</translation>
    </message>
    <message>
        <source>Kein Dateiname</source>
        <translation>No file name</translation>
    </message>
    <message>
        <source>Datei %1 nicht lesbar</source>
        <translation>Cannot read file %1</translation>
    </message>
    <message>
        <source>Datei %1 nicht schreibbar</source>
        <translation>Cannot write file %1</translation>
    </message>
    <message>
        <source>Keine gültige Intel-Hex-Datei: %1</source>
        <translation>Not a valid Intel hex file: %1</translation>
    </message>
    <message>
        <source>Keine Datei geladen</source>
        <translation>No file loaded</translation>
    </message>
    <message>
        <source>Blank-Check nicht möglich: %1</source>
        <translation>Blank check not possible: %1</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Block %1 ist gesperrt</source>
        <translation>Block %1 is locked</translation>
    </message>
    <message>
        <source>Adresse %1H liegt nicht im Flash</source>
        <translation>Address %1H is not in the flash</translation>
    </message>
    <message>
        <source>Flash an Adresse %1H nicht gelöscht</source>
        <translation>Flash at address %1H not erased</translation>
    </message>
    <message>
        <source>Externer Flash-Monitor wird nicht unterstützt</source>
        <translation>External flash monitor not supported</translation>
    </message>
    <message>
        <source>Vergleich fehlgeschlagen an Adresse %1H</source>
        <translation>Verification failed at address %1H</translation>
    </message>
    <message>
        <source>Ungültige Frequenz</source>
        <translation>Invalid frequency</translation>
    </message>
    <message>
        <source>Ungültiger Bereich</source>
        <translation>Invalid range</translation>
    </message>
    <message>
        <source>Kein Block gewählt</source>
        <translation>No block selected</translation>
    </message>
    <message>
        <source>Zeile %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>Satz beginnt nicht mit &apos;:&apos;</source>
        <translation>record does not begin with &apos;:&apos;</translation>
    </message>
    <message>
        <source>ungültiges Zeichen</source>
        <translation>invalid character</translation>
    </message>
    <message>
        <source>Satzlänge falsch</source>
        <translation>record length wrong</translation>
    </message>
    <message>
        <source>Prüfsumme falsch</source>
        <translation>checksum wrong</translation>
    </message>
    <message>
        <source>unbekannter Satztyp</source>
        <translation>unknown record type</translation>
    </message>
    <message>
        <source>fehlerhafter Satz</source>
        <translation>faulty record</translation>
    </message>
    <message>
        <source>Daten nach dem Endesatz</source>
        <translation>data after the end record</translation>
    </message>
    <message>
        <source>Endesatz fehlt (Datei unvollständig)</source>
        <translation>end record missing (file incomplete)</translation>
    </message>
    <message>
        <source>Adresse außerhalb des Adressraums</source>
        <translation>address outside the address space</translation>
    </message>
    <message>
        <source>keine Daten</source>
        <translation>no data</translation>
    </message>
</context>
<context>
    <name>TCanTiming</name>
    <message>
        <source>CAN Bus Timing</source>
        <translation>CAN Bus Timing</translation>
    </message>
    <message>
        <source>CAN Bus konfigurieren</source>
        <translation>Configure the CAN bus</translation>
    </message>
    <message>
        <source>Frequenzteiler:</source>
        <translation>Prescaler:</translation>
    </message>
    <message>
        <source>SJW:</source>
        <translation>SJW:</translation>
    </message>
    <message>
        <source>Timing1:</source>
        <translation>Timing1:</translation>
    </message>
    <message>
        <source>Timing2:</source>
        <translation>Timing2:</translation>
    </message>
    <message>
        <source>Samples:</source>
        <translation>Samples:</translation>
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
</TS>
