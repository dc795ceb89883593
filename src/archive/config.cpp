// The settings map and its file ZOR.CFG.
#include "archive/config.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "base/errore.h"
#include "base/testo.h"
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

namespace {

std::string_view cfg_default(std::string_view chiave) {
  for (const auto& [k, v] : CFG_DEFAULT)
    if (k == chiave)
      return v;
  return {};
}

// The number of the first line of \a testo that is not UTF-8, counting
// lines as the loader does (LF, CR LF or a lone CR ends one).
std::size_t riga_non_utf8(std::string_view testo) {
  std::size_t n = 1;
  std::size_t i = 0;
  while (i <= testo.size()) {
    std::size_t fine = testo.find_first_of("\r\n", i);
    if (fine == std::string_view::npos)
      fine = testo.size();
    if (!utf8_valido(testo.substr(i, fine - i)))
      return n;
    i = fine + 1;
    if (fine < testo.size() && testo[fine] == '\r' && i < testo.size() &&
        testo[i] == '\n')
      ++i;
    ++n;
  }
  return n;
}

}  // namespace

Cfg leggi_cfg(std::string_view testo) {
  if (!utf8_valido(testo))
    throw Errore(fmt::format(
        "{0} non è un testo UTF-8 valido (riga {1}): correggi la riga {1} "
        "con un editor UTF-8, o cancella {0} per le impostazioni predefinite",
        CFG_FILE, riga_non_utf8(testo)));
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

std::string valore_cfg(const Cfg& cfg, std::string_view chiave) {
  const auto it = cfg.find(chiave);
  return it == cfg.end() ? std::string(cfg_default(chiave)) : it->second;
}

std::string testo_cfg(const Cfg& cfg) {
  std::string s = "# Configurazione di ZOR";
  s += piattaforma::A_CAPO;
  for (const auto& [k, v] : CFG_DEFAULT) {
    s += fmt::format("{}={}", k, valore_cfg(cfg, k));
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
  // Only a file that is surely not there gives the default settings; any
  // other doubt (a link in a loop, a folder) is the read's to report.
  std::error_code ec;
  if (std::filesystem::symlink_status(CFG_FILE, ec).type() ==
      std::filesystem::file_type::not_found)
    return leggi_cfg("");
  const auto dati = piattaforma::leggi_file(CFG_FILE);
  return leggi_cfg(std::string_view(reinterpret_cast<const char*>(dati.data()),
                                    dati.size()));
}

void salva_cfg(const Cfg& cfg) {
  piattaforma::scrivi_atomico(std::filesystem::path(CFG_FILE), testo_cfg(cfg));
}

std::filesystem::path cartella_esportazione(
    std::string_view impostazione, const std::filesystem::path& cartella_elab) {
  const std::string_view s = spazi_via(impostazione);
  if (s.empty() || s == ".")
    return cartella_elab;
  return std::filesystem::path(std::string(impostazione));
}

}  // namespace zor
