// The console keyboard polled without waiting, as reception needs it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace zor::piattaforma {

/// While it lives, keys reach the program one by one, without Enter and
/// without echo, and Ctrl+C still interrupts.  On POSIX this happens only
/// when standard input is a terminal; elsewhere nothing changes.  Leaving
/// restores the console, after pending output has been written, also when
/// a failure or an interrupt passes.
class ModoCarattere {
 public:
  ModoCarattere();
  ~ModoCarattere();
  ModoCarattere(const ModoCarattere&) = delete;
  ModoCarattere& operator=(const ModoCarattere&) = delete;

  /// True when keys can be polled (the console was switched).
  bool attivo() const { return salvato_ != nullptr; }

  /// The handle that is ready while a key waits, for a wait that must also
  /// end on a key (PortaSeriale::leggi): standard input's descriptor on
  /// POSIX, the console's input HANDLE on Windows; -1 when not attivo().
  std::intptr_t risveglio() const;

  /// The next key already waiting, or nothing; never waits.  Always
  /// nothing when not attivo().
  std::optional<char> tasto();

 private:
  struct Salvato;
  std::unique_ptr<Salvato> salvato_;  // settings to restore, or null
};

}  // namespace zor::piattaforma
