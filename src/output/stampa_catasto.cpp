// The cadastral report.
#include "output/stampa_catasto.h"

#include <fmt/format.h>

#include "base/formato.h"
#include "base/testo.h"
#include "formats/rilievo.h"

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
      righe.push_back(riga(
          FMT_COMPILE("!{:12}!    {:<5}   ! {:>16.3f} ! {:>16.4f} ! "
                      "{:>16.3f} ! {:>16.3f} ! {:<26.26} !"),
          "", o.nome, c.dist_or, o.az, c.e, c.n,
          o.desc.empty() ? tip.descr(o.cod) : o.desc));
    }
    righe.push_back(separatore);
  }
  // Names and descriptions come from the survey file and the typology
  // table: a control character in one would reach the printer as a
  // command.
  for (std::string& r : righe)
    rendi_stampabile(r);
  return righe;
}

}  // namespace zor
