// The label family's full vocabulary: units word, faces, horizontal
// distances, reference objects, coordinates and text codes; and the names
// every format shares.
#include "instrument/conversione.h"
#include "support/letture.h"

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
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    const Conversione r = converti(righe_ril(c.testo), "LAV");
    EXPECT_FALSE(r.formato.empty());
    test::controlla_lettura(r, c);
  }
}

TEST(Etichette, RiepilogoOnesto) {
  // Faces out of tolerance, a shortened name, a discarded line: each named.
  const Conversione r = converti(
      {"23=0011", "2=A", "5=GDEM5415", "7=1", "8=2", "9=3", "5=GDEM5416",
       "24=100", "25=100", "17=301", "18=300", "9=4", "4=MURO", "5=P", "7=1",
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

TEST(Etichette, SoleCoordinateRifiutate) {
  const Conversione r =
      converti({"0=area", "5=K1", "37=1", "38=2", "39=3", "5=K2", "37=4",
                "38=5", "39=6"},
               "LAV");
  EXPECT_TRUE(r.ril.rec.empty());
  EXPECT_EQ(r.rifiuto,
            "il file contiene 0 stazioni, 2 punti con sole coordinate e 0 "
            "righe scartate su 9: nessuna battuta da convertire");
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
  EXPECT_EQ(nomi_corti({"GDEM5415", "GDEM5416", "P1", "12345", "AB12345",
                        "CD12345", "XY2345"}),
            (std::vector<std::string>{"M5415", "M5416", "P1", "12345", "A2345",
                                      "B2345", "Y2345"}));
  EXPECT_EQ(senza_zeri("00000017"), "17");
  EXPECT_EQ(senza_zeri("0000P204"), "P204");
  EXPECT_EQ(senza_zeri("00000000"), "0");
  EXPECT_EQ(senza_zeri("  A  "), "A");
}

}  // namespace
}  // namespace zor
