// The lines of the typology lists: the editor's two columns and the
// 80-column listing.
#include "survey/elenco_tipologie.h"

#include <utility>

#include <fmt/format.h>

#include "formats/codepage.h"

namespace zor {

namespace {

// The listing's 80-column width: the rule above and below the header and after the last code.
const std::string SEPARATORE(80, '-');

}  // namespace

std::vector<std::string> righe_elenco_tipologie(const Tipologie& tip) {
  std::vector<std::pair<int, const Tipologia*>> codici;
  for (const auto& [cod, t] : tip.tab)
    codici.emplace_back(cod, &t);
  // Rows of the two-column list, rounded up: 5 codes give 3 rows, codes 0-2 on the left and 3-4 on
  // the right, so the third row has no right partner.
  const std::size_t n_righe = (codici.size() + 1) / 2;
  std::vector<std::string> righe;
  for (std::size_t i = 0; i < n_righe; ++i) {
    const auto& [sx, tsx] = codici[i];
    // The left entry is padded to 3+1+34 columns so every right entry starts at the same column.
    std::string riga = fmt::format("{:>3} {:<34}", sx, primi(tsx->descr, 34));
    // With an odd count the last row keeps only its left entry.
    if (i + n_righe < codici.size()) {
      const auto& [dx, tdx] = codici[i + n_righe];
      riga += fmt::format("{:>3} {}", dx, primi(tdx->descr, 34));
    }
    righe.push_back(std::move(riga));
  }
  return righe;
}

std::vector<std::string> righe_stampa_tipologie(const Tipologie& tip,
                                                long long da, long long a) {
  std::vector<std::string> righe = {
      SEPARATORE,
      "!  CODICE  !           DESCRIZIONE            !GEOMETRIA ! QUALITA' "
      "!SIM. GRAF.!",
      SEPARATORE};
  for (const auto& [cod, t] : tip.tab) {
    // Both bounds are included; when da exceeds a only the rules and header remain.
    if (cod < da || cod > a)
      continue;
    righe.push_back(fmt::format(
        "!    {:>2}    !       {:<27}!    {:>2}    !    {:>2}    !    {:>2}    !",
        cod, primi(t.descr, 27), t.geo, t.qua, t.sim));
  }
  righe.push_back(SEPARATORE);
  // Two empty lines end the listing, after the closing rule.
  righe.emplace_back();
  righe.emplace_back();
  return righe;
}

}  // namespace zor
