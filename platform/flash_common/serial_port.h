#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct termios;

namespace flashlib {

struct LineSettings {
  int baud = 57600;
  int dataBits = 8;         // 5..8
  int parity = 0;           // 0 none, 1 odd, 2 even
  int stopBits = 1;         // 1 or 2
  bool flowControl = false; // RTS/CTS
  bool operator==(const LineSettings &) const = default;
};

// The terminal settings for a raw line with `settings`; false for values a line cannot take.
// (Pseudo-terminals ignore parity and stop bits, so tests check the settings here.)
bool makeTermios(const LineSettings &settings, termios &t);

// The device behind "COM1".."COM4" (set by the program, default /dev/ttyUSB0..3).
std::string deviceForPort(int number);
bool setDeviceForPort(int number, const char *device);
// 1..4 for "Com1".."Com4" (any case), 0 otherwise.
int portNumber(const char *name);

// Copies `text` into a caller's buffer of `size` bytes, always zero-terminated.
void copyText(char *buffer, std::size_t size, const std::string &text);

// A serial line in raw mode, with reads and writes bounded by time-outs.
class SerialPort {
public:
  SerialPort() = default;
  ~SerialPort() { close(); }
  SerialPort(const SerialPort &) = delete;
  SerialPort &operator=(const SerialPort &) = delete;

  // False with a German reason in `error`.
  bool open(const std::string &path, const LineSettings &settings, std::string &error);
  bool reconfigure(const LineSettings &settings, std::string &error);
  void close();
  bool isOpen() const { return m_fd >= 0; }
  const std::string &path() const { return m_path; }
  const LineSettings &settings() const { return m_settings; }
  // The last open failed because another program holds the line.
  bool busy() const { return m_busy; }
  // The line hung up (a USB adapter pulled out): every read and write fails at once from then on.
  bool hungUp() const { return m_hungUp; }

  bool write(const uint8_t *data, std::size_t length, int timeoutMs);
  // Reads exactly `length` bytes unless the time-out passes first or the line hangs up; the
  // count read.
  std::size_t read(uint8_t *data, std::size_t length, int timeoutMs);
  void discardInput();
  // Modem lines (TIOCM_RTS, TIOCM_DTR, ...): false when the line has none.
  bool setLine(int bit, bool on);
  bool getLine(int bit, bool &on);
  // Holds the transmit line low (a break) or releases it.
  bool setBreak(bool on);

private:
  int m_fd = -1;
  std::string m_path;
  LineSettings m_settings;
  bool m_busy = false;
  bool m_hungUp = false;
};

} // namespace flashlib
