// Running the built program with scripted answers.
#include "support/programma.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "support/supporto.h"

// This is the test process's own environment, which the child inherits below, with ambiente
// applied over it.
extern char** environ;

namespace zor::test {

namespace fs = std::filesystem;

Esito esegui(const fs::path& exe, const std::vector<std::string>& argomenti,
             const std::string& ingresso,
             const std::map<std::string, std::string>& ambiente) {
  // mkdtemp fills in the XXXXXX inside the string's buffer, so afterwards modello names the new
  // folder that holds in, out and err.
  std::string modello = (fs::temp_directory_path() / "zor-run-XXXXXX").string();
  if (!mkdtemp(modello.data()))
    throw std::runtime_error("mkdtemp failed");
  const fs::path tmp = modello;
  // The whole input is on disk before the child starts, so the child reads end of input after
  // ingresso instead of waiting for more.
  scrivi(tmp / "in", ingresso);

  std::vector<std::string> arg = {exe.string()};
  arg.insert(arg.end(), argomenti.begin(), argomenti.end());
  // argv points into the buffers of arg, so arg must stay alive until the spawn. The list ends
  // with the null pointer that exec requires.
  std::vector<char*> argv;
  for (auto& a : arg)
    argv.push_back(a.data());
  argv.push_back(nullptr);

  // Collecting into a map lets entries of ambiente replace inherited ones with the same name.
  // Entries without '=' are dropped.
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string s = *e;
    const auto uguale = s.find('=');
    if (uguale != std::string::npos)
      env[s.substr(0, uguale)] = s.substr(uguale + 1);
  }
  for (const auto& [k, v] : ambiente)
    env[k] = v;
  std::vector<std::string> env_testo;
  for (const auto& [k, v] : env)
    env_testo.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (auto& e : env_testo)
    envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t azioni;
  posix_spawn_file_actions_init(&azioni);
  const std::string in = (tmp / "in").string(), out = (tmp / "out").string(),
                    err = (tmp / "err").string();
  // These actions run in the child only, opening the three files as descriptors 0, 1 and 2. out
  // and err are created or truncated with mode 0600.
  posix_spawn_file_actions_addopen(&azioni, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&azioni, 1, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&azioni, 2, err.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  // argv[0], the full path of exe, is used as given, because posix_spawn does not search PATH.
  const int e = posix_spawn(&pid, argv[0], &azioni, nullptr, argv.data(),
                            envp.data());
  posix_spawn_file_actions_destroy(&azioni);
  if (e != 0)
    throw std::runtime_error("cannot start " + exe.string());
  int st = 0;
  waitpid(pid, &st, 0);
  // A signal maps to 128 plus its number, so SIGKILL (9) gives 137.
  Esito esito{WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st),
              leggi(tmp / "out"), leggi(tmp / "err")};
  // The output has already been read into esito, so the folder can go.
  fs::remove_all(tmp);
  return esito;
}

}  // namespace zor::test
