// Start-up: the jobs folder, the settings, the loose-file check, the menu.
#include <filesystem>
#include <iostream>
#include <system_error>

#include <fmt/format.h>

#include "app/errore.h"
#include "app/menu.h"
#include "archive/config.h"
#include "archive/sparsi.h"
#include "platform/terminale.h"

int main(int argc, char** argv) {
  using namespace zor;
  piattaforma::prepara_console();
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
    controlla_sparsi();
    ciclo_menu(cfg);
  } catch (const Interrotto&) {
    // Ctrl+C outside a command ends the program at once.
    std::cout << std::endl;
    return 130;
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "ERRORE : " << e.what() << '\n';
    return 1;
  }
  std::cout.flush();
  return 0;
}
