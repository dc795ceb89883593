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
  const Calcolo calc = calcola(*ril);  // its dialogue comes before any output
  const std::vector<Chiusura> chiuse = chiusure(calc.stazioni);
  const std::vector<Ripetuto> doppi = ripetuti(calc.stazioni);

  const std::string base = base_rilievo(*ril).string();
  const std::string intestazione = titolo_rilievo(*ril);
  const std::string svg = base + ".SVG";
  const std::string oggi = fmt::format("{:%d/%m/%Y}", piattaforma::adesso());
  piattaforma::scrivi_atomico(
      svg,
      [&](Tampone& t) {
        scrivi_svg_rilievo(calc.stazioni, doppi, tolleranza, intestazione, oggi,
                           t);
      },
      piattaforma::Durata::CACHE);
  std::cout << '\n' << "Scritto " << percorso_mostrato(svg) << '\n';

  emetti(righe_verifica(intestazione, chiuse, doppi, tolleranza),
         base + "V.PRN", cfg);
  attendi();
}

}  // namespace zor
