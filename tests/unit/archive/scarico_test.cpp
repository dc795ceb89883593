// A download's files read back: its lines whole or a block at a time.
#include "archive/scarico.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/errore.h"
#include "formats/ril.h"
#include "support/supporto.h"

namespace zor {
namespace {

TEST(LeggiRil, FileDelloScarico) {
  test::CartellaLavori dir;
  test::scrivi("LAV/Ver0002/LAV.RIL", "2=A\r\n 5=1 \r\n\x1a");
  EXPECT_EQ(leggi_ril("LAV", "Ver0002"),
            (std::vector<std::string>{"2=A", "5=1"}));
  EXPECT_THROW(leggi_ril("LAV", "Ver0001"), Errore);
}

// Read a block at a time, the file gives the lines it gives read whole,
// whatever the blocks cut: a CR LF, a line, a 0x1A or a byte with bit 7.
TEST(PerRigaFileRil, ComeIlFileIntero) {
  test::CartellaLavori dir;
  std::string ril;
  const char* pezzi[] = {"2=S1\r\n", "5=P\x1a" "1\r", "\n", "7=\xb1\x8d",
                         "8=2\n\n", "  9=3  \r\n", "1=", "x\r\n"};
  for (int i = 0; ril.size() < (5u << 20) + 3; ++i)
    ril += pezzi[i % 8];
  ril += "5=ULTIMA";  // no line end at the very end
  test::scrivi("LAV/Ver0001/LAV.RIL", ril);
  std::vector<std::string> righe;
  per_riga_file_ril("LAV", "Ver0001", [&](std::string_view r) {
    righe.emplace_back(r);
    return true;
  });
  const std::vector<std::string> attese = righe_ril(ril);
  EXPECT_EQ(righe.size(), attese.size());
  EXPECT_TRUE(righe == attese);
  EXPECT_EQ(righe.back(), "5=ULTIMA");
  // Stopping early stops the reading.
  std::size_t viste = 0;
  per_riga_file_ril("LAV", "Ver0001", [&](std::string_view) {
    return ++viste < 3;
  });
  EXPECT_EQ(viste, 3u);
  EXPECT_THROW(per_riga_file_ril("LAV", "Ver0009",
                                 [](std::string_view) { return true; }),
               Errore);
}

}  // namespace
}  // namespace zor
