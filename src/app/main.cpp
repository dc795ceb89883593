// Start-up: the jobs folder, the settings, the loose-file check, the menu.
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "app/console.h"
#include "base/errore.h"
#include "app/menu.h"
#include "app/spostamento_lavori.h"
#include "archive/config.h"
#include "archive/recupero.h"
#include "platform/memoria.h"
#include "platform/terminale.h"

namespace {

// Answered by --help; a surveyor who types "zor --help" reads it.
constexpr std::string_view USO =
    "Uso: zor [CARTELLA]\n"
    "     zor --help | --version\n"
    "\n"
    "Riceve i dati dalla stazione totale, tiene l'archivio dei lavori,\n"
    "calcola le coordinate e scrive stampe, file PQR, DXF, libretto PREGEO\n"
    "e file di celerimensura. Si usa dal menu numerato.\n"
    "\n"
    "  CARTELLA    la cartella dei lavori (con ZOR.CFG, TIPO.DAT e una\n"
    "              cartella per ogni lavoro); senza, la cartella corrente\n"
    "  --help      mostra questo aiuto ed esce\n"
    "  --version   mostra la versione ed esce\n"
    "\n"
    "Manuale: man zor\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace zor;
  piattaforma::prepara_console();
  piattaforma::prepara_memoria();
  // Only these two exact words are options; any other first argument,
  // one that begins with "-" included, names the jobs folder.
  if (argc > 1 && std::string_view(argv[1]) == "--version") {
    std::cout << VERSIONE << '\n';
    return 0;
  }
  if (argc > 1 && std::string_view(argv[1]) == "--help") {
    std::cout << USO;
    return 0;
  }
  piattaforma::installa_interruzione();
  try {
    if (argc > 1) {
      std::error_code ec;
      std::filesystem::current_path(argv[1], ec);
      if (ec)
        throw Errore(fmt::format("Impossibile entrare nella cartella {}: {}",
                                 argv[1], ec.message()));
    }
    Cfg cfg = carica_cfg();
    // Saves that a kill or a power cut interrupted left temporary files.
    if (const auto recuperati = sistema_temporanei(); !recuperati.empty()) {
      for (const auto& p : recuperati)
        std::cout << fmt::format(
            "Il file di un salvataggio interrotto è stato messo in {}\n",
            p.string());
      attendi();
    }
    controlla_sparsi();
    ciclo_menu(cfg);
  } catch (const Interrotto&) {
    // Ctrl+C outside a command ends the program at once; so does the
    // system's request to end, at the first wait after it came.
    std::cout << std::endl;
    const int stato = piattaforma::chiusura_richiesta();
    return stato != 0 ? stato : 130;
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "ERRORE : " << e.what() << '\n';
    return 1;
  }
  std::cout.flush();
  return 0;
}
