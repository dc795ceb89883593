// Topcon GTS-7 text downloads: fixtures written by hand from the keyword
// layout.
#include "instrument/gts7.h"

#include <gtest/gtest.h>

#include "instrument/formati.h"
#include "support/letture.h"

namespace zor {
namespace {

using test::Atteso;
using test::Caso;
using test::righe;

Conversione gts7(std::string testo) { return leggi_gts7(testo, "LAV"); }

// The HD line reads as horizontal distance 30 and height difference 1.5. That gives SD = √(30² +
// 1.5²) = 30.037 and V = 100 − atan(0.05) in gon = 96.8195.
TEST(TopconGts7, Letture) {
  const Atteso s1{'S', "ST1", 0, 0, 0, 1.55};
  const Atteso p1{'.', "P1", 123.4567, 98.7654, 45.678, 1.7};
  const Caso casi[] = {
      {"station, backsight read, sights of every kind",
       righe({"GTS-700 V1.0", "JOB     LAV", "UNITS   M,G",
              "STN     ST1,1.550,", "XYZ     1000.000,2000.000,100.000",
              "BKB     ST0,0.0000,0.0000", "BS      ST0,1.600",
              "SD      0.0000,100.0000,50.000", "SS      P1,1.700,10",
              "SD      123.4567,98.7654,45.678", "SS      P3,1.700",
              "HD      300.0000,30.000,1.500", "FS      P4,1.700,MURO",
              "HV      200.0000,100.0000"}),
       {s1,
        {'<', "ST0", 0, 100, 50, 1.6},
        p1,
        {'.', "P3", 300, 96.819549749, 30.037476592, 1.7}},
       14, 1},
      {"DDD.MMSS and feet; backsight not read keeps its circle reading",
       righe({"UNITS F,D", "STN ST1,5.085", "BKB ST0,0.0000,10.3000",
              "SS P1,5.577", "SD 123.4550,90.0000,10.000"}),
       {{'S', "ST1", 0, 0, 0, 1.549908},
        {'<', "ST0", 11.666666667, 100, 0, 0},
        {'.', "P1", 137.515432099, 100, 3.048, 1.6998696}},
       5, 0},
      {"face II averaged in, CR only",
       righe({"STN ST1,1.550", "SS P1,1.700", "SD 123.4567,98.7654,45.678",
              "SD 323.4567,301.2346,45.680"},
             "\r"),
       {s1, {'.', "P1", 123.4567, 98.7654, 45.679, 1.7}}, 4, 0},
      {"bad lines discarded one by one",
       righe({"STN ST1,1.550", "UNITS X,G", "SD 1,2,3", "SS P1,1.700",
              "SD 123.4567,98.7654,abc", "BOH 1", "SS P2,1.700", "SS P1,1.700",
              "SD 123.4567,98.7654,45.678"}),
       {s1, p1}, 9, 5},
  };
  // Face II 323.4567 − 200 and 400 − 301.2346 match face I, and the two distances average to
  // 45.679.
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    test::controlla_lettura(gts7(c.testo), test::completa(c, {}, ""));
  }
}

TEST(TopconGts7, RiepilogoERifiuti) {
  Conversione r = gts7(righe({"STN ST1,1.5", "SS P1,1.7", "SD 1,100,10"}));
  // Without a UNITS line, gon and metres are assumed and the summary says so.
  EXPECT_EQ(r.formato,
            "Topcon GTS-7, angoli in gon, distanze in metri (unità non "
            "dichiarate)");
  // CTL names the point that the XYZ line after it places, so each pair becomes a known point.
  r = gts7(righe({"UNITS M,D", "CTL K1", "XYZ 1,2,3", "CTL K2", "XYZ 4,5,6"}));
  EXPECT_TRUE(r.ril.rec.empty());
  // Control points with their coordinates: the download's known points.
  EXPECT_EQ(r.rifiuto, "");
  EXPECT_TRUE(r.solo_coordinate);
  ASSERT_EQ(r.noti.punti.size(), 2u);
  EXPECT_EQ(r.noti.punti[1].nome, "K2");
  EXPECT_EQ(r.noti.punti[1].e, 4.0);
  EXPECT_EQ(r.noti.punti[1].n, 5.0);
  EXPECT_EQ(r.noti.punti[1].q, 6.0);

  // Coordinates that name no point are still refused.
  r = gts7(righe({"UNITS M,D", "XYZ 1,2,3", "XYZ 4,5,6"}));
  EXPECT_FALSE(r.solo_coordinate);
  EXPECT_EQ(r.rifiuto,
            "il file contiene 0 stazioni, 2 punti con sole coordinate e 0 "
            "righe scartate su 3: nessuna battuta da convertire");
}

TEST(Formati, Gts7Riconosciuto) {
  // The keyword must be set apart by blanks; the comma-joined STN and SD lines are not recognised.
  const std::pair<std::string, const char*> casi[] = {
      {righe({"GTS-700 V1.0", "JOB LAV"}), "Topcon GTS-7"},
      {righe({"JOB     LAV", "STN     ST1,1.550,"}), "Topcon GTS-7"},
      {righe({"STN,ST1", "SD,1,2"}), nullptr},
  };
  test::controlla_riconoscimento(casi);
}

}  // namespace
}  // namespace zor
