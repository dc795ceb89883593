// Command 18: checks a survey before it leaves the office.
#include "app/verifica_rilievo.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "app/calcolo.h"
#include "app/console.h"
#include "app/dialoghi.h"
#include "base/errore.h"
#include "base/testo.h"
#include "app/uscita.h"
#include "archive/archivio.h"
#include "archive/noti.h"
#include "formats/rilievo.h"
#include "base/percorso.h"
#include "output/disegno_verifica.h"
#include "output/verifica.h"
#include "platform/file.h"
#include "platform/orologio.h"
#include "survey/calcolo.h"
#include "survey/verifica.h"

namespace zor {

namespace {

constexpr double TOLLERANZA_DEFAULT = 0.05;
constexpr double TOLLERANZA_MIN = 0.001;
constexpr double TOLLERANZA_MAX = 10.0;

}  // namespace

double tolleranza_punti(const Cfg& cfg) {
  const std::string valore = valore_cfg(cfg, "tolleranza_punti");
  std::string t(spazi_via(valore));
  if (t.empty())
    return TOLLERANZA_DEFAULT;
  std::replace(t.begin(), t.end(), ',', '.');
  const std::optional<double> v = leggi_numero(t);
  // The value is the user's own typing: shown shortened, since a line of
  // thousands of digits would fill the screen.
  if (!v || !std::isfinite(*v) || *v < 0.0)
    throw Errore(fmt::format(
        "tolleranza_punti = {} in {} non è un numero di metri (per esempio "
        "0.05)",
        in_breve(valore, 20), CFG_FILE));
  // Below a millimetre every point is "beyond"; above ten metres two
  // different points pass as one.
  if (*v < TOLLERANZA_MIN || *v > TOLLERANZA_MAX)
    throw Errore(fmt::format(
        "tolleranza_punti = {} in {} fuori dai limiti: da 0.001 a 10 metri",
        in_breve(valore, 20), CFG_FILE));
  return *v;
}

void verifica_rilievo(Cfg& cfg) {
  titolo("VERIFICA RILIEVO");
  // A wrong setting stops the command before the surveyor types anything.
  const double tolleranza = tolleranza_punti(cfg);
  std::optional<Rilievo> ril = apri_rilievo_con_stazioni();
  if (!ril)
    return;
  const NotiRilievo noti = carica_noti(*ril, ConStrumento::SI);
  const Calcolo calc = calcola(*ril, noti);  // its dialogue comes first
  const std::vector<Chiusura> chiuse = chiusure(calc.stazioni);
  std::vector<Ripetuto> doppi = ripetuti(calc.stazioni);
  const std::vector<Confronto> confrontati =
      confronti(calc.stazioni, punti_noti(noti), noti.scarico.strumento);
  const std::vector<Discordanza> diversi =
      discordanze(noti.capisaldi, noti.scarico.punti, tolleranza);
  const std::string intestazione = titolo_rilievo(*ril);
  // The report's first part is made before the drawing's red points are
  // added to the repeated ones; the known points' tables, a line for every
  // comparison, are made as they go out.
  const std::vector<std::string> righe =
      righe_verifica(intestazione, chiuse, doppi, tolleranza);
  // The drawing shows in red the points beyond the tolerance against what
  // was known, as it does the repeated ones.
  for (const Confronto& c : confrontati)
    if (c.oltre(tolleranza))
      doppi.push_back(Ripetuto{c.nome, 1, std::fabs(c.e), std::fabs(c.n),
                               std::isnan(c.q) ? 0.0 : std::fabs(c.q),
                               {c.stazione}});

  const std::string base = base_rilievo(*ril).string();
  const std::string svg = base + ".SVG";
  const std::string oggi = fmt::format("{:%d/%m/%Y}", piattaforma::adesso());
  piattaforma::scrivi_atomico(
      svg,
      [&](Tampone& t) {
        scrivi_svg_rilievo(calc.stazioni, doppi, tolleranza, intestazione, oggi,
                           t, !confrontati.empty());
      },
      piattaforma::Durata::CACHE);
  std::cout << '\n' << "Scritto " << percorso_mostrato(svg) << '\n';

  emetti(
      [&](const UscitaRighe& u) {
        for (const std::string& r : righe)
          u(r);
        righe_verifica_noti(confrontati, diversi, tolleranza, u);
      },
      base + "V.PRN", cfg);
  attendi();
}

}  // namespace zor
