// Commands 5 and 6: the survey report and the cadastral report.
#include "app/stampe.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/calcolo.h"
#include "app/console.h"
#include "app/dialoghi.h"
#include "app/uscita.h"
#include "archive/archivio.h"
#include "archive/tipologie.h"
#include "formats/rilievo.h"
#include "formats/tipologie.h"
#include "output/stampa_catasto.h"
#include "output/stampa_rilievo.h"

namespace zor {

void stampa_rilievo(Cfg& cfg) {
  titolo("STAMPA RILIEVO");
  std::optional<Rilievo> ril = apri_rilievo_con_stazioni();
  if (!ril)
    return;
  std::vector<std::string> righe;
  {
    // The survey and its computation go before the output is made.
    const Tipologie tip = carica_tipologie();
    const Calcolo calc = calcola(*ril);  // its dialogue comes first
    righe = righe_rilievo(*ril, tip, calc);
  }
  const std::string file = base_rilievo(*ril).string() + ".PRN";
  ril.reset();
  emetti(righe, file, cfg);
  attendi();
}

void stampa_catasto(Cfg& cfg) {
  titolo("STAMPA CATASTO TT.AA.");
  std::optional<Rilievo> ril = apri_rilievo();
  if (!ril)
    return;
  std::vector<std::string> righe;
  {
    // The survey and its computation go before the output is made.
    const Tipologie tip = carica_tipologie();
    const Calcolo calc = calcola(*ril);
    righe = righe_catasto(ril->nome, ril->data_estesa(), calc.stazioni, tip);
  }
  const std::string file = base_rilievo(*ril).string() + "C.PRN";
  ril.reset();
  emetti(righe, file, cfg);
  attendi();
}

}  // namespace zor
