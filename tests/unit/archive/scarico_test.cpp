// A download on disk: stored in its own folder or in the rescue folder, its
// lines read back whole or a block at a time.
#include "archive/scarico.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/errore.h"
#include "formats/ril.h"
#include "support/supporto.h"

namespace zor {
namespace {

namespace fs = std::filesystem;
using Nomi = std::vector<std::string>;

std::span<const std::uint8_t> byte_di(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The names in \a cartella, sorted.
Nomi nomi(const fs::path& cartella) {
  Nomi n;
  for (const auto& e : fs::directory_iterator(cartella))
    n.push_back(e.path().filename().string());
  std::sort(n.begin(), n.end());
  return n;
}

const std::string GREZZI = "2=A\r\n5=P1\r\n$\r\n";
const std::vector<std::string> RIGHE = {"2=A", "5=P1"};
const std::string RIL = "2=A\r\n5=P1\r\n\x1a";

// What each kind of download leaves, in its job and in the rescue folder.
TEST(SalvaScarico, CosaScrive) {
  struct Caso {
    const char* descrizione;
    std::string grezzi;
    std::vector<std::string> righe;
    std::string ver;
    Nomi lavoro;   // LAV after salva_scarico
    Nomi rifugio;  // the rescue folder after recupera_scarico
  };
  const Caso casi[] = {
      {"bytes and lines", GREZZI, RIGHE, "Ver0001", {"Ver0001"},
       {"LAV.RAW", "LAV.RIL"}},
      {"lines alone", "", RIGHE, "Ver0001", {"Ver0001"}, {"LAV.RIL"}},
      {"bytes without lines", GREZZI, {}, "", {"LAV_ILLEGGIBILE.RAW"},
       {"LAV_ILLEGGIBILE.RAW"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    test::CartellaLavori dir;
    EXPECT_EQ(salva_scarico("LAV", byte_di(c.grezzi), c.righe), c.ver);
    EXPECT_EQ(nomi("LAV"), c.lavoro);
    if (!c.righe.empty()) {
      EXPECT_EQ(test::leggi("LAV/Ver0001/LAV.RIL"), RIL);
    }
    const fs::path rifugio =
        recupera_scarico("LAV", byte_di(c.grezzi), c.righe);
    EXPECT_EQ(rifugio.parent_path(), fs::path("RECUPERO"));
    EXPECT_EQ(nomi(rifugio), c.rifugio);
    EXPECT_EQ(test::leggi(rifugio / c.rifugio.back()),
              c.righe.empty() ? GREZZI : RIL);
  }
  // Nothing received: nothing written.
  test::CartellaLavori dir;
  EXPECT_EQ(salva_scarico("LAV", {}, {}), "");
  EXPECT_FALSE(fs::exists("LAV"));
}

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
  for (int i = 0; ril.size() < (5u << 20) + 3; ++i) {
    ril += pezzi[i % 8];
    if (i == 1000)  // a line longer than a block
      ril += std::string(200000, 'x') + "\r\n";
  }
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
