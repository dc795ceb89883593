// Running the built program on a pseudo-terminal, as a surveyor at the
// keyboard would.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace zor::test {

class ProgrammaPty {
 public:
  /// Starts \a exe with \a argomenti, its standard input, output and error
  /// on the slave side of a new pseudo-terminal.
  ProgrammaPty(const std::filesystem::path& exe,
               const std::vector<std::string>& argomenti);
  ~ProgrammaPty();
  ProgrammaPty(const ProgrammaPty&) = delete;
  ProgrammaPty& operator=(const ProgrammaPty&) = delete;

  /// Types \a testo (a Ctrl+C is "\x03").
  void scrivi(const std::string& testo);
  /// Reads until \a testo has appeared after what earlier calls consumed;
  /// false when it does not come within \a limite (a generous limit: this
  /// only keeps a broken test from hanging).
  bool aspetta(const std::string& testo,
               std::chrono::milliseconds limite = std::chrono::seconds(60));
  /// Sends the signal \a numero to the program, as the system would.
  void segnale(int numero);
  /// True when the terminal echoes typed keys (as it must whenever the
  /// program is not receiving).
  bool eco_attiva() const;
  /// Everything the program wrote so far.
  const std::string& uscita() const { return letto_; }
  /// Waits for the program to end and returns its exit status (128 + signal
  /// when a signal ended it).
  int fine();

 private:
  /// Reads what the program wrote, waiting at most \a attesa_ms for it;
  /// false once the terminal has reported its end.
  bool leggi_disponibile(int attesa_ms);
  int master_ = -1;
  pid_t pid_ = -1;
  std::string letto_;
  std::size_t consumato_ = 0;
};

}  // namespace zor::test
