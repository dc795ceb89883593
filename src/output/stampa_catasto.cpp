// The cadastral report.
#include "output/stampa_catasto.h"

#include <fmt/format.h>

#include "formats/rilievo.h"
#include "output/comune.h"

namespace zor {

namespace {

constexpr std::string_view TESTATA =
    "!  STAZIONE  !    PUNTI   !     DISTANZA     !      AZIMUT      !  "
    "COORDINATA  X   !  COORDINATA  Y   !        DESCRIZIONE         !";

}  // namespace

std::vector<std::string> righe_catasto(
    std::string_view nome, std::string_view data,
    const std::vector<StazioneCalcolata>& stazioni, const Tipologie& tip) {
  // One dash more than the rows are wide.
  const std::string separatore(133, '-');
  std::vector<std::string> righe = {fmt::format("LAV.: {}   data: {}", nome, data),
                                    separatore, std::string(TESTATA),
                                    separatore};
  for (const StazioneCalcolata& s : stazioni) {
    const Record& st = *s.stazione;
    righe.push_back(fmt::format(
        "!    {:<5}   !{:12}!{:18}!{:18}! {:>16.3f} ! {:>16.3f} ! {:<26.26} !",
        st.nome, "", "", "", s.e, s.n, st.desc.empty() ? "stazione" : st.desc));
    for (const Calcolato& c : s.calcolati) {
      const Record& o = *c.rec;
      if (o.tipo == '*')
        continue;
      // "!{:12}!    {:<5}   ! {:>16.3f} ! {:>16.4f} ! {:>16.3f} ! {:>16.3f} "
      // "! {:<26.26} !"
      std::string r;
      r.reserve(134);
      r += "!            !    ";
      metti_testo(r, o.nome, 5);
      r += "   ! ";
      metti_fisso(r, c.dist_or, 3, 16);
      r += " ! ";
      metti_fisso(r, o.az, 4, 16);
      r += " ! ";
      metti_fisso(r, c.e, 3, 16);
      r += " ! ";
      metti_fisso(r, c.n, 3, 16);
      r += " ! ";
      metti_testo(r, o.desc.empty() ? tip.descr(o.cod) : o.desc, 26, 26);
      r += " !";
      righe.push_back(std::move(r));
    }
    righe.push_back(separatore);
  }
  return righe;
}

}  // namespace zor
