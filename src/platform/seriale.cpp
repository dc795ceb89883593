// What the serial port does the same on every system: ownership of the
// handle, which each system's file closes in chiudi().
#include "platform/seriale.h"

#include <utility>

namespace zor::piattaforma {

PortaSeriale::PortaSeriale(PortaSeriale&& altra) noexcept
    : handle_(std::exchange(altra.handle_, -1)) {}

PortaSeriale& PortaSeriale::operator=(PortaSeriale&& altra) noexcept {
  if (this != &altra) {
    chiudi();
    handle_ = std::exchange(altra.handle_, -1);
  }
  return *this;
}

PortaSeriale::~PortaSeriale() { chiudi(); }

}  // namespace zor::piattaforma
