// Commands 5 and 6: the survey report and the cadastral report.
#include "app/stampe.h"

#include <iostream>
#include <optional>
#include <string>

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
  // The computation's dialogue comes before the device's; the lines are
  // made as they go out.
  const Tipologie tip = carica_tipologie();
  const Calcolo calc = calcola(*ril);
  emetti([&](const UscitaRighe& u) { righe_rilievo(*ril, tip, calc, u); },
         base_rilievo(*ril).string() + ".PRN", cfg);
  attendi();
}

void stampa_catasto(Cfg& cfg) {
  titolo("STAMPA CATASTO TT.AA.");
  std::optional<Rilievo> ril = apri_rilievo();
  if (!ril)
    return;
  const Tipologie tip = carica_tipologie();
  const Calcolo calc = calcola(*ril);
  emetti(
      [&](const UscitaRighe& u) {
        righe_catasto(ril->nome, ril->data_estesa(), calc.stazioni, tip, u);
      },
      base_rilievo(*ril).string() + "C.PRN", cfg);
  attendi();
}

}  // namespace zor
