// Saving the settings when the disk fails at any step: the previous ZOR.CFG
// stays byte for byte and no temporary file is left.
#include "archive/config.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/errore.h"
#include "support/guasti.h"
#include "support/supporto.h"

namespace zor {
namespace {

namespace fs = std::filesystem;
using test::contenuto;
using test::esadecimale;
using Nomi = std::vector<std::string>;

// A hand-written file with comments and CR LF, which a save would rewrite.
const std::string VECCHIO =
    "# scritto a mano\r\nporta=/dev/ttyS1\r\nbaud=9600\r\n";

bool fallisce(const std::function<void()>& f) {
  try {
    f();
  } catch (const Errore&) {
    return true;
  }
  return false;
}

TEST(SalvaCfg, GuastoAOgniPasso) {
  test::CartellaLavori dir;
  test::scrivi("ZOR.CFG", VECCHIO);
  Cfg cfg = carica_cfg();
  cfg["porta"] = "/dev/ttyUSB3";
  for (const auto& c : test::casi_guasto()) {
    SCOPED_TRACE(c.nome);
    test::Guasto g(c.passo, c.errore);
    EXPECT_TRUE(fallisce([&] { salva_cfg(cfg); }));
    EXPECT_TRUE(g.scattato());
    EXPECT_EQ(esadecimale(test::leggi("ZOR.CFG")), esadecimale(VECCHIO));
    EXPECT_EQ(contenuto("."), Nomi{"ZOR.CFG"});
  }
  salva_cfg(cfg);
  EXPECT_EQ(carica_cfg().at("porta"), "/dev/ttyUSB3");
}

TEST(SalvaCfg, CartellaNonScrivibile) {
  test::CartellaLavori dir;
  test::scrivi("ZOR.CFG", VECCHIO);
  fs::permissions(".", fs::perms(0555));
  EXPECT_EQ(test::come_utente_comune([] {
              Cfg cfg = carica_cfg();
              cfg["baud"] = "1200";
              return fallisce([&] { salva_cfg(cfg); }) ? 0 : 1;
            }),
            0);
  EXPECT_EQ(esadecimale(test::leggi("ZOR.CFG")), esadecimale(VECCHIO));
  EXPECT_EQ(contenuto("."), Nomi{"ZOR.CFG"});
}

}  // namespace
}  // namespace zor
