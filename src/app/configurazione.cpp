// Command 15: the settings asked one by one and saved in ZOR.CFG.
#include "app/configurazione.h"

#include <iostream>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "app/console.h"
#include "formats/codepage.h"
#include "platform/seriale.h"

namespace zor {

namespace {

// An answer typed on a Latin-1 terminal, or piped from a Windows file, is
// no UTF-8; stored as it came it would stop the next start.  It is read as
// Windows-1252 instead.
std::string chiedi_utf8(std::string_view domanda, const std::string& attuale) {
  return utf8_o_cp1252(chiedi(domanda, attuale));
}

}  // namespace

void configurazione(Cfg& cfg) {
  titolo("CONFIGURAZIONE");
  const auto porte = piattaforma::porte_seriali();
  std::cout << "Porte seriali trovate: "
            << (porte.empty() ? std::string("nessuna")
                              : fmt::format("{}", fmt::join(porte, ", ")))
            << "\n\n";
  cfg["porta"] = chiedi_utf8("Porta di comunicazione", cfg["porta"]);
  cfg["baud"] = chiedi_utf8("Velocità (baud)", cfg["baud"]);
  const std::string modo = maiuscolo(chiedi_utf8("Modo 7E1 / 8N1", cfg["modo"]));
  if (modo == "7E1" || modo == "8N1")
    cfg["modo"] = modo;
  cfg["rtscts"] = si_no("Handshake RTS/CTS", cfg["rtscts"]) ? "S" : "N";
  cfg["silenzio"] =
      chiedi_utf8("Secondi di silenzio per fine ricezione", cfg["silenzio"]);
  std::cout << "(cartelle archivi: . = cartella dell'elaborazione)\n";
  cfg["dir_kalpendo"] =
      chiedi_utf8("Cartella archivi KALPENDO (.PQR)", cfg["dir_kalpendo"]);
  cfg["dir_pregeo"] = chiedi_utf8("Cartella archivi PREGEO", cfg["dir_pregeo"]);
  cfg["stampante"] =
      chiedi_utf8("Stampante (vuoto = predefinita)", cfg["stampante"]);
  salva_cfg(cfg);
  std::cout << "Configurazione salvata in " << CFG_FILE << '\n';
  attendi();
}

}  // namespace zor
