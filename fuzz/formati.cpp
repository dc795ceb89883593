// Fuzz target: any bytes as a download.  Telling the format never fails,
// and every reader, whatever the format found, gives a survey that can be
// saved and loads back the same, or refuses it with a reason; a survey it
// gives always opens with a station.
#include <string>
#include <vector>

#include "base/errore.h"
#include "instrument/formati.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
  using zor::fuzz::verifica;
  const std::string_view testo = zor::fuzz::testo(d, n);
  const zor::Formato* trovato = zor::riconosci(testo);
  verifica(!trovato || !zor::prima_riga(testo).empty(),
           "a format found in a download without lines");
  for (const zor::Formato& f : zor::FORMATI) {
    std::string copia(testo);
    const zor::Conversione c = f.leggi(copia, "CASCINA", {});
    verifica(c.letti >= 0 && c.scartati >= 0 && c.scartati <= c.letti,
             "more lines discarded than read");
    if (!c.formato.empty() && c.rifiuto.empty() && !c.ril.rec.empty())
      verifica(c.ril.rec.front().stazione(),
               "a survey of another format that opens without a station");
    zor::fuzz::salvato_e_riletto(c.ril);
  }
  return 0;
}
