#pragma once

#include <QString>
#include <QStringList>

// What this machine offers for the bus device (CanBusGeraet) and the serial ports: the
// simulated installation, every CAN network interface, and the serial devices, by their stable
// names where udev gives them (/dev/serial/by-id) so a USB adapter keeps its name when it is
// plugged in elsewhere. The folders are parameters so tests can lay out a machine of their own.
struct DeviceFolders {
  QString sysClassNet = QStringLiteral("/sys/class/net");
  QString dev = QStringLiteral("/dev");
};

// CAN network interfaces (link type 280), by name.
QStringList CanInterfaces(const DeviceFolders &folders = {});
// Serial devices: /dev/serial/by-id/* first, then ttyUSB*, ttyACM* and ttyS* of /dev.
QStringList SerialDevices(const DeviceFolders &folders = {});
// The entries of the bus device list: "sim", "socketcan:<interface>", "slcan:<serial device>",
// and "socketcand:localhost/can0" for a remote installation behind an SSH tunnel.
QStringList BusDeviceChoices(const DeviceFolders &folders = {});
