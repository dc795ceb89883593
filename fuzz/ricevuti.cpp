// Fuzz target: the bytes of a downloaded .RIL file, read into lines and
// converted into a survey.  Whatever the lines hold, the survey that comes
// out can be saved and loads back to the same records.
#include <string>
#include <vector>

#include "base/errore.h"
#include "formats/ril.h"
#include "instrument/conversione.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
  using zor::fuzz::verifica;
  const std::vector<std::string> righe = zor::righe_ril(zor::fuzz::testo(d, n));
  for (const auto& r : righe)
    verifica(!r.empty() && zor::rifila(r) == r, "a line not trimmed");
  const zor::Conversione c = zor::converti(righe, "CASCINA");
  verifica(c.letti >= 0 && static_cast<std::size_t>(c.letti) <= righe.size(),
           "more lines read than given");
  verifica(c.scartati >= 0 && c.scartati <= c.letti,
           "more lines discarded than read");
  // What the file keeps stays as it is through a second load and save.
  const zor::Rilievo riletto = zor::fuzz::salvato_e_riletto(c.ril);
  for (std::size_t i = 0; i < c.ril.rec.size(); ++i) {
    const zor::Record& a = c.ril.rec[i];
    const zor::Record& b = riletto.rec[i];
    verifica(a.tipo == b.tipo && a.h == b.h && a.cod == b.cod,
             "a converted record changed by a save");
    verifica(a.stazione() || (a.az == b.az && a.zen == b.zen &&
                              a.dist == b.dist),
             "a converted measurement changed by a save");
  }
  return 0;
}
