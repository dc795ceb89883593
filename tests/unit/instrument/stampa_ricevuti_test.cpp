// The received-data listing built from received lines.
#include "instrument/stampa_ricevuti.h"

#include "instrument/formati.h"
#include "instrument/gsi.h"

#include <gtest/gtest.h>

namespace zor {
namespace {

// This pads blank columns when building the expected fixed-width rows.
std::string sp(std::size_t n) { return std::string(n, ' '); }

// The column heading is 57 characters, while the rule printed under it is 58 dashes.
const std::string TESTA = " Staz. Punto Cod   H pr.         Hz          V  Dist.inc.";

TEST(RigheRicevuti, Intestazione) {
  // None of these lines opens a station or a point, so only the four heading lines come out. A 3=
  // with no 2= after it prints nothing.
  const auto r = righe_ricevuti({"1=solo info", "$", "10=4", "3=1.5"}, "LAV",
                                "Ver0002", "01/02/2026");
  const std::vector<std::string> attese = {
      "ZOR - DATI RICEVUTI   Lavoro: LAV Ver0002   01/02/2026",
      "",
      TESTA,
      std::string(58, '-'),
  };
  EXPECT_EQ(r, attese);
  EXPECT_EQ(TESTA.size(), 57u);
}

TEST(RigheRicevuti, StazioniEPunti) {
  // Columns are 6, 5, 3, 7, 10, 10 and 10 wide, joined by single blanks, and a longer name is not
  // cut. A 6= before any point gets a row of its own. A 3= shows only on the next STAZIONE line.
  const auto r = righe_ricevuti(
      {
          "2=ST0",                       // no instrument height yet: 0.0
          "3=1.50", "2=ST1",             //
          "6=1.30",                      // a row of its own
          "4=12", "5=P1", "7=100.0000", "8=98.5000", "9=25.300",
          "6=1.40",                      // after P1's measures: P1's row
          "1=nota", "10=5",              // not shown
          "5=P123456", "7=1",            // a long name widens its row
          "4=", "5=P3",                  // an empty code
          "3=1.60",                      // shows up at the next station only
          "2=ST2",
          "7=5", "7=6",                  // the later value replaces
      },
      "LAV", "Ver0001", "01/02/2026");
  const std::vector<std::string> attese = {
      "ZOR - DATI RICEVUTI   Lavoro: LAV Ver0001   01/02/2026",
      "",
      TESTA,
      std::string(58, '-'),
      "",
      "STAZIONE ST0   H strumento 0.0",
      "",
      "STAZIONE ST1   H strumento 1.50",
      sp(6) + " " + sp(5) + " " + sp(3) + " " + "   1.30" + " " + sp(10) +
          " " + sp(10) + " " + sp(10),
      sp(6) + " " + "P1   " + " " + " 12" + " " + "   1.40" + " " +
          "  100.0000" + " " + "   98.5000" + " " + "    25.300",
      sp(6) + " " + "P123456" + " " + " 12" + " " + sp(7) + " " +
          "         1" + " " + sp(10) + " " + sp(10),
      sp(6) + " " + "P3   " + " " + sp(3) + " " + sp(7) + " " + sp(10) + " " +
          sp(10) + " " + sp(10),
      "",
      "STAZIONE ST2   H strumento 1.60",
      sp(6) + " " + sp(5) + " " + sp(3) + " " + sp(7) + " " +
          "         6" + " " + sp(10) + " " + sp(10),
  };
  EXPECT_EQ(r, attese);
}

}  // namespace
}  // namespace zor

namespace zor {
namespace {

// GSI words become plain columns. 21.102+21437500 becomes Hz 214.3750, 22.102+09812340 becomes V
// 98.1234, 31..00 becomes the distance 45.678, and 87..10 becomes the target height 1.600. A
// "Formato:" line follows the title.
TEST(RigheLette, AltriFormatiInChiaro) {
  std::string gsi =
      "110001+00000ST1 88..10+00001550 \r\n"
      "110042+0000P204 21.102+21437500 22.102+09812340 31..00+00045678 "
      "87..10+00001600 \r\n";
  const Conversione c = leggi_gsi(gsi, "LAV");
  EXPECT_EQ(righe_lette(c, {}, "LAV", "Ver0001", "16/12/2026"),
            (std::vector<std::string>{
                "ZOR - DATI RICEVUTI   Lavoro: LAV Ver0001   16/12/2026",
                "Formato: Leica GSI-8, angoli in gon, distanze in metri",
                "",
                " Staz. Punto Cod   H pr.         Hz          V  Dist.inc.",
                std::string(58, '-'),
                "",
                "STAZIONE ST1   H strumento 1.550",
                // 6 + 1 + 5 + 1 + 3 + 1 + 7 + 1 + 10 + 1 + 10 + 1 + 10
                "       P204        1.600   214.3750    98.1234     45.678",
            }));
}

TEST(StampaRicevuti, ScaricoRifiutatoComeRicevuto) {
  // A download its reader refuses has no table: the reason, then the lines
  // as they came.
  std::string rec500 = "   0001 ST1\r\n   0002 P1\r\nEND\r\n";
  // riconosci picks the reader from the text itself, and the listing then uses that reader's
  // conversion.
  const Conversione c = riconosci(rec500)->leggi(rec500, "LAV", {});
  // The REC 500 reader finds no stations and discards 2 of its 3 lines. So the listing has no
  // table: it gives the refusal, then the received lines exactly as they were passed in.
  EXPECT_EQ(righe_lette(c, {"0001 ST1", "0002 P1", "END"}, "LAV", "Ver0001",
                        "16/12/2026"),
            (std::vector<std::string>{
                "ZOR - DATI RICEVUTI   Lavoro: LAV Ver0001   16/12/2026",
                "Formato: Zeiss REC 500",
                "",
                "il file contiene 0 stazioni, 0 punti con sole coordinate e "
                "2 righe scartate su 3: nessuna battuta da convertire",
                "Righe come ricevute:",
                "",
                "0001 ST1",
                "0002 P1",
                "END",
            }));
}

}  // namespace
}  // namespace zor
