// The tacheometry file of the raw observations.
#include "output/celerimensura.h"

#include <fmt/format.h>

#include "base/formato.h"
#include "base/numeri.h"

namespace zor {

std::vector<std::string> righe_celerimensura(const Rilievo& ril) {
  std::vector<std::string> righe;
  for (const BloccoConst& b : ril.stazioni()) {
    righe.push_back(fmt::format("STAZIONE,{},{}", b.stazione->nome,
                                fmt_num(b.stazione->h)));
    for (const Record* o : b.osservazioni) {
      if (o->tipo == '*')
        continue;
      const bool orientamento = o->tipo == '<' || o->tipo == '>';
      righe.push_back(
          riga(FMT_COMPILE("{},{},{:.4f},{:.4f},{:.3f},{},1,3,0,{}"),
               orientamento ? "ORIENTAMENTO" : "PUNTO", o->nome, o->az, o->zen,
               o->dist, fmt_num(o->h), o->cod));
    }
  }
  return righe;
}

}  // namespace zor
