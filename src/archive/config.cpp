// The settings map and its file ZOR.CFG.
#include "archive/config.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include <fmt/format.h>

#include "app/console.h"
#include "app/errore.h"
#include "formats/codepage.h"
#include "platform/file.h"
#include "platform/seriale.h"
#include "platform/sistema.h"

namespace zor {

const std::array<std::pair<std::string_view, std::string_view>, 8> CFG_DEFAULT =
    {{
        {"porta", piattaforma::PORTA_DEFAULT},
        {"baud", "1200"},
        {"modo", "7E1"},
        {"rtscts", "N"},
        {"silenzio", "15"},
        {"dir_kalpendo", "."},
        {"dir_pregeo", "."},
        {"stampante", ""},
    }};

std::string_view cfg_default(std::string_view chiave) {
  for (const auto& [k, v] : CFG_DEFAULT)
    if (k == chiave)
      return v;
  return {};
}

Cfg leggi_cfg(std::string_view testo) {
  if (!da_utf8(testo))
    throw Errore(fmt::format("{} non è un testo UTF-8 valido", CFG_FILE));
  Cfg cfg;
  for (const auto& [k, v] : CFG_DEFAULT)
    cfg.insert_or_assign(std::string(k), std::string(v));
  // LF, CR LF and a lone CR all end a line.
  std::size_t i = 0;
  while (i <= testo.size()) {
    std::size_t fine = testo.find_first_of("\r\n", i);
    if (fine == std::string_view::npos)
      fine = testo.size();
    const std::string_view riga = testo.substr(i, fine - i);
    i = fine + 1;
    if (fine < testo.size() && testo[fine] == '\r' && i < testo.size() &&
        testo[i] == '\n')
      ++i;
    const std::size_t uguale = riga.find('=');
    if (uguale == std::string_view::npos || spazi_via(riga).starts_with('#'))
      continue;
    cfg.insert_or_assign(std::string(spazi_via(riga.substr(0, uguale))),
                         std::string(spazi_via(riga.substr(uguale + 1))));
  }
  return cfg;
}

std::string testo_cfg(const Cfg& cfg) {
  std::string s = "# Configurazione di ZOR";
  s += piattaforma::A_CAPO;
  for (const auto& [k, v] : CFG_DEFAULT) {
    const auto it = cfg.find(k);
    s += fmt::format("{}={}", k, it == cfg.end() ? v : std::string_view(it->second));
    s += piattaforma::A_CAPO;
  }
  for (const auto k : CFG_ALTRE) {
    const auto it = cfg.find(k);
    if (it == cfg.end())
      continue;
    s += fmt::format("{}={}", k, it->second);
    s += piattaforma::A_CAPO;
  }
  return s;
}

Cfg carica_cfg() {
  if (!std::filesystem::exists(CFG_FILE))
    return leggi_cfg("");
  const auto dati = piattaforma::leggi_file(CFG_FILE);
  return leggi_cfg(std::string_view(reinterpret_cast<const char*>(dati.data()),
                                    dati.size()));
}

void salva_cfg(const Cfg& cfg) {
  piattaforma::scrivi_atomico(std::filesystem::path(CFG_FILE), testo_cfg(cfg));
}

void configurazione(Cfg& cfg) {
  titolo("CONFIGURAZIONE");
  const auto porte = piattaforma::porte_seriali();
  std::cout << "Porte seriali trovate: "
            << (porte.empty() ? std::string("nessuna")
                              : fmt::format("{}", fmt::join(porte, ", ")))
            << "\n\n";
  cfg["porta"] = chiedi("Porta di comunicazione", cfg["porta"]);
  cfg["baud"] = chiedi("Velocità (baud)", cfg["baud"]);
  const std::string modo = maiuscolo(chiedi("Modo 7E1 / 8N1", cfg["modo"]));
  if (modo == "7E1" || modo == "8N1")
    cfg["modo"] = modo;
  cfg["rtscts"] = si_no("Handshake RTS/CTS", cfg["rtscts"]) ? "S" : "N";
  cfg["silenzio"] =
      chiedi("Secondi di silenzio per fine ricezione", cfg["silenzio"]);
  std::cout << "(cartelle archivi: . = cartella dell'elaborazione)\n";
  cfg["dir_kalpendo"] =
      chiedi("Cartella archivi KALPENDO (.PQR)", cfg["dir_kalpendo"]);
  cfg["dir_pregeo"] = chiedi("Cartella archivi PREGEO", cfg["dir_pregeo"]);
  cfg["stampante"] =
      chiedi("Stampante (vuoto = predefinita)", cfg["stampante"]);
  salva_cfg(cfg);
  std::cout << "Configurazione salvata in " << CFG_FILE << '\n';
  attendi();
}

std::filesystem::path cartella_esportazione(
    std::string_view impostazione, const std::filesystem::path& cartella_elab) {
  const std::string_view s = spazi_via(impostazione);
  if (s.empty() || s == ".")
    return cartella_elab;
  return std::filesystem::path(std::string(impostazione));
}

}  // namespace zor
