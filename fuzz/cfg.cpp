// Fuzz target: the settings file.  Every known key has a value, and the
// file written for the settings reads back to the same values.
#include <string>

#include "base/errore.h"
#include "archive/config.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
  using zor::fuzz::verifica;
  zor::Cfg cfg;
  try {
    cfg = zor::leggi_cfg(zor::fuzz::testo(d, n));
  } catch (const zor::Errore&) {
    return 0;
  }
  for (const auto& [k, v] : zor::CFG_DEFAULT)
    verifica(cfg.contains(k), "a known key without a value");
  const zor::Cfg riletto = zor::leggi_cfg(zor::testo_cfg(cfg));
  for (const auto& [k, v] : zor::CFG_DEFAULT)
    verifica(riletto.at(std::string(k)) == cfg.at(std::string(k)),
             "a setting changed by a save");
  return 0;
}
