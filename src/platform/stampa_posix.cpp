// Printing with "lp" on POSIX systems.
#include "platform/stampa.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fmt/format.h>

#include "base/errore.h"

// Prints by spawning lp with its own argument vector (-d and the printer only when one is named),
// waits for it, and turns a failed start or wait, a non-zero exit or a killing signal into Errore.
extern char** environ;

namespace zor::piattaforma {

void stampa(const std::filesystem::path& file, const std::string& stampante) {
  std::vector<std::string> arg = {"lp"};
  if (!stampante.empty()) {
    arg.push_back("-d");
    arg.push_back(stampante);
  }
  arg.push_back(file.string());
  // argv points into arg's strings, so arg must not change until the spawn is done.
  std::vector<char*> argv;
  for (auto& a : arg)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int e = posix_spawnp(&pid, "lp", nullptr, nullptr, argv.data(), environ);
  if (e != 0)
    throw Errore(std::string("lp: ") + std::strerror(e));
  int stato = 0;
  // A signal that interrupts the wait retries it, so the child is always waited for.
  while (waitpid(pid, &stato, 0) < 0) {
    if (errno != EINTR)
      throw Errore(std::string("lp: ") + std::strerror(errno));
  }
  // A print command that fails has not printed: say so.
  if (WIFEXITED(stato) && WEXITSTATUS(stato) != 0)
    throw Errore(fmt::format("lp terminato con stato {}", WEXITSTATUS(stato)));
  if (WIFSIGNALED(stato))
    throw Errore(fmt::format("lp terminato dal segnale {}", WTERMSIG(stato)));
}

}  // namespace zor::piattaforma
