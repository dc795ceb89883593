// The tacheometry file of the raw observations.
#include "output/celerimensura.h"

#include <iterator>

#include <fmt/format.h>

#include "base/formato.h"
#include "base/numeri.h"

namespace zor {

void righe_celerimensura(const Rilievo& ril, const UscitaRighe& uscita) {
  std::string r;  // each line made here, the text used again
  for (const BloccoConst& b : ril.stazioni()) {
    fmt::format_to(std::back_inserter(r), "STAZIONE,{},{}", b.stazione->nome,
                   fmt_num(b.stazione->h));
    uscita(r);
    r.clear();
    for (const Record* o : b.osservazioni) {
      if (o->tipo == '*')
        continue;
      const bool orientamento = o->tipo == '<' || o->tipo == '>';
      accoda(r, FMT_COMPILE("{},{},{:.4f},{:.4f},{:.3f},{},1,3,0,{}"),
             orientamento ? "ORIENTAMENTO" : "PUNTO", o->nome, o->az, o->zen,
             o->dist, fmt_num(o->h), o->cod);
      uscita(r);
      r.clear();
    }
  }
}

}  // namespace zor
