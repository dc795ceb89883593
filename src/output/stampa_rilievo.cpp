// The survey report with coordinates.
#include "output/stampa_rilievo.h"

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

/// The page-header step: the page counter goes up, every page but the first
/// starts with a form feed line.
void intestazione(std::vector<std::string>& righe, int& pagina,
                  const Rilievo& ril) {
  ++pagina;
  if (!righe.empty())
    righe.emplace_back("\f");
  righe.push_back(fmt::format("{:<24}{:<10}{:<88}Pag. {:>4}",
                              "LAV.: " + ril.nome, "data: ",
                              ril.data_estesa(), pagina));
  righe.push_back(SEPARATORE);
}

std::string riga_osservazione(const Calcolato& c, const Tipologie& tip) {
  const Record& r = *c.rec;
  const std::string descrizione =
      primi(r.desc.empty() ? tip.descr(r.cod) : r.desc, 20);
  return riga(FMT_COMPILE("! {}{:<6} ! {:>9.4f}  {:>9.4f}  ! {:>9.3f}  "
                          "{:>9.3f}  ! {:>10.3f} {:>10.3f} ! {:>6.3f} ! "
                          "{:>9.3f} ! {:>2} ! {:<20} !"),
              r.tipo == '.' ? ' ' : r.tipo, r.nome, r.zen, r.az, r.dist,
              c.dist_or, c.e, c.n, r.h, c.q, r.cod, descrizione);
}

}  // namespace

std::vector<std::string> righe_rilievo(const Rilievo& ril,
                                       const Tipologie& tip,
                                       const Calcolo& calc) {
  std::vector<std::string> righe;
  int pagina = 0;
  for (const StazioneCalcolata& s : calc.stazioni) {
    const Record& st = *s.stazione;
    intestazione(righe, pagina, ril);
    righe.push_back(fmt::format(
        "STAZIONE : {:<5} - {:<20}          TIPOL. : {:>2} - {:<20}", st.nome,
        st.desc, st.cod, primi(tip.descr(st.cod), 20)));
    righe.push_back(fmt::format(
        "      HS : {:+.3f}     EST : {:.3f}     NORD : {:.3f}     QUOTA : "
        "{:.3f}     PM : {}  (orient. {:.4f} gon)",
        st.h, s.e, s.n, s.q, s.mira.empty() ? "-" : s.mira, s.corr));
    righe.push_back(SEPARATORE);
    for (const char* t : TESTATA)
      righe.emplace_back(t);
    righe.push_back(SEPARATORE);
    for (const Calcolato& c : s.calcolati)
      righe.push_back(riga_osservazione(c, tip));
    righe.push_back(SEPARATORE);
  }
  // Names and descriptions come from the survey file and the typology
  // table: a control character in one would reach the printer as a
  // command.  The page break is ours.
  for (std::string& r : righe)
    if (r != "\f")
      rendi_stampabile(r);
  return righe;
}

}  // namespace zor
