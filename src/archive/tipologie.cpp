// The jobs folder's typology table, TIPO.DAT.
#include "archive/tipologie.h"

#include <system_error>

#include "platform/file.h"

namespace zor {

Tipologie carica_tipologie(const std::filesystem::path& percorso) {
  std::error_code ec;
  // Only a file known to be absent gives the empty table; when the check itself fails, ec is set
  // and the code goes on to read the file anyway.
  if (!std::filesystem::exists(percorso, ec) && !ec)
    return Tipologie{};
  return Tipologie::da_byte(piattaforma::leggi_file(percorso));
}

void salva_tipologie(const Tipologie& tip,
                     const std::filesystem::path& percorso) {
  piattaforma::scrivi_atomico(percorso, tip.a_byte());
}

}  // namespace zor
