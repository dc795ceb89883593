// The platform's constants on POSIX systems.
#include "platform/sistema.h"

#include <cstdlib>

namespace zor::piattaforma {

const std::string_view PORTA_DEFAULT = "/dev/ttyUSB0";
const std::string_view A_CAPO = "\n";

std::filesystem::path cartella_utente() {
  const char* v = std::getenv("HOME");
  return v ? std::filesystem::path(v) : std::filesystem::path();
}

}  // namespace zor::piattaforma
