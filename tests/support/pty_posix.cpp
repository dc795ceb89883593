// Running the built program on a pseudo-terminal.
#include "support/pty.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace zor::test {

ProgrammaPty::ProgrammaPty(const std::filesystem::path& exe,
                           const std::vector<std::string>& argomenti) {
  std::vector<std::string> arg = {exe.string()};
  arg.insert(arg.end(), argomenti.begin(), argomenti.end());
  std::vector<char*> argv;
  for (auto& a : arg)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
  if (pid_ < 0)
    throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
}

ProgrammaPty::~ProgrammaPty() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0)
    close(master_);
}

void ProgrammaPty::scrivi(const std::string& testo) {
  std::size_t fatti = 0;
  while (fatti < testo.size()) {
    const ssize_t n = write(master_, testo.data() + fatti, testo.size() - fatti);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      throw std::runtime_error("write to pty failed");
    }
    fatti += static_cast<std::size_t>(n);
  }
}

void ProgrammaPty::segnale(int numero) { kill(pid_, numero); }

bool ProgrammaPty::eco_attiva() const {
  // The two sides of a pseudo-terminal share one set of settings.
  termios t{};
  if (tcgetattr(master_, &t) != 0)
    return false;
  return (t.c_lflag & ECHO) != 0;
}

bool ProgrammaPty::leggi_disponibile(int attesa_ms) {
  pollfd p{master_, POLLIN, 0};
  const int pronti = poll(&p, 1, attesa_ms);
  if (pronti < 0)
    return errno == EINTR;
  if (pronti == 0)
    return true;
  char buf[4096];
  const ssize_t n = read(master_, buf, sizeof buf);
  if (n > 0) {
    letto_.append(buf, static_cast<std::size_t>(n));
    return true;
  }
  // 0, or EIO on Linux: every slave side is closed and nothing is left.
  return n < 0 && (errno == EINTR || errno == EAGAIN);
}

bool ProgrammaPty::aspetta(const std::string& testo,
                           std::chrono::milliseconds limite) {
  const auto scadenza = std::chrono::steady_clock::now() + limite;
  for (;;) {
    const auto p = letto_.find(testo, consumato_);
    if (p != std::string::npos) {
      consumato_ = p + testo.size();
      return true;
    }
    if (std::chrono::steady_clock::now() > scadenza)
      return false;
    leggi_disponibile(50);
  }
}

int ProgrammaPty::fine() {
  int st = 0;
  // Keep draining the terminal so the program never blocks on output.
  for (;;) {
    const pid_t r = waitpid(pid_, &st, WNOHANG);
    if (r == pid_)
      break;
    leggi_disponibile(20);
  }
  pid_ = -1;
  // The program's last bytes may still be on their way to the master side:
  // read until the terminal reports its end. The limit only keeps a
  // grandchild that holds the terminal open from hanging the test.
  const auto scadenza =
      std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (leggi_disponibile(100) &&
         std::chrono::steady_clock::now() < scadenza) {
  }
  return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

}  // namespace zor::test
