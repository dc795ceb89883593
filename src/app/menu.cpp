// The main menu: its table, its screen and the loop that runs commands.
#include "app/menu.h"

#include <filesystem>
#include <iostream>

#include <fmt/format.h>

#include "app/configurazione.h"
#include "app/console.h"
#include "app/conversione_dati.h"
#include "app/elenchi.h"
#include "app/esportazioni.h"
#include "app/gestione_rilievo.h"
#include "app/gestione_tipologie.h"
#include "app/ricezione_dati.h"
#include "app/stampa_dati_ricevuti.h"
#include "app/stampe.h"
#include "app/verifica_rilievo.h"
#include "base/errore.h"
#include "platform/terminale.h"

namespace zor {

// Each entry's place in this table sets where it shows on screen: righe_menu puts entry i beside
// entry i + MENU_RIGHE, so moving one moves rows a surveyor knows.
const std::array<VoceMenu, 18> MENU = {{
    {"1", "Ricezione dati", ricezione},
    {"2", "Stampa dati ricevuti", stampa_ricevuti},
    {"3", "Conversione dati", conversione},
    {"4", "Gestione Rilievo", gestione_rilievo},
    {"5", "Stampa Rilievo", stampa_rilievo},
    {"6", "Stampa Catasto TT.AA.", stampa_catasto},
    {"7", "Celerimensura", celerimensura},
    {"8", "Digit (PQR)", digit},
    {"9", "PREGEO", pregeo},
    {"10", "Gestione Tipologie", gestione_tipologie},
    {"11", "Stampa Tipologie", stampa_tipologie},
    {"12", "Inizializza Lavoro", inizializza_lavoro},
    {"13", "Elenco lavori ricevuti",
     [](Cfg&) { elenco("RIL", "ELENCO LAVORI RICEVUTI"); }},
    {"14", "Elenco rilievi", [](Cfg&) { elenco("RIC", "ELENCO RILIEVI"); }},
    {"15", "Configurazione porta", configurazione},
    {"16", "DXF da PQR", menu_dxf},
    {"17", "Importa da file", importa},
    {"18", "Verifica rilievo", verifica_rilievo},
}};

std::vector<std::string> righe_menu() {
  // The left entry is padded to 28 characters so the right column lines up; with no right entry
  // the padding is cut off again.
  const auto riga = [](const VoceMenu& s, const VoceMenu* d) {
    std::string r = fmt::format("   {:>2}..{:<28}", s.numero, s.etichetta);
    if (d)
      r += fmt::format("   {:>2}..{}", d->numero, d->etichetta);
    else
      r.erase(r.find_last_not_of(' ') + 1);
    return r;
  };
  // The first sixteen commands fill two columns of eight rows; commands
  // added after them go two to a row below, so that the rows a surveyor
  // knows never move.
  std::vector<std::string> out;
  // Row i pairs entry i with entry i + 8: row 0 shows 1 and 9, row 7 shows 8 and 16.
  for (std::size_t i = 0; i < MENU_RIGHE; ++i)
    out.push_back(riga(MENU[i], &MENU[i + MENU_RIGHE]));
  // Entries from index 16 go two to a row: 17 and 18 share one row; a lone last entry gets the
  // trimmed single-column row.
  for (std::size_t i = 2 * MENU_RIGHE; i < MENU.size(); i += 2)
    out.push_back(riga(MENU[i], i + 1 < MENU.size() ? &MENU[i + 1] : nullptr));
  return out;
}

namespace {

void disegna(const Cfg& cfg) {
  titolo("ZOR");
  // Only "porta", "baud" and "modo" are shown here, read from the settings each time the menu is
  // drawn.
  const auto valore = [&](std::string_view k) { return valore_cfg(cfg, k); };
  std::cout << " Cartella lavori: "
            << std::filesystem::current_path().string() << '\n'
            << " Porta: " << valore("porta") << ' ' << valore("baud") << ' '
            << valore("modo") << "\n\n";
  for (const auto& r : righe_menu())
    std::cout << r << '\n';
  std::cout << "\n    0..Fine\n\nScelta : ";
}

}  // namespace

void ciclo_menu(Cfg& cfg) {
  for (;;) {
    disegna(cfg);
    std::string riga;
    // End of input ends the loop just as "0" does.
    if (!leggi_riga(riga))
      break;
    // The answer is trimmed, so " 4 " runs command 4; an unknown choice just redraws the menu.
    const std::string_view scelta = spazi_via(riga);
    if (scelta == "0")
      break;
    const VoceMenu* voce = nullptr;
    for (const auto& v : MENU)
      if (v.numero == scelta) {
        voce = &v;
        break;
      }
    if (!voce)
      continue;
    // Errors are caught inside the loop, so a failing command comes back to the menu instead of
    // ending the program.
    try {
      voce->comando(cfg);
    } catch (const Interrotto&) {
      // The system asked the program to end: no menu again.
      if (piattaforma::chiusura_richiesta() != 0)
        throw;
      std::cout << "\nInterrotto.\n";
    } catch (const std::exception& e) {
      std::cout << "\nERRORE : " << e.what() << '\n';
      attendi();
    }
  }
  pulisci();
}

}  // namespace zor
