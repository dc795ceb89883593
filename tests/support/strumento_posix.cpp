// The instrument's end of a serial cable on a pseudo-terminal pair.
#include "support/strumento.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace zor::test {

Strumento::Strumento() {
  char nome[256] = {};
  if (openpty(&master_, &slave_, nome, nullptr, nullptr) != 0)
    throw std::runtime_error("openpty failed");
  // F_SETFD replaces the descriptor flags with FD_CLOEXEC alone, so each end is closed across
  // exec.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  termios t{};
  tcgetattr(slave_, &t);
  // cfmakeraw turns off echo, line buffering and CR/NL translation on the slave, so bytes reach
  // the reader unchanged.
  cfmakeraw(&t);
  tcsetattr(slave_, TCSANOW, &t);
  nome_ = nome;
}

Strumento::~Strumento() {
  // Closes the master first if it is still open; a test that already called stacca leaves nothing
  // for this call to do.
  stacca();
  close(slave_);
}

void Strumento::invia(std::string_view byte) {
  std::size_t fatti = 0;
  while (fatti < byte.size()) {
    // write may take fewer bytes than asked, so the loop resumes from fatti until the whole view
    // is sent.
    const ssize_t n = write(master_, byte.data() + fatti, byte.size() - fatti);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      throw std::runtime_error("write to the instrument's pty failed");
    fatti += static_cast<std::size_t>(n);
  }
}

void Strumento::invia(const std::vector<std::uint8_t>& byte) {
  invia(std::string_view(reinterpret_cast<const char*>(byte.data()),
                         byte.size()));
}

void Strumento::stacca() {
  if (master_ >= 0)
    close(master_);
  // Resetting to -1 makes a second call, and the destructor's own call, do nothing.
  master_ = -1;
}

}  // namespace zor::test
