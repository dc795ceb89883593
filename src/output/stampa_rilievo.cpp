// The survey report with coordinates.
#include "output/stampa_rilievo.h"

#include <iterator>

#include <fmt/format.h>

#include "base/formato.h"
#include "base/testo.h"
#include "formats/codepage.h"

namespace zor {

namespace {

const std::string SEPARATORE(132, '-');

constexpr const char* TESTATA[] = {
    "!         !         ANGOLI        !       DISTANZE        !      "
    "COORDINATE       !        !           !    !                      !",
    "!   COD.  !-----------------------!-----------------------!------------"
    "-----------!   HM   !   QUOTA   ! T. !       DESCRIZIONE    !",
    "!         !    VERT.      ORIZZ.  ! INCLINATA     ORIZZ.  !     EST    "
    "   NORD    !        !           !    !                      !",
};

void accoda_osservazione(std::string& r, const Calcolato& c,
                         const Tipologie& tip) {
  const Record& o = *c.rec;
  const std::string descrizione =
      primi(o.desc.empty() ? tip.descr(o.cod) : o.desc, 20);
  accoda(r,
         FMT_COMPILE("! {}{:<6} ! {:>9.4f}  {:>9.4f}  ! {:>9.3f}  "
                     "{:>9.3f}  ! {:>10.3f} {:>10.3f} ! {:>6.3f} ! "
                     "{:>9.3f} ! {:>2} ! {:<20} !"),
         o.tipo == '.' ? ' ' : o.tipo, o.nome, o.zen, o.az, o.dist, c.dist_or,
         c.e, c.n, o.h, c.q, o.cod, descrizione);
}

}  // namespace

void righe_rilievo(const Rilievo& ril, const Tipologie& tip,
                   const Calcolo& calc, const UscitaRighe& uscita) {
  // Each line is made in one text, used again.  Names and descriptions
  // come from the survey file and the typology table: a control character
  // in one would reach the printer as a command.  The page break is ours.
  std::string r;
  const auto emetti = [&] {
    rendi_stampabile(r);
    uscita(r);
    r.clear();
  };
  const auto testo = std::back_inserter(r);
  const std::string lavoro = "LAV.: " + ril.nome;
  const std::string data = ril.data_estesa();
  int pagina = 0;
  for (const StazioneCalcolata& s : calc.stazioni) {
    const Record& st = *s.stazione;
    // Every page but the first starts with a form feed line.
    if (++pagina > 1)
      uscita("\f");
    fmt::format_to(testo, "{:<24}{:<10}{:<88}Pag. {:>4}", lavoro, "data: ",
                   data, pagina);
    emetti();
    uscita(SEPARATORE);
    fmt::format_to(testo,
                   "STAZIONE : {:<5} - {:<20}          TIPOL. : {:>2} - {:<20}",
                   st.nome, st.desc, st.cod, primi(tip.descr(st.cod), 20));
    emetti();
    fmt::format_to(testo,
                   "      HS : {:+.3f}     EST : {:.3f}     NORD : {:.3f}     "
                   "QUOTA : {:.3f}     PM : {}  (orient. {:.4f} gon)",
                   st.h, s.e, s.n, s.q, s.mira.empty() ? "-" : s.mira, s.corr);
    emetti();
    uscita(SEPARATORE);
    for (const char* t : TESTATA)
      uscita(t);
    uscita(SEPARATORE);
    for (const Calcolato& c : s.calcolati) {
      accoda_osservazione(r, c, tip);
      emetti();
    }
    uscita(SEPARATORE);
  }
}

}  // namespace zor
