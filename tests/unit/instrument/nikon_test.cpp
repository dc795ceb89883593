// Nikon RAW V2.00 downloads and their clones: fixtures written by hand from
// the record layout.
#include "instrument/nikon.h"

#include <cmath>

#include <gtest/gtest.h>

#include "instrument/formati.h"
#include "support/letture.h"

namespace zor {
namespace {

using test::Atteso;
using test::Caso;
using test::righe;

const std::string TESTATA = righe({
    "CO,Nikon RAW data format V2.00",
    "CO,CASCINA",
    "CO,Dist Units: Metres",
    "CO,Angle Units: DDDMMSS",
    "CO,Zero azimuth: North",
    "CO,Zero VA: Zenith",
    "CO,Coord Order: NEZ",
});

// Station 100 (ih 1.550) with backsight 101, measured on both faces.
const std::string STAZIONE = righe({
    "ST,100,,101,,1.550,0.0000,0.0000",
    "F1,101,1.600,50.000,0.0000,90.0000,10:00:00",
    "F2,101,1.600,50.002,180.0010,270.0010,10:00:30",
});

// Each Caso gives a description, the download text, the expected records (kind, name, Hz and V in
// gon, distance and height in metres, then one more value), the count of lines in the text, the
// count of discarded entries and the format description. In the first case the starred *SS is
// skipped and shot 2, with no target height, keeps the 1.7 before it; CP's 200.0000 becomes
// 222.2222222 gon. In the third, a lone face 2 shot at 270 degrees and 178 reduces to 300 - 200 =
// 100 gon and 2 degrees of elevation, so 97.7777778 from the zenith.
TEST(Nikon, Letture) {
  // DDD.MMSS to gon: 180.0010 = 200.0030864, so the backsight's Hz is
  // 0.0015432 and its V (90 and 270.0010) 99.9984568; 123.4550 =
  // 137.5154321, 88.3000 = 98.3333333, 10.3000 = 11.6666667, 95 =
  // 105.5555556.  100 US ft = 30.4800610 m.
  const Caso casi[] = {
      {"set-up shots paired, DDD.MMSS, missing time, starred record",
       TESTATA + STAZIONE +
           righe({"SS,1,1.700,45.678,123.4550,88.3000,10:01:00,FENCE",
                  "SS,2,,30.000,10.3000,95.0000,12",
                  "*SS,3,1.700,20.000,0.0000,90.0000,10:02:00,X",
                  "SS,3,1.700,20.000,0.0000,90.0000, 10:02:00,X",
                  "UP,K1,,1000.000,2000.000,100.000,CTRL",
                  "CP,4,1,1.700,25.000,200.0000,90.0000,10:03:00,CODE"}) +
           "\x1a",
       {{'S', "100", 0, 0, 0, 1.55, 0},
        {'<', "101", 0.0015432, 99.9984568, 50.001, 1.6, 0},
        {'.', "1", 137.5154321, 98.3333333, 45.678, 1.7, 0},
        {'.', "2", 11.6666667, 105.5555556, 30, 1.7, 12},
        {'.', "3", 0, 100, 20, 1.7, 0},
        {'.', "4", 222.2222222, 100, 25, 1.7, 0}},
       16, 0, "Nikon RAW V2.00, angoli in gradi DDD.MMSS, distanze in metri"},
      {"a clone in gon and US feet; the backsight circle alone",
       righe({"CO,Spectra Precision Raw data", "CO,Dist Units: US Feet",
              "CO,Angle Units: Gons", "CO,VA: Zenith",
              "ST,S1,,B,,5.000,,150.0000", "SS,P,5.000,100.000,50.0000,99.0000"}),
       {{'S', "S1", 0, 0, 0, 1.5240030, 0},
        {'<', "B", 150, 100, 0, 0, 0},
        {'.', "P", 50, 99, 30.4800610, 1.5240030, 0}},
       6, 0, "Nikon RAW V2.00, angoli in gon, distanze in piedi US"},
      {"zenith zero at the horizon; a lone face 2 shot reduced",
       righe({"CO,Nikon RAW data format V2.00", "CO,Dist Units: Metres",
              "CO,Angle Units: DDDMMSS", "CO,Zero VA: Horizontal",
              "ST,A,,,,1.000,,", "SS,5,0,10.000,0.0000,2.0000,10:00:00",
              "F2,6,0,10.000,270.0000,178.0000,10:00:00"}),
       {{'S', "A", 0, 0, 0, 1, 0},
        {'.', "5", 0, 97.7777778, 10, 0, 0},
        {'.', "6", 100, 97.7777778, 10, 0, 0}},
       7, 0, "Nikon RAW V2.00, angoli in gradi DDD.MMSS, distanze in metri"},
      {"a cut file without units, no station: gon worked out",
       righe({"SS,1,1.500,10.000,50.0000,99.5000,10:00:00"}),
       {{'S', "STAZ", 0, 0, 0, 0, 0}, {'.', "1", 50, 99.5, 10, 1.5, 0}},
       1, 0,
       "Nikon RAW V2.00, angoli in gon, distanze in metri (non dichiarate: "
       "angoli dedotti dai valori, distanze in metri)"},
      {"no ST: heights and held direction in CO lines",
       TESTATA + righe({"CO,TI INPUT th 1.600 ih 1.550",
                        "CO,TI HOLD Hz 0.0000",
                        "SS,1,,50.000,0.0000,90.0000,10:00:00",
                        "SS,2,1.700,45.678,123.4550,88.3000,10:01:00"}),
       {{'S', "STAZ", 0, 0, 0, 1.55, 0},
        {'.', "1", 0, 100, 50, 1.6, 0},
        {'.', "2", 137.5154321, 98.3333333, 45.678, 1.7, 0}},
       11, 0, "Nikon RAW V2.00, angoli in gradi DDD.MMSS, distanze in metri"},
      {"CO heights in feet, written with = and :, in either order",
       righe({"CO,Nikon RAW data format V2.00", "CO,Dist Units: Feet",
              "CO,Angle Units: Gons", "CO , ti input IH=5.000 TH: 6.000",
              "SS,1,,10.000,50.0000,100.0000,10:00:00"}),
       {{'S', "STAZ", 0, 0, 0, 1.524, 0}, {'.', "1", 50, 100, 3.048, 1.8288, 0}},
       5, 0, "Nikon RAW V2.00, angoli in gon, distanze in piedi"},
      {"CO heights after ST; late or unreadable ones discarded",
       TESTATA + righe({"ST,100,,,,1.000,,", "CO,TI INPUT th 1.600 ih 1.550",
                        "SS,1,,10.000,0.0000,90.0000,10:00:00",
                        "CO,TI INPUT th 1.700 ih 1.800",
                        "SS,2,,10.000,0.0000,90.0000,10:00:00",
                        "CO,TI INPUT th abc", "CO,TI HOLD Hz 0.6100",
                        "CO,TI HOLD Hz", "CO,TI INPUT th 5000",
                        "SS,3,,10.000,0.0000,90.0000,10:00:00"}),
       {{'S', "100", 0, 0, 0, 1.55, 0},
        {'.', "1", 0, 100, 10, 1.6, 0},
        {'.', "2", 0, 100, 10, 1.7, 0},
        {'.', "3", 0, 100, 10, 1.7, 0}},
       17, 5, "Nikon RAW V2.00, angoli in gradi DDD.MMSS, distanze in metri"},
      // Blanks and tabs as the instrument writes them, a unit after each
      // value; 5 ft is 1.524 m.
      {"CO set-up lines with any blanks, units after the values",
       TESTATA + righe({"CO,TI  INPUT  th 1.600 m   ih 1.500 m",
                        "CO,TI\tHOLD\tHz 0.0000",
                        "SS,1,,50.000,0.0000,90.0000,10:00:00",
                        "CO,TI INPUT ih 5.000 ft th 1.7m",
                        "SS,2,,10.000,0.0000,90.0000,10:00:00"}),
       {{'S', "STAZ", 0, 0, 0, 1.5, 0},
        {'.', "1", 0, 100, 50, 1.6, 0},
        {'S', "STAZ1", 0, 0, 0, 1.524, 0},
        {'.', "2", 0, 100, 10, 1.7, 0}},
       12, 0, "Nikon RAW V2.00, angoli in gradi DDD.MMSS, distanze in metri"},
      // Each group of set-up comments after shots is a set-up of its own
      // with its own height; a name of the file is never taken.
      {"set-ups of different days, each its own station",
       TESTATA + righe({"CO,TI INPUT th 1.600 ih 1.550",
                        "SS,STAZ1,,50.000,0.0000,90.0000,10:00:00",
                        "CO,Date: 12-03-2024",
                        "CO,TI HOLD Hz 0.0000",
                        "CO,TI  INPUT th 1.600 ih 1.420",
                        "SS,2,,10.000,0.0000,90.0000,10:00:00",
                        "CO,TI INPUT ih 1.610",
                        "SS,3,,10.000,0.0000,90.0000,10:00:00"}),
       {{'S', "STAZ", 0, 0, 0, 1.55, 0},
        {'.', "STAZ1", 0, 100, 50, 1.6, 0},
        {'S', "STAZ2", 0, 0, 0, 1.42, 0},
        {'.', "2", 0, 100, 10, 1.6, 0},
        {'S', "STAZ3", 0, 0, 0, 1.61, 0},
        {'.', "3", 0, 100, 10, 1.6, 0}},
       15, 0, "Nikon RAW V2.00, angoli in gradi DDD.MMSS, distanze in metri"},
      {"bad records discarded one by one",
       TESTATA + righe({"ST,100,,,,1.550,,", "SS,1,1.700,abc,0,90,10:00:00",
                        "SS,2,1.700,10.000,0.7000,90.0000,10:00:00",
                        "SS,3,1.700", "XX,9", "ST,,,,,1,,",
                        "SS,4,1.700,10.000,0.0000,90.0000,10:00:00"}),
       {{'S', "100", 0, 0, 0, 1.55, 0}, {'.', "4", 0, 100, 10, 1.7, 0}},
       14, 5, "Nikon RAW V2.00, angoli in gradi DDD.MMSS, distanze in metri"},
  };
  // Every case goes through the reader and the same comparison; SCOPED_TRACE names the failing
  // case in the output.
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.descrizione);
    // leggi_nikon is given a mutable copy, so the case's own text stays untouched.
    std::string t = k.testo;
    // The 1e-6 tolerance matches the seven decimals of the expected gon values, for example
    // 137.5154321 for 123.4550.
    test::controlla_lettura(leggi_nikon(t, "LAV"),
                            test::completa(k, {}, {}, ""), 1e-6);
  }
}

// The summary notes count averaged face pairs, recorded orientations and starred records skipped,
// and a file holding only coordinates is accepted, not refused.
TEST(Nikon, RiepilogoERifiuti) {
  // The starred and unstarred copies of shot 3 are identical, so only the skip tells them apart.
  std::string t = TESTATA + STAZIONE +
                  righe({"*SS,3,1.700,20.000,0.0000,90.0000,10:02:00,X",
                         "SS,3,1.700,20.000,0.0000,90.0000,10:02:00,X"});
  Conversione r = leggi_nikon(t, "LAV");
  // The backsight's azimuth and circle, both 0: an orientation of 0.
  const std::vector<std::string> note = {"- FACCE I E II MEDIATE    : 1",
                                         "- ORIENTAMENTI REGISTRATI : 1",
                                         "- RECORD CON * TRALASCIATI: 1"};
  // The three notes come in this order; EXPECT_EQ on the vector checks both their text and their
  // order.
  EXPECT_EQ(r.note, note);
  // The description "X" on the last record comes from the unstarred copy, since the starred one is
  // dropped.
  EXPECT_EQ(r.ril.rec.back().desc, "X");

  // Only an UP and a CC line follow the header: no station and no shots.
  t = TESTATA + righe({"UP,K1,,1000.000,2000.000,100.000,CTRL",
                       "CC,K2,,1000.000,2000.000,100.000,"});
  r = leggi_nikon(t, "LAV");
  // No records at all, yet the result carries no refusal: it is flagged as coordinates only.
  EXPECT_TRUE(r.ril.rec.empty());
  // Coordinates only: no survey and no refusal, the download's known
  // points, north first as the comments say.
  EXPECT_EQ(r.rifiuto, "");
  EXPECT_TRUE(r.solo_coordinate);
  ASSERT_EQ(r.noti.punti.size(), 2u);
  EXPECT_EQ(r.noti.punti[0].nome, "K1");
  // With the header's NEZ order, the first coordinate, 1000, is north and the second, 2000, is
  // east.
  EXPECT_EQ(r.noti.punti[0].n, 1000.0);
  EXPECT_EQ(r.noti.punti[0].e, 2000.0);
  EXPECT_EQ(r.noti.punti[0].q, 100.0);
  EXPECT_EQ(r.noti.punti[0].codice, "CTRL");
  EXPECT_EQ(r.noti.punti[1].origine, "riga 9");
  // The two known points are counted both as coordinates only and as known points.
  EXPECT_EQ(r.note, (std::vector<std::string>{
                        "- SOLE COORDINATE         : 2",
                        "- PUNTI NOTI              : 2"}));
}

// With ENZ order the same kinds of lines put east first. CC, the instrument's coordinates of a
// shot, go to the strumento list tagged with the station S1, while UP and MP go to the known
// points.
TEST(Nikon, NotiDelloScarico) {
  // East first; station S1 uploaded, set up with backsight K1 at azimuth
  // 50 gon and the circle set to 10 on it: orientation 40.  The
  // instrument's coordinates of P1, observed from S1, and of K1, keyed.
  std::string t = righe({
      "CO,Nikon RAW data format V2.00", "CO,Dist Units: Metres",
      "CO,Angle Units: Gons", "CO,Zero VA: Zenith", "CO,Coord Order: ENZ",
      "UP,S1,,1000.000,2000.000,100.000,STAZ",
      "ST,S1,,K1,,1.550,50.0000,10.0000",
      "SS,P1,1.600,100.000,60.0000,100.0000,10:00:00,MURO",
      "CC,P1,,1100.000,2000.000,99.950,MURO",
      "MP,K1,,1070.711,2070.711,,"});
  const Conversione r = leggi_nikon(t, "LAV");
  EXPECT_EQ(r.rifiuto, "");
  ASSERT_EQ(r.noti.punti.size(), 2u);
  // The list holds S1 from UP and K1 from MP; the CC of P1 is not among them.
  EXPECT_EQ(r.noti.punti[0].nome, "S1");
  EXPECT_EQ(r.noti.punti[0].e, 1000.0);
  EXPECT_EQ(r.noti.punti[0].n, 2000.0);
  EXPECT_EQ(r.noti.punti[0].origine, "riga 6");
  EXPECT_EQ(r.noti.punti[1].nome, "K1");
  // MP leaves the elevation field empty, and the point is kept with a NaN height rather than
  // refused.
  EXPECT_TRUE(std::isnan(r.noti.punti[1].q));
  ASSERT_EQ(r.noti.orientamenti.size(), 1u);
  EXPECT_EQ(r.noti.orientamenti[0].stazione, "S1");
  // Azimuth 50 to K1 minus circle reading 10 on it gives 40 gon.
  EXPECT_NEAR(r.noti.orientamenti[0].correzione, 40.0, 1e-9);
  ASSERT_EQ(r.noti.strumento.size(), 1u);
  EXPECT_EQ(r.noti.strumento[0].nome, "P1");
  EXPECT_EQ(r.noti.strumento[0].e, 1100.0);
  // codice holds the station P1 was observed from, not P1's own code MURO.
  EXPECT_EQ(r.noti.strumento[0].codice, "S1");
  EXPECT_EQ(r.noti.strumento[0].origine, "riga 9");
}

// The HA comment is matched however its case or blanks are written. When readings are azimuths,
// the second comment set-up and S1 both record a correction of 0; with Circle, or with no such
// comment, only S1 records 50 - 10 = 40.
TEST(Nikon, LettureGiaAzimut) {
  // What the comment "HA Raw data" says of the readings decides the
  // orientation of S1, whose ST gives K1 an azimuth of 50 and a circle of
  // 10.  Before it, a second set-up given in comments (its station put in
  // here) is oriented too; the first, whose station the mapping puts
  // before the first shot, records none.
  struct CasoHa {
    const char* commento;
    // Expected corrections in the order of the set-ups; the list's length also checks how many
    // set-ups are oriented.
    std::vector<double> correzioni;
  };
  const CasoHa casi[] = {
      {"CO,HA Raw data: Azimuth", {0.0, 0.0}},
      {"CO,HA raw data:  AZIMUTH", {0.0, 0.0}},
      {"CO,HA Raw data: Circle", {40.0}},
      {"CO,Nessun commento", {40.0}},
  };
  // The same download is read once for each comment, only its fifth line changing.
  for (const CasoHa& c : casi) {
    SCOPED_TRACE(c.commento);
    std::string t = righe({
        "CO,Nikon RAW data format V2.00", "CO,Dist Units: Metres",
        "CO,Angle Units: Gons", "CO,Zero VA: Zenith", c.commento,
        "CO,TI INPUT th 1.600 ih 1.500",
        "SS,P1,1.600,100.000,100.0000,100.0000,10:00:00",
        "CO,TI INPUT th 1.600 ih 1.450",
        "SS,P2,1.600,100.000,100.0000,100.0000,10:00:00",
        "ST,S1,,K1,,1.550,50.0000,10.0000",
        "SS,P3,1.600,100.000,100.0000,100.0000,10:00:00"});
    const Conversione r = leggi_nikon(t, "LAV");
    EXPECT_EQ(r.rifiuto, "");
    std::vector<double> correzioni;
    for (const OrientamentoNoto& o : r.noti.orientamenti)
      correzioni.push_back(o.correzione);
    // Exact comparison holds because 0 and 50 - 10 are exact in double.
    EXPECT_EQ(correzioni, c.correzioni);
  }
}

// A HOLD line before any shot belongs to the station added for them, and a HOLD after shots opens
// a new station named STAZ1. Each held reading is listed in gon with its line.
TEST(Nikon, ImpostazioneNeiCommenti) {
  // The held circle readings are listed with their lines, in gon:
  // 123.4550 is 137.5154321.  A held reading after the shots is the next
  // set-up's, and its station is named.
  std::string t = TESTATA + righe({"CO,TI INPUT th 1.600 ih 1.550",
                                   "CO,TI HOLD Hz 123.4550",
                                   "SS,1,,50.000,0.0000,90.0000,10:00:00",
                                   "CO,TI HOLD Hz 0.0000"});
  const Conversione r = leggi_nikon(t, "LAV");
  const std::vector<std::string> note = {
      "- STAZIONE AGGIUNTA       : STAZ prima della riga 10 (battute senza "
      "stazione)",
      "- STAZIONE AGGIUNTA       : STAZ1 alla riga 11 (impostazione nei "
      "commenti)",
      "- HZ TENUTO (HOLD)        : 2", "    riga 9: Hz 137.5154 gon",
      "    riga 11: Hz 0.0000 gon"};
  // The whole vector is compared, so the two station notes come first and each held reading
  // follows its count.
  EXPECT_EQ(r.note, note);
}

// The detector is fed the header alone, a clone's header, a lone SS or ST line, and files of other
// formats. nullptr means no format is recognised.
TEST(Nikon, Riconosciuto) {
  // The SS line whose second field starts with OP must go to Carlson RW5 even though it is a valid
  // SS line in form.
  const std::pair<std::string, const char*> casi[] = {
      {TESTATA + STAZIONE, "Nikon RAW"},
      {righe({"CO,Spectra Precision Raw data"}), "Nikon RAW"},
      {righe({"SS,P1,1.5,10.000,20.0000,90.0000"}), "Nikon RAW"},
      {righe({"ST,100,,101,,1.550,0.0000,0.0000"}), "Nikon RAW"},
      // Another collector's records open their second field with "OP".
      {righe({"SS,OP1,FP2,AR90.0000,ZE90.0000,SD10.000,--MURO"}),
       "Carlson RW5"},
      {righe({"CO,note"}), nullptr},
      // The other formats' files keep their own readers.
      {"2=A\r\n5=1\r\n", "etichette"},
      {"110042+0000P204 21.102+21437500 22.102+09812340 \r\n", "Leica GSI"},
  };
  test::controlla_riconoscimento(casi);
}

// Every prefix of a valid download, from empty to whole, is read. The reader may refuse or cut
// short, but never yields more than the station, the backsight and the one shot.
TEST(Nikon, TroncatoAOgniLunghezza) {
  const std::string tutto =
      TESTATA + STAZIONE + righe({"SS,1,1.700,45.678,123.4550,88.3000,10:01:00,FENCE"});
  // The bound uses <=, so both the empty text and the full text are read.
  for (std::size_t n = 0; n <= tutto.size(); ++n) {
    std::string t = tutto.substr(0, n);
    const Conversione r = leggi_nikon(t, "LAV");
    // Three is the record count of the complete text: S, < and one shot.
    EXPECT_LE(r.ril.rec.size(), 3u);
  }
}

}  // namespace
}  // namespace zor
