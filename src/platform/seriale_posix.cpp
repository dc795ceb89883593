// The serial port on POSIX systems: termios on the device path.
#include "platform/seriale.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "base/errore.h"

namespace zor::piattaforma {

namespace {

std::string testo_errno(int e) { return std::strerror(e); }

// The speeds termios can name.  Others are refused rather than silently
// replaced by a neighbour.
speed_t velocita(long long baud) {
  switch (baud) {
    case 50: return B50;
    case 75: return B75;
    case 110: return B110;
    case 134: return B134;
    case 150: return B150;
    case 200: return B200;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
#ifdef B460800
    case 460800: return B460800;
#endif
#ifdef B921600
    case 921600: return B921600;
#endif
    default:
      throw Errore(fmt::format("velocità {} non supportata", baud));
  }
}

}  // namespace

PortaSeriale PortaSeriale::apri(const std::string& nome, long long baud,
                                Modo modo, bool rtscts) {
  const speed_t v = velocita(baud);
  // Non-blocking, so that a read never waits beyond what poll allowed, and
  // no controlling terminal is taken over.
  const int fd = ::open(nome.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0)
    throw Errore(testo_errno(errno));
  PortaSeriale porta(fd);
  // The terminal the program runs on, named as the port, would be set raw
  // and read as the instrument: the keyboard lost, the screen garbled.
  // tcgetpgrp answers only for the controlling terminal (/dev/tty too).
  if (tcgetpgrp(fd) != -1)
    throw Errore("è il terminale su cui gira il programma");
  struct stat p {};
  if (fstat(fd, &p) == 0 && S_ISCHR(p.st_mode))
    for (const int mio : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
      struct stat m {};
      if (fstat(mio, &m) == 0 && S_ISCHR(m.st_mode) && m.st_rdev == p.st_rdev)
        throw Errore("è il terminale su cui gira il programma");
    }
  termios t{};
  if (tcgetattr(fd, &t) != 0)
    throw Errore(testo_errno(errno));
  cfmakeraw(&t);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB |
                                      CRTSCTS);
  t.c_cflag |= CLOCAL | CREAD;
  switch (modo) {
    case Modo::M7E1:
      t.c_cflag |= CS7 | PARENB;
      break;
    case Modo::M8N1:
      t.c_cflag |= CS8;
      break;
  }
  if (rtscts)
    t.c_cflag |= CRTSCTS;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (cfsetispeed(&t, v) != 0 || cfsetospeed(&t, v) != 0)
    throw Errore(testo_errno(errno));
  // The settings are not read back: a pseudo-terminal accepts 7E1 and keeps
  // 8N1, which is no failure of the port.
  if (tcsetattr(fd, TCSANOW, &t) != 0)
    throw Errore(testo_errno(errno));
  return porta;
}

void PortaSeriale::chiudi() noexcept {
  if (handle_ >= 0)
    ::close(static_cast<int>(handle_));
  handle_ = -1;
}

std::size_t PortaSeriale::leggi(std::span<std::uint8_t> buf,
                                std::chrono::milliseconds attesa,
                                std::intptr_t risveglio) {
  if (handle_ < 0)
    throw Errore("porta chiusa");
  const int fd = static_cast<int>(handle_);
  pollfd pf[2] = {{fd, POLLIN, 0}, {static_cast<int>(risveglio), POLLIN, 0}};
  const int n = ::poll(pf, risveglio == NESSUN_RISVEGLIO ? 1 : 2,
                       static_cast<int>(attesa.count()));
  if (n < 0) {
    // A signal (Ctrl+C) ends the wait; the caller looks at its flag.
    if (errno == EINTR)
      return 0;
    throw Errore(testo_errno(errno));
  }
  if (pf[0].revents == 0)
    return 0;  // timeout, or the other handle is ready
  if (pf[0].revents & POLLNVAL)
    throw Errore("porta non valida");
  // Bytes still waiting are taken before a hang-up is reported.
  for (;;) {
    const ssize_t letti = ::read(fd, buf.data(), buf.size());
    if (letti > 0)
      return static_cast<std::size_t>(letti);
    if (letti < 0 && errno == EINTR)
      continue;
    if (letti < 0 && errno != EAGAIN)
      throw Errore(testo_errno(errno));
    break;
  }
  if (pf[0].revents & (POLLHUP | POLLERR))
    throw Errore("linea interrotta");
  return 0;
}

bool PortaSeriale::imposta_dtr() {
  int bit = TIOCM_DTR;
  return ::ioctl(static_cast<int>(handle_), TIOCMBIS, &bit) == 0;
}

bool PortaSeriale::imposta_rts() {
  int bit = TIOCM_RTS;
  return ::ioctl(static_cast<int>(handle_), TIOCMBIS, &bit) == 0;
}

}  // namespace zor::piattaforma
