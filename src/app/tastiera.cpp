// ESC from the keyboard while reception runs.
#include "app/tastiera.h"

namespace zor {

bool Tastiera::esc() {
  while (const auto c = modo_.tasto())
    if (*c == '\x1b')
      return true;
  return false;
}

}  // namespace zor
