// Character mode and the zero-timeout key poll on POSIX terminals.
#include "platform/tastiera.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace zor::piattaforma {

// Switches standard input out of canonical mode and echo with reads that never wait, and keeps the
// old termios in Salvato so that the destructor can restore it once output is flushed. Keys are
// polled one byte at a time with a zero timeout.
struct ModoCarattere::Salvato {
  termios t;
};

ModoCarattere::ModoCarattere() {
  if (isatty(STDIN_FILENO) != 1)
    return;
  termios t{};
  if (tcgetattr(STDIN_FILENO, &t) != 0)
    return;
  termios nuovo = t;
  // ISIG stays on: Ctrl+C still raises the interrupt.
  nuovo.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  // With VMIN and VTIME at 0, a read returns at once, with nothing when no key waits.
  nuovo.c_cc[VMIN] = 0;
  nuovo.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &nuovo) != 0)
    return;
  salvato_ = std::make_unique<Salvato>(Salvato{t});
}

ModoCarattere::~ModoCarattere() {
  if (!salvato_)
    return;
  std::cout.flush();
  std::fflush(stdout);
  // TCSADRAIN restores the settings only after the written output has gone out.
  tcsetattr(STDIN_FILENO, TCSADRAIN, &salvato_->t);
}

std::intptr_t ModoCarattere::risveglio() const {
  return salvato_ ? STDIN_FILENO : -1;
}

std::optional<char> ModoCarattere::tasto() {
  if (!salvato_)
    return std::nullopt;
  pollfd pf{STDIN_FILENO, POLLIN, 0};
  if (::poll(&pf, 1, 0) <= 0 || !(pf.revents & POLLIN))
    return std::nullopt;
  char c = 0;
  if (::read(STDIN_FILENO, &c, 1) != 1)
    return std::nullopt;
  return c;
}

}  // namespace zor::piattaforma
