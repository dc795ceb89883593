// The cadastral report.
#include "output/stampa_catasto.h"

#include <iterator>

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

void righe_catasto(std::string_view nome, std::string_view data,
                   const std::vector<StazioneCalcolata>& stazioni,
                   const Tipologie& tip, const UscitaRighe& uscita) {
  // Each line is made in one text, used again.  Names and descriptions
  // come from the survey file and the typology table: a control character
  // in one would reach the printer as a command.
  std::string r;
  const auto emetti = [&] {
    rendi_stampabile(r);
    uscita(r);
    r.clear();
  };
  // One dash more than the rows are wide.
  const std::string separatore(133, '-');
  fmt::format_to(std::back_inserter(r), "LAV.: {}   data: {}", nome, data);
  emetti();
  uscita(separatore);
  uscita(TESTATA);
  uscita(separatore);
  for (const StazioneCalcolata& s : stazioni) {
    const Record& st = *s.stazione;
    fmt::format_to(
        std::back_inserter(r),
        "!    {:<5}   !{:12}!{:18}!{:18}! {:>16.3f} ! {:>16.3f} ! {:<26.26} !",
        st.nome, "", "", "", s.e, s.n, st.desc.empty() ? "stazione" : st.desc);
    emetti();
    for (const Calcolato& c : s.calcolati) {
      const Record& o = *c.rec;
      if (o.tipo == '*')
        continue;
      accoda(r,
             FMT_COMPILE("!{:12}!    {:<5}   ! {:>16.3f} ! {:>16.4f} ! "
                         "{:>16.3f} ! {:>16.3f} ! {:<26.26} !"),
             "", o.nome, c.dist_or, o.az, c.e, c.n,
             o.desc.empty() ? tip.descr(o.cod) : o.desc);
      emetti();
    }
    uscita(separatore);
  }
}

}  // namespace zor
