// Fault injection at the system-call boundary.  This file defines mkstemp,
// fchmod, write, fsync, close and rename for the test executable that links
// it; each passes the call on to the C library unless a Guasto is armed for
// it.
#include "support/guasti.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>

namespace zor::test {

namespace {

constexpr int NESSUNO = -1;
std::atomic<int> armato{NESSUNO};  // a Passo, or NESSUNO
std::atomic<int> errore_armato{0};
std::atomic<bool> scattato_{false};
std::atomic<int> da_lasciare{0};  // calls of the armed step still to pass

// True, once, when the call of \a passo is the one to fail.
bool colpisci(Passo passo) {
  if (armato.load() != static_cast<int>(passo))
    return false;
  if (da_lasciare.fetch_sub(1) > 0)
    return false;
  int atteso = static_cast<int>(passo);
  if (!armato.compare_exchange_strong(atteso, NESSUNO))
    return false;
  scattato_ = true;
  return true;
}

template <typename F>
F originale(const char* nome) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

}  // namespace

Guasto::Guasto(Passo passo, int errore, int dopo) {
  errore_armato = errore;
  scattato_ = false;
  da_lasciare = dopo;
  armato = static_cast<int>(passo);
}

Guasto::~Guasto() { armato = NESSUNO; }

bool Guasto::scattato() const { return scattato_; }

const std::vector<CasoGuasto>& casi_guasto() {
  static const std::vector<CasoGuasto> casi = {
      {"temporary file refused", Passo::CREA, EACCES},
      {"no more files in the folder", Passo::CREA, ENOSPC},
      {"permissions refused", Passo::PERMESSI, EPERM},
      {"disk full", Passo::SCRIVI, ENOSPC},
      {"flush to disk fails", Passo::SINCRONIZZA, EIO},
      {"close fails", Passo::CHIUDI, EIO},
      {"rename refused", Passo::RINOMINA, EACCES},
      {"rename onto a read-only file system", Passo::RINOMINA, EROFS},
  };
  return casi;
}

std::vector<std::string> contenuto(const std::filesystem::path& cartella) {
  std::vector<std::string> nomi;
  for (const auto& e : std::filesystem::directory_iterator(cartella))
    nomi.push_back(e.path().filename().string());
  std::sort(nomi.begin(), nomi.end());
  return nomi;
}

int come_utente_comune(const std::function<int()>& corpo) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0)
    return 99;
  if (pid == 0) {
    if (geteuid() == 0) {
      constexpr gid_t NOGROUP = 65534;
      constexpr uid_t NOBODY = 65534;
      if (setgroups(0, nullptr) != 0 || setgid(NOGROUP) != 0 ||
          setuid(NOBODY) != 0)
        _exit(99);
    }
    _exit(corpo());
  }
  int stato = 0;
  while (waitpid(pid, &stato, 0) < 0)
    if (errno != EINTR)
      return 99;
  return WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato);
}

}  // namespace zor::test

using zor::test::colpisci;
using zor::test::errore_armato;
using zor::test::originale;
using zor::test::Passo;

extern "C" {

int mkstemp(char* modello) {
  if (colpisci(Passo::CREA)) {
    errno = errore_armato;
    return -1;
  }
  return originale<int (*)(char*)>("mkstemp")(modello);
}

int fchmod(int fd, mode_t modo) noexcept {
  if (colpisci(Passo::PERMESSI)) {
    errno = errore_armato;
    return -1;
  }
  return originale<int (*)(int, mode_t)>("fchmod")(fd, modo);
}

ssize_t write(int fd, const void* buf, size_t n) {
  using Write = ssize_t (*)(int, const void*, size_t);
  if (colpisci(Passo::SCRIVI)) {
    // The device's own answer: "No space left on device".
    const int pieno = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (pieno < 0) {
      errno = ENOSPC;
      return -1;
    }
    const ssize_t r = originale<Write>("write")(pieno, buf, n);
    const int e = errno;
    originale<int (*)(int)>("close")(pieno);
    errno = e;
    return r;
  }
  return originale<Write>("write")(fd, buf, n);
}

int fsync(int fd) {
  if (colpisci(Passo::SINCRONIZZA)) {
    errno = errore_armato;
    return -1;
  }
  return originale<int (*)(int)>("fsync")(fd);
}

int close(int fd) {
  const int r = originale<int (*)(int)>("close")(fd);
  if (colpisci(Passo::CHIUDI)) {
    // Linux closes the descriptor even when close reports an error.
    errno = errore_armato;
    return -1;
  }
  return r;
}

int rename(const char* da, const char* a) noexcept {
  if (colpisci(Passo::RINOMINA)) {
    errno = errore_armato;
    return -1;
  }
  return originale<int (*)(const char*, const char*)>("rename")(da, a);
}

}  // extern "C"
