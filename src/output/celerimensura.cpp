// The tacheometry file of the raw observations.
#include "output/celerimensura.h"

#include <fmt/format.h>

#include "base/numeri.h"
#include "output/comune.h"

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
      // "{},{},{:.4f},{:.4f},{:.3f},{},1,3,0,{}"
      std::string r = orientamento ? "ORIENTAMENTO," : "PUNTO,";
      r += o->nome;
      r += ',';
      metti_fisso(r, o->az, 4);
      r += ',';
      metti_fisso(r, o->zen, 4);
      r += ',';
      metti_fisso(r, o->dist, 3);
      r += ',';
      r += fmt_num(o->h);
      r += ",1,3,0,";
      metti_intero(r, o->cod);
      righe.push_back(std::move(r));
    }
  }
  return righe;
}

}  // namespace zor
