/*
 * Opens a serial line and sets it up for raw, non-blocking traffic. open() checks the rate before
 * touching the device and takes an exclusive lock before changing any setting, so a line locked by
 * another program keeps its configuration. Once the descriptor exists, each failure closes it
 * before returning -1 with a reason.
 */
#include "serial_line.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

namespace canlink {

namespace {

speed_t speedFor(int baud) {
  switch (baud) {
  case 9600:
    return B9600;
  case 19200:
    return B19200;
  case 38400:
    return B38400;
  case 57600:
    return B57600;
  case 115200:
    return B115200;
  case 230400:
    return B230400;
  case 460800:
    return B460800;
  case 500000:
    return B500000;
  case 921600:
    return B921600;
  case 1000000:
    return B1000000;
  case 2000000:
    return B2000000;
  case 3000000:
    return B3000000;
  default:
    // B0 marks an unsupported rate. As a real setting it means hang up, so open() rejects it
    // before configuring the line.
    return B0;
  }
}

} // namespace

bool SerialLine::supportedBaud(int baud) { return speedFor(baud) != B0; }

int SerialLine::open(const std::string &path, int baud, std::string &error) {
  const speed_t speed = speedFor(baud);
  if (speed == B0) {
    error = "Baudrate " + std::to_string(baud) + " wird nicht unterstützt";
    return -1;
  }
  // O_NOCTTY keeps the line from becoming the controlling terminal; O_NONBLOCK also keeps the open
  // from waiting for a carrier.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    if (e == ENOENT || e == ENODEV || e == ENXIO)
      error = "Serielle Schnittstelle " + path + " nicht gefunden";
    else if (e == EACCES || e == EPERM)
      error = "Keine Berechtigung für " + path + " (Benutzer in die Gruppe dialout aufnehmen)";
    else
      error = "Serielle Schnittstelle " + path + " lässt sich nicht öffnen: " + std::strerror(e);
    return -1;
  }
  if (!::isatty(fd)) {
    ::close(fd);
    error = path + " ist keine serielle Schnittstelle";
    return -1;
  }
  // One program per adapter: a second one would steal half of the replies.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    error = "Serielle Schnittstelle " + path + " wird bereits von einem anderen Programm benutzt";
    return -1;
  }
  termios tio{};
  if (::tcgetattr(fd, &tio) != 0) {
    // Saved before close(), which may overwrite errno.
    const int e = errno;
    ::close(fd);
    error = "Serielle Schnittstelle " + path + " lässt sich nicht einstellen: " + std::strerror(e);
    return -1;
  }
  ::cfmakeraw(&tio);
  tio.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS);
  // CLOCAL ignores the modem control lines, so an adapter without carrier detect still works.
  tio.c_cflag |= CLOCAL | CREAD | CS8;
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  // VMIN 1 with O_NONBLOCK: no data reads as EAGAIN, so a read of 0 means the line hung up.
  tio.c_cc[VMIN] = 1;
  tio.c_cc[VTIME] = 0;
  ::cfsetispeed(&tio, speed);
  ::cfsetospeed(&tio, speed);
  if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
    const int e = errno;
    ::close(fd);
    error = "Serielle Schnittstelle " + path + " lässt sich nicht einstellen: " + std::strerror(e);
    return -1;
  }
  ::tcflush(fd, TCIOFLUSH);
  // The caller owns the descriptor; closing it also releases the lock.
  return fd;
}

} // namespace canlink
