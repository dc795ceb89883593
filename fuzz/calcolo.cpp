// Fuzz target: a survey file from outside, computed and written as a PQR
// point file.  The computation ends on any survey; and when names and
// descriptions hold nothing that the PQR layout gives a meaning to (a comma,
// a line end, 0x1A, a leading "**") and every coordinate is finite, the
// PQR file reads back to the same points, to the 3 decimals written.
#include <cmath>
#include <string>
#include <vector>

#include "app/console.h"
#include "base/errore.h"
#include "formats/testo_dos.h"
#include "formats/rilievo.h"
#include "formats/tipologie.h"
#include "output/pqr.h"
#include "survey/calcolo.h"
#include "fuzz.h"

namespace {

bool pulito(const std::string& s) {
  return s.find_first_of(",\r\n\x1a") == std::string::npos &&
         !zor::spazi_via(s).starts_with("**");
}

bool vicino(double scritto, double letto) {
  return std::fabs(scritto - letto) <=
         0.0005 + 4 * std::fabs(scritto) * 2.3e-16;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
  using zor::fuzz::verifica;
  const std::optional<zor::Rilievo> ril = zor::fuzz::rilievo(d, n);
  if (!ril)
    return 0;
  zor::fuzz::Invio invio;
  const zor::Calcolo calc(*ril, invio);
  const zor::Tipologie tip;
  const std::string file = zor::testo_dos(zor::righe_pqr(calc.stazioni, tip));
  const auto letti = zor::da_testo_pqr(file);

  std::vector<zor::PuntoPqr> scritti;
  const auto aggiungi = [&](const zor::Record& r, double e, double n, double q,
                            bool stazione) {
    if (!pulito(r.nome) || !pulito(r.desc) || !std::isfinite(e) ||
        !std::isfinite(n) || !std::isfinite(q))
      return false;
    scritti.push_back({std::string(zor::spazi_via(r.nome)), e, n, q, stazione,
                       ""});
    return true;
  };
  for (const auto& s : calc.stazioni) {
    if (!aggiungi(*s.stazione, s.e, s.n, s.q, true))
      return 0;
    for (const auto& c : s.calcolati)
      if (c.rec->tipo == '.' && !aggiungi(*c.rec, c.e, c.n, c.q, false))
        return 0;
  }
  verifica(letti.size() == scritti.size(), "points lost in the PQR file");
  for (std::size_t i = 0; i < letti.size(); ++i) {
    verifica(letti[i].nome == scritti[i].nome, "a name changed in the PQR file");
    verifica(letti[i].stazione == scritti[i].stazione,
             "a station read as a point or the other way round");
    verifica(vicino(scritti[i].e, letti[i].e) &&
                 vicino(scritti[i].n, letti[i].n) &&
                 vicino(scritti[i].q, letti[i].q),
             "a coordinate changed in the PQR file");
  }
  return 0;
}
