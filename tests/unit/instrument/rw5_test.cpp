// Carlson RW5 files: fixtures written by hand from the record layout.
#include "instrument/rw5.h"

#include <gtest/gtest.h>

#include "instrument/formati.h"
#include "support/letture.h"

namespace zor {
namespace {

using test::Atteso;
using test::Caso;
using test::righe;

// Every case reads under the job name "LAV", so each test passes only the text to convert.
Conversione leggi(std::string testo) { return leggi_rw5(testo, "LAV"); }

// Metres and gon; station 1 (ih 1.550), backsight 2 in both faces, a side
// shot and a traverse shot with a vertical angle and a horizontal
// distance, a point of coordinates only.
const std::string LAVORO = righe({
    "JB,NMLAVORO,DT06-17-2016,TM10:00:00",
    "MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU1",
    "--commento \xb0 con il segno dei gradi",
    "OC,OP1,N 5000.000,E 5000.000,EL100.000,--stazione",
    "LS,HI1.550,HR1.600",
    "BK,OP1,BP2,BS0.0000,BC0.0000",
    "BD,OP1,FP2,AR0.0000,ZE100.0000,SD50.000,--",
    "BR,OP1,FP2,AR200.0010,ZE300.0000,SD50.002",
    "SS,OP1,FP3,AR123.4567,ZE98.7654,SD45.678,--MURO, spigolo",
    "TR,OP1,FP4,AR250.0000,VA2.0000,HD30.000",
    "SP,PN5,N 100.000,E 200.000,EL10.000,--coord",
});

// Each case gives the text, the records expected in order, the lines counted and the lines
// discarded; in the last case 4 of the 7 lines are bad: ARabc, the SS without FP, XX and MO with
// UN7.
TEST(Rw5, Letture) {
  // Station 1 takes the LS record's HI of 1.550 as its height, and both cases that read LAVORO
  // start with it.
  const Atteso s1{'S', "1", 0, 0, 0, 1.55};
  // For the backsight, face I Hz 0.0000 and face II 200.0010 less 200 average to 0.0005, and SD
  // 50.000 and 50.002 average to 50.001. For the traverse shot, VA2 gives zenith 98, and HD30 over
  // the cosine of 2 gon gives 30.014810497. Without MO, AR123.4550 is 123°45'50", which is
  // 137.515432099 gon. UN0 turns 10 into 3.048 m, AL100 is read as 300, and AD1 turns BS10 and
  // AZ50 into 210 and 250.
  const Caso casi[] = {
      {"backsight in both faces, side shot, traverse shot", LAVORO,
       {s1,
        {'<', "2", 0.0005, 100, 50.001, 1.6},
        {'.', "3", 123.4567, 98.7654, 45.678, 1.6, {}, "MURO, spigolo"},
        {'.', "4", 250, 98, 30.014810497, 1.6}},
       11, 0},
      {"CR CR CR LF line ends", [] {
         // LAVORO is rebuilt with each LF turned into CR CR LF and every other byte kept, so the
         // expected records and counts stay those of the first case.
         std::string t;
         for (const char c : LAVORO)
           t += c == '\n' ? std::string("\r\r\n") : std::string(1, c);
         return t;
       }(),
       {s1,
        {'<', "2", 0.0005, 100, 50.001, 1.6},
        {'.', "3", 123.4567, 98.7654, 45.678, 1.6, {}, "MURO, spigolo"},
        {'.', "4", 250, 98, 30.014810497, 1.6}},
       11, 0},
      {"no MO: DDD.MMSS and metres; a backsight not read is at 0",
       righe({"OC,OP1", "BK,OP1,BP2,BS45.0000,BC0.0000",
              "SS,OP1,FP3,AR123.4550,ZE90.0000,SD10.000"}),
       {{'S', "1", 0, 0, 0, 0},
        {'<', "2", 0, 100, 0, 0},
        {'.', "3", 137.515432099, 100, 10, 0}},
       3, 0},
      {"MO commented out: its units are used",
       righe({"--MO,AD0,UN0,SF1.0,AU1", "OC,OP1",
              "SS,OP1,FP3,AR100.0000,ZE100.0000,SD10.000"}),
       {{'S', "1", 0, 0, 0, 0}, {'.', "3", 100, 100, 3.048, 0}}, 3, 0},
      {"US feet, angle left, height difference",
       righe({"MO,AD0,UN2,AU1", "OC,OP1", "LS,HI5.000",
              "SS,OP1,FP3,AL100.0000,CE0.000,SD10.000"}),
       {{'S', "1", 0, 0, 0, 1.524003048}, {'.', "3", 300, 100, 3.048006096, 0}},
       4, 0},
      {"azimuths from south; the backsight takes its azimuth",
       righe({"MO,AD1,UN1,AU1", "OC,OP1", "BK,OP1,BP2,BS10.0000,BC0",
              "SS,OP1,FP3,AZ50.0000,ZE100.0000,SD10.000"}),
       {{'S', "1", 0, 0, 0, 0},
        {'<', "2", 210, 100, 0, 0},
        {'.', "3", 250, 100, 10, 0}},
       4, 0},
      {"face II of a foresight paired with face I",
       righe({"MO,AD0,UN1,AU1", "OC,OP1",
              "FD,OP1,FP3,AR100.0000,ZE99.0000,SD20.000",
              "FR,OP1,FP3,AR300.0020,ZE301.0000,SD20.000"}),
       {{'S', "1", 0, 0, 0, 0}, {'.', "3", 100.001, 99, 20, 0}}, 4, 0},
      {"bad records discarded one by one",
       righe({"MO,AD0,UN1,AU1", "OC,OP1", "SS,OP1,FP7,ARabc,ZE100,SD10",
              "SS,OP1,AR1,ZE100,SD10", "XX,OP1", "MO,UN7",
              "SS,OP1,FP3,AR100.0000,ZE100.0000,SD10.000"}),
       {{'S', "1", 0, 0, 0, 0}, {'.', "3", 100, 100, 10, 0}}, 7, 4},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    // The lines read and discarded are checked together with the records.
    test::controlla_lettura(leggi(c.testo), test::completa(c, {}, ""));
  }
}

// The format summary names the units that the MO record chose, as these cases show. AU1 is gon and
// AU0 is DDD.MMSS; UN1 is metres and UN0 is feet. A commented-out MO still counts, and a missing
// MO falls back to DDD.MMSS and metres with a note saying so.
TEST(Rw5, RiepilogoERifiuti) {
  const std::pair<std::string, std::string> unita[] = {
      {LAVORO, "Carlson RW5, angoli in gon, distanze in metri"},
      {righe({"--MO,AD0,UN0,AU0", "OC,OP1", "SS,OP1,FP3,AR1,ZE90,SD1"}),
       "Carlson RW5, angoli in gradi DDD.MMSS, distanze in piedi (unità "
       "dalla riga MO commentata)"},
      {righe({"OC,OP1", "SS,OP1,FP3,AR1,ZE90,SD1"}),
       "Carlson RW5, angoli in gradi DDD.MMSS, distanze in metri (riga MO "
       "assente: unità presunte)"},
  };
  for (const auto& [testo, formato] : unita) {
    SCOPED_TRACE(testo);
    EXPECT_EQ(leggi(testo).formato, formato);
  }
  // A file of SP records yields no survey records and no refusal. Each SP becomes a known point:
  // PN gives the name, and N, E and EL give n, e and q.
  const Conversione r =
      leggi(righe({"JB,NMCOORD", "SP,PN1,N 1.0,E 2.0,EL3.0",
                   "SP,PN2,N 1.0,E 2.0,EL3.0"}));
  EXPECT_TRUE(r.ril.rec.empty());
  // Coordinates only: the download's known points, no refusal.
  EXPECT_EQ(r.rifiuto, "");
  EXPECT_TRUE(r.solo_coordinate);
  ASSERT_EQ(r.noti.punti.size(), 2u);
  EXPECT_EQ(r.noti.punti[0].nome, "1");
  EXPECT_EQ(r.noti.punti[0].n, 1.0);
  EXPECT_EQ(r.noti.punti[0].e, 2.0);
  EXPECT_EQ(r.noti.punti[0].q, 3.0);
}

// The Nikon case and the last case guard against claiming other files: the Nikon lines keep their
// own format, and the last one is recognised as no format at all.
TEST(Formati, Rw5Riconosciuto) {
  const std::pair<std::string, const char*> casi[] = {
      {LAVORO, "Carlson RW5"},
      {righe({"--commento", "OC,OP1"}), "Carlson RW5"},
      {righe({"SS,OP1,FP3,AR1,ZE90,SD1"}), "Carlson RW5"},
      // Nikon's records have a bare second field: they stay Nikon's.
      {righe({"CO,Nikon RAW data format V2.00", "ST,1,,2,,1.550,"}),
       "Nikon RAW"},
      {righe({"SS,OPERA,1.6,10.0,100.0,90.0"}), nullptr},
  };
  test::controlla_riconoscimento(casi);
}

}  // namespace
}  // namespace zor
