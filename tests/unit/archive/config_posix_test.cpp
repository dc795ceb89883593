// The settings file as POSIX systems write it: LF line ends.
#include "archive/config.h"

#include <gtest/gtest.h>

#include "support/supporto.h"

namespace zor {
namespace {

TEST(CfgPosix, FileDefaultConLf) {
  test::CartellaLavori dir;
  salva_cfg(leggi_cfg(""));
  EXPECT_EQ(test::leggi("ZOR.CFG"),
            "# Configurazione di ZOR\n"
            "porta=/dev/ttyUSB0\n"
            "baud=1200\n"
            "modo=7E1\n"
            "rtscts=N\n"
            "silenzio=15\n"
            "dir_kalpendo=.\n"
            "dir_pregeo=.\n"
            "stampante=\n");
}

}  // namespace
}  // namespace zor
