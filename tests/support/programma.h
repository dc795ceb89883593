// Running the built program as a surveyor would, with scripted answers.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zor::test {

struct Esito {
  int stato;           // exit status, or 128 + signal
  std::string uscita;  // standard output
  std::string errori;  // standard error
};

/// Runs \a exe with \a argomenti, standard input read from \a ingresso
/// (then end of input), and the extra environment \a ambiente (PATH, ...).
/// Waits for it to end.
Esito esegui(const std::filesystem::path& exe,
             const std::vector<std::string>& argomenti,
             const std::string& ingresso,
             const std::map<std::string, std::string>& ambiente = {});

}  // namespace zor::test
