// The platform's constants on Windows.
#include "platform/sistema.h"

#include <cstdlib>

namespace zor::piattaforma {

const std::string_view PORTA_DEFAULT = "COM1";
const std::string_view A_CAPO = "\r\n";

std::filesystem::path cartella_utente() {
  // The wide form: a user name outside the ANSI code page stays whole.
  const wchar_t* v = _wgetenv(L"USERPROFILE");
  return v ? std::filesystem::path(v) : std::filesystem::path();
}

}  // namespace zor::piattaforma
