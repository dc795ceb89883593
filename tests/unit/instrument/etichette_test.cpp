// The label family's full vocabulary: units word, faces, horizontal
// distances, reference objects, coordinates and text codes; and the names
// every format shares.
#include "instrument/conversione.h"
#include "support/letture.h"

#include <cmath>

#include <gtest/gtest.h>

namespace zor {
namespace {

using test::Caso;
using test::righe;

TEST(Etichette, Vocabolario) {
  // Values worked out by hand: 123 deg 45'50" = 123.763889 deg = 137.515432
  // gon; 88 deg 50' = 98.703704 gon; 20 m horizontal at V 90 gon is
  // 20 / sin(90 gon) = 20.249303 m slope.
  const Caso casi[] = {
      {"units word: metres and DDD.MMSS",
       righe({"23=0012", "2=ST1", "3=1.500", "5=P1", "7=123.4550", "8=88.5",
        "9=25.300"}),
       {{'S', "ST1", 0, 0, 0, 1.5}, {'.', "P1", 137.515432, 98.703704, 25.3}},
       7, 0},
      {"decimal degrees, mil, feet",
       righe({"23=0023", "2=A", "3=5", "5=P", "7=90", "8=81", "9=100", "23=0014",
        "5=Q", "7=1600", "8=1600", "9=10"}),
       {{'S', "A", 0, 0, 0, 1.524},
        {'.', "P", 100, 90, 30.48},
        {'.', "Q", 100, 100, 10}},
       12, 0},
      {"an unknown units word is discarded and gon stay",
       righe({"23=0019", "2=A", "5=P", "7=1", "8=2", "9=3"}),
       {{'S', "A", 0, 0, 0}, {'.', "P", 1, 2, 3}}, 6, 1},
      {"horizontal distance alone: horizontal sight",
       righe({"23=0011", "2=A", "5=P", "7=10", "11=20"}),
       {{'S', "A", 0, 0, 0}, {'.', "P", 10, 100, 20}}, 5, 0},
      {"horizontal distance beside V becomes the slope distance",
       righe({"23=0011", "2=A", "5=P", "7=10", "8=90", "11=20"}),
       {{'S', "A", 0, 0, 0}, {'.', "P", 10, 90, 20.249303}}, 6, 0},
      {"face I and face II averaged",
       righe({"2=A", "5=P", "24=100.0000", "25=95.0000", "17=300.0020",
        "18=305.0010", "9=50"}),
       {{'S', "A", 0, 0, 0}, {'.', "P", 100.001, 94.9995, 50}}, 7, 0},
      {"faces 17 and 24 with a horizontal distance only",
       righe({"2=A", "5=P", "24=399.9990", "17=200.0030", "11=12.5"}),
       {{'S', "A", 0, 0, 0}, {'.', "P", 0.001, 100, 12.5}}, 5, 0},
      {"faces that disagree are two targets of one name: both kept",
       righe({"2=A", "5=P", "24=100", "25=95", "17=301", "18=305", "9=50"}),
       {{'S', "A", 0, 0, 0}, {'.', "P", 100, 95, 50}, {'.', "P", 101, 95, 50}},
       7, 0},
      {"face I and face II in records of their own",
       righe({"2=A", "5=P", "24=100.0000", "25=95.0000", "9=50", "5=Q", "7=1",
        "8=2", "9=3", "5=P", "17=300.0020", "18=305.0010", "9=50.002"}),
       {{'S', "A", 0, 0, 0}, {'.', "P", 100.001, 94.9995, 50.001},
        {'.', "Q", 1, 2, 3}},
       13, 0},
      {"a lone face II reading is reduced",
       righe({"2=A", "5=P", "17=300", "18=310", "9=10"}),
       {{'S', "A", 0, 0, 0}, {'.', "P", 100, 90, 10}}, 5, 0},
      {"reference object: an angle-only backsight; 21 read",
       righe({"2=A", "62=RO", "21=0", "7=0", "8=100", "5=P", "7=50", "8=100",
        "9=10"}),
       {{'S', "A", 0, 0, 0}, {'<', "RO", 0, 100, 0}, {'.', "P", 50, 100, 10}},
       9, 0},
      {"an angle-only foresight is discarded",
       righe({"0=job", "2=A", "5=P", "7=50", "8=100", "9=0", "5=Q", "7=1", "8=2",
        "9=3"}),
       {{'S', "A", 0, 0, 0}, {'.', "Q", 1, 2, 3}}, 10, 1},
      {"station coordinates and a coordinate-only point are not errors",
       righe({"2=A", "37=5000", "38=1000", "39=10", "5=K", "37=1", "38=2", "39=3",
        "5=P", "7=1", "8=2", "9=3", "5=N"}),
       {{'S', "A", 0, 0, 0}, {'.', "P", 1, 2, 3}}, 13, 0},
      {"observations before any station get one",
       righe({"0=x", "5=P", "7=1", "8=2", "9=3"}),
       {{'S', "STAZ", 0, 0, 0}, {'.', "P", 1, 2, 3}}, 5, 0},
  };
  // Every case carries a label outside 1 to 9, and each must produce a format description.
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    const Conversione r = converti(righe_ril(c.testo), "LAV");
    EXPECT_FALSE(r.formato.empty());
    test::controlla_lettura(r, c);
  }
}

TEST(Etichette, CodiceDopoIlNomeNeiFileDellaScheda) {
  // The card's job and area files write name, code, measurement: the code
  // is the point's own.  The plain stream writes the code first, and it
  // holds for the points after it.
  const Caso casi[] = {
      {"job file with 0= before each point, numeric and text codes",
       righe({"0=RILIEVO", "2=ST1", "3=1.5", "0=", "5=P1", "4=12", "7=1",
              "8=2", "9=3", "0=", "5=P2", "4=MURO", "7=4", "8=5", "9=6", "0=",
              "5=P3", "7=7", "8=8", "9=9"}),
       {{'S', "ST1", 0, 0, 0, 1.5, 0, ""},
        {'.', "P1", 1, 2, 3, 0, 12, ""},
        {'.', "P2", 4, 5, 6, 0, 0, "MURO"},
        {'.', "P3", 7, 8, 9, 0, 0, ""}},
       20, 0},
      {"area file told by its coordinates' labels, the code after them",
       righe({"2=ST1", "37=5000", "38=1000", "5=P1", "4=3", "7=1", "8=2",
              "9=3", "5=P2", "7=4", "8=5", "9=6", "4=4"}),
       {{'S', "ST1", 0, 0, 0, 0, 0, ""},
        {'.', "P1", 1, 2, 3, 0, 3, ""},
        {'.', "P2", 4, 5, 6, 0, 4, ""}},
       13, 0},
      {"a code before any point is the station's: no point takes it",
       righe({"23=0011", "2=ST1", "4=99", "5=P1", "7=1", "8=2", "9=3"}),
       {{'S', "ST1", 0, 0, 0, 0, 0, ""}, {'.', "P1", 1, 2, 3, 0, 0, ""}},
       7, 0},
      // Labels beyond 9 that no file of ours uses are discarded and tell
      // nothing: the plain stream's rule holds.
      {"an unknown label beyond 9 leaves the plain stream plain",
       righe({"50=LAVORO", "2=ST1", "4=99", "5=P1", "7=1", "8=2", "9=3"}),
       {{'S', "ST1", 0, 0, 0, 0, 0, ""}, {'.', "P1", 1, 2, 3, 0, 99, ""}},
       7, 1},
      {"the plain stream: the code first, held for the points after it",
       righe({"2=ST1", "4=7", "5=P1", "7=1", "8=2", "9=3", "5=P2", "4=8",
              "7=4", "8=5", "9=6", "5=P3", "7=7", "8=8", "9=9"}),
       {{'S', "ST1", 0, 0, 0, 0, 0, ""},
        {'.', "P1", 1, 2, 3, 0, 7, ""},
        {'.', "P2", 4, 5, 6, 0, 7, ""},
        {'.', "P3", 7, 8, 9, 0, 8, ""}},
       15, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    test::controlla_lettura(converti(righe_ril(c.testo), "LAV"), c);
  }
}

TEST(Etichette, RiepilogoOnesto) {
  // Faces out of tolerance, a shortened name, a discarded line: each named.
  const Conversione r = converti(
      {"23=0011", "2=A", "5=GDEM5415", "7=1", "8=2", "9=3", "5=GDEM5416",
       "24=100", "25=100", "17=301", "18=300", "9=4", "5=P", "4=MURO", "7=1",
       "8=2", "9=3",
       "99=1"},
      "LAV");
  EXPECT_EQ(r.formato, "etichette, angoli in gon, distanze in metri");
  EXPECT_EQ(r.ril.rec[1].nome, "M5415");
  EXPECT_EQ(r.ril.rec[1].desc, "GDEM5415");
  EXPECT_EQ(r.ril.rec[2].nome, "M5416");
  // Its face II, another target: kept beside it, reduced.
  EXPECT_EQ(r.ril.rec[3].nome, "M5416");
  EXPECT_DOUBLE_EQ(r.ril.rec[3].az, 101.0);
  // A text code goes to desc and leaves cod at 0.
  EXPECT_EQ(r.ril.rec[4].desc, "MURO");
  EXPECT_EQ(r.ril.rec[4].cod, 0);
  EXPECT_EQ(r.note, (std::vector<std::string>{
                        "- NOMI RIPETUTI           : GDEM5416 (letture "
                        "discordi tenute come punti distinti)",
                        "- NOMI ACCORCIATI         : 2",
                        "    M5415 <- GDEM5415",
                        "    M5416 <- GDEM5416",
                        "- RIGHE SCARTATE          : 1",
                        "    riga 18: etichetta non usata (99=1)",
                    }));
}

TEST(Etichette, SoleCoordinateNoteDelloScarico) {
  // An area file of coordinates only: no survey and no refusal, its known
  // points, 37 north and 38 east.
  Conversione r =
      converti({"0=area", "5=K1", "4=CAPO", "37=1", "38=2", "39=3", "5=K2",
                "37=4", "38=5", "39=6"},
               "LAV");
  EXPECT_TRUE(r.ril.rec.empty());
  EXPECT_EQ(r.rifiuto, "");
  EXPECT_TRUE(r.solo_coordinate);
  ASSERT_EQ(r.noti.punti.size(), 2u);
  EXPECT_EQ(r.noti.punti[0].nome, "K1");
  EXPECT_EQ(r.noti.punti[0].n, 1.0);
  EXPECT_EQ(r.noti.punti[0].e, 2.0);
  EXPECT_EQ(r.noti.punti[0].q, 3.0);
  EXPECT_EQ(r.noti.punti[0].codice, "CAPO");
  EXPECT_EQ(r.noti.punti[1].origine, "riga 7");

  // A job file: the station's coordinates after 2, the backsight's after
  // 62, and beside a point's angles the instrument's computed ones.
  r = converti({"0=job", "2=ST1", "3=1.5", "37=2000", "38=1000", "39=100",
                "62=K1", "21=0", "7=0", "8=100", "37=2100", "38=1000",
                "5=P1", "7=100", "8=100", "9=50", "37=2000", "38=1050",
                "39=99.9", "5=K7", "37=1", "38=2"},
               "LAV");
  EXPECT_EQ(r.rifiuto, "");
  ASSERT_EQ(r.noti.punti.size(), 3u);
  EXPECT_EQ(r.noti.punti[0].nome, "ST1");
  EXPECT_EQ(r.noti.punti[0].n, 2000.0);
  EXPECT_EQ(r.noti.punti[0].e, 1000.0);
  EXPECT_EQ(r.noti.punti[0].q, 100.0);
  EXPECT_EQ(r.noti.punti[0].origine, "riga 2");
  EXPECT_EQ(r.noti.punti[1].nome, "K1");
  EXPECT_EQ(r.noti.punti[1].n, 2100.0);
  EXPECT_TRUE(std::isnan(r.noti.punti[1].q));
  EXPECT_EQ(r.noti.punti[2].nome, "K7");
  ASSERT_EQ(r.noti.strumento.size(), 1u);
  EXPECT_EQ(r.noti.strumento[0].nome, "P1");
  EXPECT_EQ(r.noti.strumento[0].e, 1050.0);
  EXPECT_EQ(r.noti.strumento[0].q, 99.9);
  EXPECT_EQ(r.noti.strumento[0].codice, "ST1");
}

TEST(Etichette, FlussoSempliceSenzaNote) {
  // Labels 1 to 9 only: no format line, no notes, names cut as always.
  const Conversione r =
      converti({"2=STAZIONE", "5=P12345", "7=1", "8=2", "9=0", "5=Q"}, "LAV");
  EXPECT_EQ(r.formato, "");
  EXPECT_TRUE(r.note.empty());
  ASSERT_EQ(r.ril.rec.size(), 2u);
  EXPECT_EQ(r.ril.rec[0].nome, "STAZI");
  EXPECT_EQ(r.ril.rec[1].nome, "P1234");
  EXPECT_EQ(r.ril.rec[1].dist, 0.0);
  EXPECT_EQ(r.scartati, 1);
}

TEST(Nomi, MaiDueUguali) {
  // "12345" keeps its name. The two later names that also cut to 12345 become A2345 and B2345, so
  // no two short names collide.
  EXPECT_EQ(nomi_corti({"GDEM5415", "GDEM5416", "P1", "12345", "AB12345",
                        "CD12345", "XY2345"}),
            (std::vector<std::string>{"M5415", "M5416", "P1", "12345", "A2345",
                                      "B2345", "Y2345"}));
  // senza_zeri drops leading zeros and surrounding blanks; a name of all zeros keeps a single "0".
  EXPECT_EQ(senza_zeri("00000017"), "17");
  EXPECT_EQ(senza_zeri("0000P204"), "P204");
  EXPECT_EQ(senza_zeri("00000000"), "0");
  EXPECT_EQ(senza_zeri("  A  "), "A");
}

}  // namespace
}  // namespace zor
