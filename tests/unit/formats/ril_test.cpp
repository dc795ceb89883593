// The received lines' file: its bytes and the lines read back from them.
#include "formats/ril.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/supporto.h"

namespace zor {
namespace {

TEST(RigheRil, LetturaDelFile) {
  const std::pair<const char*, std::vector<std::string>> casi[] = {
      {"32 3D 41 0D 0A 35 3D 31 0D 0A 1A", {"2=A", "5=1"}},
      {"", {}},
      {"1A", {}},
      // Bit 7 cleared, bare CR and bare LF, 1A inside a line removed.
      {"B2 3D C1 0D 35 3D 1A 31 0A 0A 20 09 1C 0D 37", {"2=A", "5=1", "7"}},
      // The same in plain ASCII, which is cut in one pass.
      {"32 3D 41 0D 35 3D 1A 31 0A 0A 20 09 1C 0D 37", {"2=A", "5=1", "7"}},
      // A stored line that held CRs splits again.
      {"39 3D 33 0D 37 3D 34 0D 0A 1A", {"9=3", "7=4"}},
  };
  for (const auto& [hex, righe] : casi) {
    SCOPED_TRACE(hex);
    const auto b = test::da_esadecimale(hex);
    EXPECT_EQ(righe_ril(std::string(b.begin(), b.end())), righe);
  }
}

TEST(TestoRil, ByteEsatti) {
  EXPECT_EQ(test::esadecimale(testo_ril({"2=A", "5=1"})),
            "32 3D 41 0D 0A 35 3D 31 0D 0A 1A");
  EXPECT_EQ(test::esadecimale(testo_ril({})), "1A");
}

}  // namespace
}  // namespace zor
