// ESC from the keyboard while reception runs.
#pragma once

#include <cstdint>

#include "platform/tastiera.h"

namespace zor {

/// A scope object: entering it puts the keyboard in character mode (when
/// standard input is a terminal), leaving it restores the keyboard.
class Tastiera {
 public:
  Tastiera() = default;
  Tastiera(const Tastiera&) = delete;
  Tastiera& operator=(const Tastiera&) = delete;

  /// True when ESC was pressed since the previous call.  Reads and drops
  /// every key waiting up to the first ESC; keys that send escape
  /// sequences (arrows, function keys) therefore count as ESC.  Always
  /// false when standard input is not a terminal.
  bool esc();

  /// True when keys are polled, so that a wait may also end on a key.
  bool attiva() const { return modo_.attivo(); }

  /// What a wait on the serial port also watches so that it ends on a key
  /// (see PortaSeriale::leggi); piattaforma::NESSUN_RISVEGLIO when keys
  /// are not polled.
  std::intptr_t risveglio() const { return modo_.risveglio(); }

 private:
  piattaforma::ModoCarattere modo_;
};

}  // namespace zor
