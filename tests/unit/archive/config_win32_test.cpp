// The settings file as Windows writes it: CR LF line ends, port COM1.
#include "archive/config.h"

#include <gtest/gtest.h>

#include "support/supporto.h"

namespace zor {
namespace {

TEST(CfgWindows, FileDefaultConCrLf) {
  test::CartellaLavori dir;
  salva_cfg(leggi_cfg(""));
  EXPECT_EQ(test::esadecimale(test::leggi("ZOR.CFG")),
            test::esadecimale("# Configurazione di ZOR\r\n"
                              "porta=COM1\r\n"
                              "baud=1200\r\n"
                              "modo=7E1\r\n"
                              "rtscts=N\r\n"
                              "silenzio=15\r\n"
                              "dir_kalpendo=.\r\n"
                              "dir_pregeo=.\r\n"
                              "stampante=\r\n"));
}

// A file written on Linux (LF) reads the same, and is written back with
// CR LF.
TEST(CfgWindows, FileLinuxRiscrittoConCrLf) {
  test::CartellaLavori dir;
  test::scrivi("ZOR.CFG", "porta=COM4\nbaud=9600\n");
  Cfg cfg = carica_cfg();
  EXPECT_EQ(cfg.at("porta"), "COM4");
  salva_cfg(cfg);
  EXPECT_TRUE(test::leggi("ZOR.CFG").starts_with(
      "# Configurazione di ZOR\r\nporta=COM4\r\nbaud=9600\r\nmodo=7E1\r\n"));
}

}  // namespace
}  // namespace zor
