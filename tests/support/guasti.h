// Fault injection at the system-call boundary: makes one call of a file
// system function fail, so that tests can break a save at every step.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zor::test {

/// The steps of replacing a file, each with the call that does it.
enum class Passo {
  CREA,         // mkstemp: the temporary file cannot be created
  PERMESSI,     // fchmod
  SCRIVI,       // write: the bytes go to /dev/full, "no space left"
  SINCRONIZZA,  // fsync
  CHIUDI,       // close (the descriptor is closed all the same)
  RINOMINA,     // rename: the replacement is refused
};

/// While it lives, the next call of the step's function fails with \a
/// errore (for SCRIVI the device's own error, ENOSPC); with \a dopo, the
/// call after that many more, which pass.  Only one Guasto may be armed at
/// a time.
class Guasto {
 public:
  Guasto(Passo passo, int errore, int dopo = 0);
  ~Guasto();
  Guasto(const Guasto&) = delete;
  Guasto& operator=(const Guasto&) = delete;
  /// True once the fault has been injected.
  bool scattato() const;
};

/// Every step with the errno a real system gives there.
struct CasoGuasto {
  const char* nome;
  Passo passo;
  int errore;
};
const std::vector<CasoGuasto>& casi_guasto();

/// The names of the entries of \a cartella, sorted.
std::vector<std::string> contenuto(const std::filesystem::path& cartella);

/// Runs \a corpo in a child process that cannot bypass file permissions
/// (it becomes user and group "nobody" when started as root) and returns
/// its exit status, or 99 when the child could not be set up.
int come_utente_comune(const std::function<int()>& corpo);

}  // namespace zor::test
