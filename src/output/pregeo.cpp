// The PREGEO survey booklet of the land registry.
#include "output/pregeo.h"

#include <iterator>
#include <map>
#include <set>

#include <fmt/format.h>

#include "base/formato.h"
#include "base/testo.h"

namespace zor {

namespace {

std::string nota(std::string_view testo) {
  return std::string(spazi_via(testo));
}

}  // namespace

void righe_pregeo(const Rilievo& ril, const Tipologie& tip,
                  std::string_view da, std::string_view a, bool des_tip,
                  bool rinumera, std::string_view data,
                  std::string_view protocollo, const UscitaRighe& uscita) {
  std::string r;  // each line made here, the text used again
  // Hands the finished line on and clears it, so the next format_to starts on an empty line
  // instead of appending to the last one.
  const auto emetti = [&] {
    uscita(r);
    r.clear();
  };
  fmt::format_to(std::back_inserter(r), "0|{}|{}|1|0010|1|1|INGEGNERE|MILANO|",
                 data, protocollo);
  emetti();
  const std::vector<BloccoConst> blocchi = ril.stazioni();
  // All station names are gathered before writing, so renumbering also spares points that are
  // stations of later blocks.
  std::set<std::string, std::less<>> stazioni;
  for (const BloccoConst& b : blocchi)
    stazioni.insert(b.stazione->nome);

  // With an empty da, writing starts at the first block; otherwise nothing is written until a
  // station named da is met.
  bool attiva = da.empty();
  std::map<std::string, int, std::less<>> numeri;
  for (const BloccoConst& b : blocchi) {
    const Record& s = *b.stazione;
    if (s.nome == da)
      attiva = true;
    if (!attiva)
      continue;
    const std::string nota_s =
        des_tip && s.cod != 0 ? tip.descr(s.cod) : s.desc;
    fmt::format_to(std::back_inserter(r), "1|{}|{:.3f}|{}|", s.nome, s.h,
                   nota(nota_s));
    emetti();
    for (const Record* o : b.osservazioni) {
      if (o->tipo == '*')
        continue;
      std::string nome = o->nome;
      if (rinumera && o->tipo == '.' && !stazioni.contains(o->nome)) {
        // The count is taken before the insertion, so new names get 1, 2, ...; a repeated name
        // keeps its first number: A, B, A become 1, 2, 1.
        const auto [it, nuovo] =
            numeri.try_emplace(o->nome, static_cast<int>(numeri.size()) + 1);
        nome = std::to_string(it->second);
      }
      const std::string& nota_o = des_tip ? tip.descr(o->cod) : o->desc;
      accoda(r, FMT_COMPILE("2|{}|{:.4f}|{:.4f}|{:.3f}|{:.3f}|{}|"), nome,
             o->az, o->zen, o->dist, o->h, spazi_via(nota_o));
      emetti();
    }
    // Breaking after the observations lets station a's own block be written.
    if (s.nome == a)
      break;
  }
}

}  // namespace zor
