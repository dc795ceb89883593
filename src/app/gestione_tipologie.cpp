// Commands 10 and 11: the typology editor and its listing.
#include "app/gestione_tipologie.h"

#include <filesystem>
#include <iostream>

#include <fmt/format.h>

#include "app/console.h"
#include "app/domande.h"
#include "app/sessione.h"
#include "app/uscita.h"
#include "archive/recupero.h"
#include "archive/tipologie.h"
#include "base/errore.h"
#include "formats/codepage.h"
#include "formats/tipologie.h"
#include "platform/file.h"
#include "survey/elenco_tipologie.h"

namespace zor {

namespace fs = std::filesystem;

namespace {

// The editor's screen, until the user leaves it.  \a modificato becomes
// true as soon as anything is changed.
void modifica_tabella(Tipologie& tip, bool& modificato) {
  for (;;) {
    titolo("GESTIONE TIPOLOGIE");
    for (const std::string& riga : righe_elenco_tipologie(tip))
      std::cout << riga << '\n';
    std::cout << "\nINVIO = esci\n";
    const std::string risposta = chiedi("Codice Tipologia (1-99)");
    if (risposta.empty())
      return;
    const std::optional<long long> cod = leggi_intero(risposta);
    if (!cod)
      continue;
    if (*cod < 1 || *cod > TIPO_MAX) {
      std::cout << "OPZIONE ERRATA\n";
      attendi();
      continue;
    }
    const int c = static_cast<int>(*cod);
    const auto voce = tip.tab.find(c);
    const Tipologia attuale = voce != tip.tab.end() ? voce->second : Tipologia{};
    std::cout << "COD. " << c << '\n';
    const std::string descr =
        primi(chiedi("DESCRIZIONE (- = cancella)", attuale.descr), 30);
    if (descr == "-") {
      tip.tab.erase(c);
    } else {
      const int geo = chiedi_int16("GEO. (geometria)", attuale.geo);
      const int qua = chiedi_int16("QUA. (qualità)", attuale.qua);
      const int sim = chiedi_int16("SIM. (simbolo grafico)", attuale.sim);
      tip.tab[c] = Tipologia{descr, geo, qua, sim};
    }
    modificato = true;
  }
}

// Saves the table.  When the save fails the session stays, as in the
// survey editor: the reason is shown and the editor comes back; once the
// input has ended the table goes to the rescue folder instead.  True once
// saved.
bool salva_tabella(const Tipologie& tip) {
  try {
    // The copy is made once, so it keeps the table as it was before the
    // first save; later saves never touch it.
    if (fs::exists("TIPO.DAT") && !fs::exists("TIPO.BAK"))
      piattaforma::scrivi_atomico("TIPO.BAK",
                                  piattaforma::leggi_file("TIPO.DAT"));
    salva_tipologie(tip);
    return true;
  } catch (const std::exception& e) {
    std::cout << "SALVATAGGIO NON RIUSCITO: " << e.what() << '\n';
  }
  if (input_finito()) {
    const fs::path dove = recupera("TIPO", {{"TIPO.DAT", tip.a_byte()}});
    throw Errore(fmt::format("modifiche salvate solo in {}",
                             (dove / "TIPO.DAT").string()));
  }
  std::cout << "Le modifiche sono ancora tutte qui: rimuovi la causa e "
               "salva di nuovo uscendo dalla tabella.\n";
  attendi();
  return false;
}

}  // namespace

void gestione_tipologie(Cfg&) {
  Tipologie tip = carica_tipologie();
  bool modificato = false;
  const bool salvato = sessione_editor(
      [&] {
        do {
          modifica_tabella(tip, modificato);
          if (!modificato || !si_no("Salvo TIPO.DAT?", "S"))
            return false;
        } while (!salva_tabella(tip));
        return true;
      },
      [&] { return modificato; },
      [&] {
        return recupera("TIPO", {{"TIPO.DAT", tip.a_byte()}}) / "TIPO.DAT";
      });
  if (!salvato)
    return;
  std::cout << "Salvato (copia precedente in TIPO.BAK).\n";
  attendi();
}

void stampa_tipologie(Cfg& cfg) {
  titolo("STAMPA TIPOLOGIE");
  const Tipologie tip = carica_tipologie();
  const long long da = chiedi_int("Da tipologia     ", 1);
  const long long a = chiedi_int("A tipologia      ", TIPO_MAX);
  emetti(righe_stampa_tipologie(tip, da, a), "TIPOL.PRN", cfg);
  attendi();
}

}  // namespace zor
