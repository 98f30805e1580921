#pragma once

#include "protocol/device_data.h"

#include <QString>
#include <QStringList>

class DevicePanelModel;

// What the serial dialog TSerial shows, for the serial interface (Seriell1) or for the printer
// line (DruckerParams with its paper format). Lists hold their selected entry (-1: none); the
// paper fields hold their text.
struct SerialValues {
  enum class Mode { SerialInterface, Printer };
  static constexpr int PaperMax = 126;

  Mode mode = Mode::SerialInterface;
  int baud = -1;      // CBaud: "19200" .. "1200"
  int datenbit = -1;  // CDatenbit: "7", "8"
  int stopbit = -1;   // CStopbit: "0", "1", "2"
  int parity = -1;    // CParity: index = Parity
  int handshake = -1; // CMode: index = Mode
  QString startFeed;
  QString pageLength;
  QString endFeed;
  bool formFeed = false;

  static QStringList baudTexts();
  static QStringList datenbitTexts();
  static QStringList stopbitTexts();
  static QStringList parityTexts();
  static QStringList modeTexts();

  // The serial interface shows an empty paper format; the printer its stored one.
  static SerialValues load(Mode mode, const DeviceData &data);
  // Into Seriell1 or DruckerParams by mode; the paper format only for the printer.
  void writeBack(DeviceData &data) const;
  // Ok of the drop-down: writes back, and for the serial interface the panel's rate list
  // CDevSeriell1 selects the entry at the position of the chosen rate.
  void apply(DevicePanelModel &panel) const;

  // A paper field when it is left: a number above 126 becomes "126".
  static QString limitPaperField(const QString &text);
  static bool paperFormatEnabled(Mode mode) { return mode == Mode::Printer; }
};
