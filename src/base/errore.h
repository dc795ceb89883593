// The two ways a command ends early: a failure with a message, or Ctrl+C.
#pragma once

#include <stdexcept>
#include <string>

namespace zor {

/// A failure that ends the running command.  The main loop shows its
/// message after "ERRORE : ".
class Errore : public std::runtime_error {
 public:
  explicit Errore(const std::string& messaggio)
      : std::runtime_error(messaggio) {}
};

/// The user pressed Ctrl+C.  Deliberately not a std::exception, so that no
/// handler that catches std::exception for a local message can swallow it.
struct Interrotto {};

}  // namespace zor
