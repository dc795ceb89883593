// The survey report: its pages, columns and the command that prints it.
#include "output/stampa_rilievo.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/dialogo.h"

#include "support/supporto.h"

namespace zor {
namespace {

using test::DialogoProva;

const std::string SEP(132, '-');
const std::string TESTATA1 =
    "!         !         ANGOLI        !       DISTANZE        !      "
    "COORDINATE       !        !           !    !                      !";
const std::string TESTATA2 =
    "!   COD.  !-----------------------!-----------------------!--------------"
    "---------!   HM   !   QUOTA   ! T. !       DESCRIZIONE    !";
const std::string TESTATA3 =
    "!         !    VERT.      ORIZZ.  ! INCLINATA     ORIZZ.  !     EST       "
    "NORD    !        !           !    !                      !";

std::string intestazione(int pagina) {
  return "LAV.: LAV" + std::string(15, ' ') + "data: " + std::string(4, ' ') +
         "15/10/26" + std::string(80, ' ') + "Pag.    " +
         std::to_string(pagina);
}

// Station A is typed at (1000, 2000, 100) with correction 380: P1 is the
// polar-reduction figure, B a level forward sight at oriented azimuth 50.
// Station Z has no observations and no page.  Station B is oriented by its
// backsight to A (azimuth 250 - Hz 30 = 220).
Rilievo esempio() {
  Rilievo ril("LAV", "261015", "Ver0001", "ElabVer0001");
  ril.rec = {
      Record('S', "A", 0, 0, 0, 1.5, 3, "VERTICE"),
      Record('.', "P1", 70, 90, 100, 1.3, 5),
      Record('>', "B", 70, 100, 100, 1.5),
      Record('*', "X9", 0, 100, 0, 0, 5, "DESCRIZIONE MOLTO LUNGA"),
      Record('S', "Z"),
      Record('S', "B", 0, 0, 0, 0, 150),
      Record('<', "A", 30, 100, 100, 1.5),
  };
  return ril;
}

Tipologie tipologie() {
  Tipologie tip;
  tip.tab[3] = {"CAPOSALDO", 1, 1, 1};
  tip.tab[5] = {"SPIGOLO FABBRICATO", 1, 1, 1};
  return tip;
}

TEST(RigheRilievo, DuePagine) {
  const Rilievo ril = esempio();
  DialogoProva r({1000, 2000, 100, 380});
  const Calcolo calc(ril, r);
  const std::vector<std::string> atteso = {
      intestazione(1),
      SEP,
      "STAZIONE : A     - VERTICE                       TIPOL. :  3 - "
      "CAPOSALDO           ",
      "      HS : +1.500     EST : 1000.000     NORD : 2000.000     QUOTA : "
      "100.000     PM : -  (orient. 380.0000 gon)",
      SEP,
      TESTATA1,
      TESTATA2,
      TESTATA3,
      SEP,
      "!  P1     !   90.0000    70.0000  !   100.000     98.769  !   1069.840 "
      "  2069.840 !  1.300 !   115.843 !  5 ! SPIGOLO FABBRICATO   !",
      "! >B      !  100.0000    70.0000  !   100.000    100.000  !   1070.711 "
      "  2070.711 !  1.500 !   100.000 !  0 !                      !",
      "! *X9     !  100.0000     0.0000  !     0.000      0.000  !   1000.000 "
      "  2000.000 !  0.000 !   101.500 !  5 ! DESCRIZIONE MOLTO LU !",
      SEP,
      "\f",
      intestazione(2),
      SEP,
      "STAZIONE : B     -                               TIPOL. : 150 - " +
          std::string(20, ' '),
      "      HS : +0.000     EST : 1070.711     NORD : 2070.711     QUOTA : "
      "100.000     PM : A  (orient. 220.0000 gon)",
      SEP,
      TESTATA1,
      TESTATA2,
      TESTATA3,
      SEP,
      "! <A      !  100.0000    30.0000  !   100.000    100.000  !   1000.000 "
      "  2000.000 !  1.500 !    98.500 !  0 !                      !",
      SEP,
  };
  const std::vector<std::string> righe = righe_rilievo(ril, tipologie(), calc);
  ASSERT_EQ(righe.size(), atteso.size());
  for (std::size_t i = 0; i < righe.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(righe[i], atteso[i]);
  }
}

TEST(RigheRilievo, ColonneSottoLaTestata) {
  // Every row of a table without overflowing fields is 132 characters long
  // with its '!' exactly under those of the table header.
  const Rilievo ril = esempio();
  DialogoProva r({1000, 2000, 100, 380});
  const Calcolo calc(ril, r);
  const std::vector<std::string> righe = righe_rilievo(ril, tipologie(), calc);
  ASSERT_EQ(TESTATA1.size(), 132u);
  ASSERT_EQ(TESTATA2.size(), 132u);
  ASSERT_EQ(TESTATA3.size(), 132u);
  for (std::size_t i : {9u, 10u, 11u, 23u}) {
    SCOPED_TRACE(righe.at(i));
    ASSERT_EQ(righe[i].size(), 132u);
    for (std::size_t c = 0; c < 132; ++c)
      EXPECT_EQ(righe[i][c] == '!', TESTATA1[c] == '!') << "column " << c;
  }
  EXPECT_EQ(righe[0].size(), 131u);
}

TEST(RigheRilievo, NessunaOsservazioneNessunaRiga) {
  Rilievo ril("LAV", "261015");
  ril.rec = {Record('S', "A"), Record('S', "B")};
  DialogoProva r;
  const Calcolo calc(ril, r);
  EXPECT_TRUE(righe_rilievo(ril, tipologie(), calc).empty());
}

TEST(RigheRilievo, DescrizioneECodiceLungo) {
  // A typology code of three characters widens its column; a record without
  // description and without a known typology shows blanks.
  Rilievo ril("LAV", "261015");
  ril.rec = {Record('S', "A"), Record('.', "P", 0, 100, 0, 0, -12)};
  DialogoProva r;
  const Calcolo calc(ril, r);
  const std::vector<std::string> righe = righe_rilievo(ril, tipologie(), calc);
  EXPECT_EQ(righe.at(9),
            "!  P      !  100.0000     0.0000  !     0.000      0.000  !      "
            "0.000      0.000 !  0.000 !     0.000 ! -12 !                   "
            "   !");
}

// Names and descriptions from the survey file and the typology table never
// bring a control character to the printer: each is printed as "?", and
// the page break stays the only one.
TEST(RigheRilievo, CaratteriDiControlloComePuntoDiDomanda) {
  Rilievo ril("LAV", "261015");
  ril.rec = {Record('S', "A\x1b", 0, 0, 0, 0, 3, "VER\x7fTICE"),
             Record('.', std::string("P\0", 2), 0, 100, 0, 0, 5),
             Record('S', "B\x0c")};
  Tipologie tip = tipologie();
  tip.tab[3].descr = "CAPO\x07SALDO";
  tip.tab[5].descr = "SPIGOLO\r\n";
  DialogoProva r;
  const Calcolo calc(ril, r);
  const std::vector<std::string> righe = righe_rilievo(ril, tip, calc);
  ASSERT_GT(righe.size(), 9u);
  EXPECT_EQ(righe[2], "STAZIONE : A?    - VER?TICE" + std::string(22, ' ') +
                          "TIPOL. :  3 - CAPO?SALDO" + std::string(10, ' '));
  EXPECT_EQ(righe[9].substr(0, 12), "!  P?     ! ");
  EXPECT_TRUE(
      righe[9].ends_with("!  5 ! SPIGOLO??" + std::string(12, ' ') + "!"))
      << righe[9];
  for (const std::string& riga : righe)
    EXPECT_EQ(std::count_if(riga.begin(), riga.end(),
                            [](char c) {
                              return static_cast<unsigned char>(c) < 0x20 ||
                                     c == '\x7f';
                            }),
              0)
        << riga;
}

}  // namespace
}  // namespace zor
