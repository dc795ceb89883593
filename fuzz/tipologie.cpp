// Fuzz target: loading the typology table.  A table that loads saves and
// loads back to the same table.
#include <vector>

#include "base/errore.h"
#include "formats/tipologie.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
  using zor::fuzz::verifica;
  const zor::Tipologie t =
      zor::Tipologie::da_byte(std::vector<std::uint8_t>(d, d + n));
  for (const auto& [cod, tipo] : t.tab) {
    verifica(cod >= 1 && cod <= zor::TIPO_MAX, "code outside 1-99");
    verifica(!tipo.descr.empty(), "a code without a description");
  }
  const auto salvato = t.a_byte();  // attributes read from 16 bits fit
  verifica(salvato.size() == zor::TIPO_REC * (zor::TIPO_MAX + 1),
           "table image of the wrong size");
  verifica(zor::Tipologie::da_byte(salvato).tab == t.tab,
           "table changed by a save");
  return 0;
}
