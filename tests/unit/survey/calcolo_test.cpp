// Coordinate computation: azimuths, polar reduction, orientation and the
// traverse rules.
#include "survey/calcolo.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "support/dialogo.h"

namespace zor {
namespace {

using test::DialogoProva;

// Readings are zero, and h is the instrument height that a sight's target height is later balanced
// against.
Record stazione(std::string nome, double h = 0.0) {
  return Record('S', std::move(nome), 0, 0, 0, h);
}

// Azimuths are in gon, clockwise from north: a point 10 east and 10 north lies at 50, and
// coincident points give 0 rather than an error.
TEST(Azimut, Quadranti) {
  struct Caso {
    double e2, n2, atteso;
  } casi[] = {
      {0, 10, 0},    // North
      {10, 10, 50},  // North-East
      {10, 0, 100},  // East
      {0, -10, 200},
      {-10, 0, 300},
      {-10, 10, 350},
      {0, 0, 0},  // coincident points
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(fmt::format("{} {}", c.e2, c.n2));
    EXPECT_NEAR(azimut(0, 0, c.e2, c.n2), c.atteso, 1e-12);
  }
}

// Worked numbers: zenith 90 gon over 100 m gives 100 sin(81°) = 98.769 level and 15.643 rise; Hz
// 70 plus the correction 380 is 450, reduced to 50; east and north each grow by 98.769 sin 45° =
// 69.840; height 100 + 15.643 + 1.5 − 1.3 = 115.843.
TEST(Calcolo, RiduzionePolare) {
  Rilievo ril("LAV");
  ril.rec = {stazione("A", 1.5), Record('.', "P1", 70, 90, 100, 1.3)};
  // The answers are taken in prompt order: station east, north, height, then the orientation
  // correction.
  DialogoProva d({1000, 2000, 100, 380});
  const Calcolo c(ril, d);
  ASSERT_EQ(c.stazioni.size(), 1u);
  const Calcolato& p = c.stazioni[0].calcolati.at(0);
  EXPECT_EQ(fmt::format("{:.4f}", p.az_or), "50.0000");
  EXPECT_EQ(fmt::format("{:.3f}", p.dist_or), "98.769");
  EXPECT_EQ(fmt::format("{:.3f}", p.e), "1069.840");
  EXPECT_EQ(fmt::format("{:.3f}", p.n), "2069.840");
  EXPECT_EQ(fmt::format("{:.3f}", p.q), "115.843");
  EXPECT_EQ(p.rec, &ril.rec[1]);
  EXPECT_EQ(c.stazioni[0].stazione, &ril.rec[0]);
  // A correction already inside 0 to 400 is kept exactly as typed.
  EXPECT_EQ(c.stazioni[0].corr, 380.0);
  // No backsight oriented the station, so mira stays empty.
  EXPECT_EQ(c.stazioni[0].mira, "");
}

// Zenith 100 is level: the slope distance is all horizontal, and with equal instrument and target
// heights the height does not change.
TEST(Calcolo, BattutaInPiano) {
  Rilievo ril("LAV");
  ril.rec = {stazione("A", 1.5), Record('.', "P1", 50, 100, 100, 1.5)};
  DialogoProva d({1000, 2000, 100, 0});
  const Calcolo c(ril, d);
  const Calcolato& p = c.stazioni.at(0).calcolati.at(0);
  EXPECT_EQ(fmt::format("{:.3f}", p.dist_or), "100.000");
  EXPECT_EQ(fmt::format("{:.3f}", p.e), "1070.711");
  EXPECT_EQ(fmt::format("{:.3f}", p.n), "2070.711");
  EXPECT_EQ(fmt::format("{:.3f}", p.q), "100.000");
}

// A at (1000, 2000) sights B level at Hz 50 over 100: B lands at
// (1070.711, 2070.711), and from there A lies at azimuth 250.
Rilievo poligonale(double hz_indietro) {
  Rilievo ril("LAV");
  // The correction comes from the backsight: the azimuth from B to A is 250, minus the Hz read
  // toward A.
  ril.rec = {stazione("A", 1.5), Record('>', "B", 50, 100, 100, 1.5),
             stazione("B", 1.5), Record('<', "A", hz_indietro, 100, 100, 1.5),
             Record('.', "P", 20, 100, 10, 1.5)};
  return ril;
}

// Hz 30 toward A gives correction 250 − 30 = 220; calcolati[0] is that backsight, oriented back to
// 250.
TEST(Calcolo, Orientamento) {
  const Rilievo ril = poligonale(30);
  DialogoProva d({1000, 2000, 100, 0});
  const Calcolo c(ril, d);
  ASSERT_EQ(c.stazioni.size(), 2u);
  const StazioneCalcolata& b = c.stazioni[1];
  EXPECT_EQ(fmt::format("{:.3f} {:.3f}", b.e, b.n), "1070.711 2070.711");
  EXPECT_EQ(fmt::format("{:.4f}", b.calcolati[0].az_or), "250.0000");
  EXPECT_EQ(fmt::format("{:.4f}", b.corr), "220.0000");
  EXPECT_EQ(b.mira, "A");
}

// Hz 300 gives 250 − 300 = −50, kept as 350; P at Hz 20 then reaches 370, which is not brought
// back under 400.
TEST(Calcolo, CorrezioneNegativa) {
  const Rilievo ril = poligonale(300);
  DialogoProva d({1000, 2000, 100, 0});
  const Calcolo c(ril, d);
  const StazioneCalcolata& b = c.stazioni.at(1);
  EXPECT_EQ(fmt::format("{:.4f}", b.corr), "350.0000");
  EXPECT_EQ(fmt::format("{:.4f}", b.calcolati[1].az_or), "370.0000");
}

TEST(Calcolo, CorrezioneDigitataRidottaSoloNelRisultato) {
  // The typed correction is used as typed: -50 and 750 orient like 350.
  for (double corr : {-50.0, 750.0}) {
    SCOPED_TRACE(corr);
    Rilievo ril("LAV");
    ril.rec = {stazione("A"), Record('.', "P", 20, 100, 10)};
    DialogoProva d({0, 0, 0, corr});
    const Calcolo c(ril, d);
    // −50 + 400 and 750 − 400 both give 350, and P's azimuth 20 + 350 stays 370.
    EXPECT_EQ(fmt::format("{:.4f}", c.stazioni.at(0).corr), "350.0000");
    EXPECT_EQ(fmt::format("{:.4f}", c.stazioni[0].calcolati.at(0).az_or),
              "370.0000");
  }
}

// The traverse rules, each as the transcript of the dialogue.
TEST(Calcolo, RegoleDellaPoligonale) {
  // Each case pairs a list of records with the exact lines the dialogue should record, prompts and
  // notices alike.
  struct Caso {
    const char* nome;
    // In these cases, a sight at Hz 0 over 10 m puts its point 10 north of the station, and Hz 100
    // puts it 10 east.
    std::vector<Record> rec;
    // A station whose coordinates are already known gets a notice line instead of the three
    // coordinate prompts; one oriented by a backsight to a known name gets no orientation prompt.
    std::vector<std::string> dialogo;
  } casi[] = {
      {"prima stazione e orientamento chiesto",
       {stazione("A"), Record('.', "P", 0, 100, 10)},
       {"", "STAZIONE A ", "?   Est   [0]", "?   Nord  [0]", "?   Quota [0]",
        "ORIENTAMENTO stazione A", "?   Angolo di correzione (gon) [0]"}},
      {"stazioni senza osservazioni non contano, nemmeno come prima",
       {stazione("X"), stazione("Y"), Record('.', "P", 0, 100, 10)},
       {"", "STAZIONE Y ", "?   Est   [0]", "?   Nord  [0]", "?   Quota [0]",
        "ORIENTAMENTO stazione Y", "?   Angolo di correzione (gon) [0]"}},
      {"stazione ripetuta prende le coordinate della prima",
       {stazione("A"), Record('.', "P", 0, 100, 10), stazione("A"),
        Record('.', "Q", 0, 100, 10)},
       {"", "STAZIONE A ", "?   Est   [0]", "?   Nord  [0]", "?   Quota [0]",
        "ORIENTAMENTO stazione A", "?   Angolo di correzione (gon) [0]",
        "Stazione A    : coordinate da battuta avanti  E=5.000 N=6.000 "
        "Q=7.000",
        "ORIENTAMENTO stazione A", "?   Angolo di correzione (gon) [0]"}},
      {"stazione nota da un punto di dettaglio",
       {stazione("A"), Record('.', "P", 100, 100, 10), stazione("P"),
        Record('.', "Q", 0, 100, 10)},
       {"", "STAZIONE A ", "?   Est   [0]", "?   Nord  [0]", "?   Quota [0]",
        "ORIENTAMENTO stazione A", "?   Angolo di correzione (gon) [0]",
        "Stazione P    : coordinate da battuta avanti  E=15.000 N=6.000 "
        "Q=7.000",
        "ORIENTAMENTO stazione P", "?   Angolo di correzione (gon) [0]"}},
      {"indietro a un nome ignoto saltata, poi una a un nome noto",
       {stazione("A"), Record('>', "B", 0, 100, 10), stazione("B"),
        Record('<', "Z", 0, 100, 10), Record('<', "A", 0, 100, 10)},
       {"", "STAZIONE A ", "?   Est   [0]", "?   Nord  [0]", "?   Quota [0]",
        "ORIENTAMENTO stazione A", "?   Angolo di correzione (gon) [0]",
        "Stazione B    : coordinate da battuta avanti  E=5.000 N=16.000 "
        "Q=7.000"}},
      {"stazione non collegata orientata su un punto noto",
       {stazione("A"), Record('.', "P", 0, 100, 10), stazione("C"),
        Record('<', "P", 0, 100, 10)},
       {"", "STAZIONE A ", "?   Est   [0]", "?   Nord  [0]", "?   Quota [0]",
        "ORIENTAMENTO stazione A", "?   Angolo di correzione (gon) [0]", "",
        "STAZIONE C (non collegata)", "?   Est   [0]", "?   Nord  [0]",
        "?   Quota [0]"}},
      {"indietro ed escluso non diventano punti noti",
       {stazione("A"), Record('<', "M", 0, 100, 10),
        Record('*', "N", 0, 100, 10), stazione("M"),
        Record('.', "P", 0, 100, 10), stazione("N"),
        Record('.', "P", 0, 100, 10)},
       {"", "STAZIONE A ", "?   Est   [0]", "?   Nord  [0]", "?   Quota [0]",
        "ORIENTAMENTO stazione A", "?   Angolo di correzione (gon) [0]", "",
        "STAZIONE M (non collegata)", "?   Est   [0]", "?   Nord  [0]",
        "?   Quota [0]", "ORIENTAMENTO stazione M",
        "?   Angolo di correzione (gon) [0]", "", "STAZIONE N (non collegata)",
        "?   Est   [0]", "?   Nord  [0]", "?   Quota [0]",
        "ORIENTAMENTO stazione N", "?   Angolo di correzione (gon) [0]"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Rilievo ril("LAV");
    ril.rec = c.rec;
    // Every question gets the same answers: the first station lies at
    // (5, 6, 7), every correction is 0, then the defaults.
    DialogoProva d({5, 6, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Every question is asked while Calcolo is constructed, so the transcript is complete once
    // this line returns.
    Calcolo calc(ril, d);
    EXPECT_EQ(d.righe, c.dialogo);
  }
}

TEST(Calcolo, PrimaCoordinataNotaResta) {
  // B is first a detail point of A, then a forward sight of A at another
  // place: the station B keeps the first coordinates.
  Rilievo ril("LAV");
  // The detail sight at Hz 0 puts B at (0, 10); the forward sight at Hz 100 would put it at (10,
  // 0).
  ril.rec = {stazione("A"), Record('.', "B", 0, 100, 10),
             Record('>', "B", 100, 100, 10), stazione("B"),
             Record('.', "P", 0, 100, 1)};
  DialogoProva d({0, 0, 0, 0, 0});
  const Calcolo c(ril, d);
  EXPECT_EQ(c.stazioni.at(1).e, 0.0);
  EXPECT_EQ(c.stazioni.at(1).n, 10.0);
}

TEST(Calcolo, IndietroSuSeStessa) {
  // The station is known by the time its backsights are scanned; the
  // azimuth to itself is 0, so the correction is the negative of Hz.
  Rilievo ril("LAV");
  ril.rec = {stazione("A"), Record('<', "A", 30, 100, 0)};
  DialogoProva d({1, 2, 3});
  const Calcolo c(ril, d);
  EXPECT_EQ(c.stazioni.at(0).mira, "A");
  // The correction is 0 − 30 = −30, which is reported as 370.
  EXPECT_EQ(fmt::format("{:.4f}", c.stazioni[0].corr), "370.0000");
  // The five lines are the blank line, the station heading and the three coordinate prompts.
  EXPECT_EQ(d.righe.size(), 5u);  // no orientation question
}

TEST(Calcolo, CasiVuoti) {
  Rilievo ril("LAV");
  // The point before any station belongs to none, and A and B have no observations, so nothing is
  // computed and nothing is asked.
  ril.rec = {Record('.', "P", 0, 100, 10), stazione("A"), stazione("B")};
  DialogoProva d;
  const Calcolo c(ril, d);
  EXPECT_TRUE(c.stazioni.empty());
  EXPECT_TRUE(d.righe.empty());
}

// Each of the four sight types gets coordinates; with no answers given, the station and its
// correction take the defaults of 0.
TEST(Calcolo, OgniTipoHaCoordinate) {
  Rilievo ril("LAV");
  ril.rec = {stazione("A"), Record('.', "P", 0, 100, 1),
             Record('*', "Q", 100, 100, 2), Record('<', "R", 200, 100, 3),
             Record('#', "S", 300, 100, 4)};
  DialogoProva d;
  const Calcolo c(ril, d);
  ASSERT_EQ(c.stazioni.at(0).calcolati.size(), 4u);
  // S at Hz 300 over 4 m lands 4 m west of the station.
  EXPECT_NEAR(c.stazioni[0].calcolati[3].e, -4.0, 1e-12);
}

}  // namespace
}  // namespace zor

namespace zor {
namespace {

PuntoNoto noto(std::string nome, double e, double n, double q,
               std::string origine = "utente") {
  // The fifth field is left empty, and the origin defaults to "utente".
  return PuntoNoto{std::move(nome), e, n, q, "", std::move(origine)};
}

// What is known is not asked; a line says where it came from, and what is
// not known is asked as before.
TEST(CalcoloNoti, NonChiedeQuelloCheSa) {
  Rilievo ril("LAV");
  ril.rec = {stazione("A", 1.5), Record('<', "K1", 10, 100, 0, 1.5),
             Record('.', "P1", 60, 100, 100, 1.5),
             Record('>', "B", 60, 100, 100, 1.5),
             stazione("B", 1.5), Record('.', "P2", 0, 100, 10, 1.5),
             stazione("C", 1.5), Record('.', "P3", 0, 100, 10, 1.5)};
  const std::vector<PuntoNoto> noti = {
      noto("A", 1000, 2000, 100, "LAV.CAP"), noto("K1", 1100, 2100, 101)};
  // The second value picks the set-up of that station, counted from 1; here the first set-up of B.
  const std::vector<OrientamentoNoto> ori = {{"B", 1, 390.0, "riga 9"}};
  DialogoProva d;
  const Calcolo c(ril, d, noti, ori);
  EXPECT_EQ(d.righe,
            (std::vector<std::string>{
                "Stazione A    : coordinate da punto noto  E=1000.000 "
                "N=2000.000 Q=100.000 (LAV.CAP)",
                "Stazione A    : orientamento su punto noto K1 (utente)",
                "Stazione B    : coordinate da battuta avanti  E=1100.000 "
                "N=2000.000 Q=100.000",
                "Stazione B    : orientamento registrato  correzione=390.0000 "
                "(riga 9)",
                "",
                "STAZIONE C (non collegata)",
                "?   Est   [0]",
                "?   Nord  [0]",
                "?   Quota [0]",
                "ORIENTAMENTO stazione C",
                "?   Angolo di correzione (gon) [0]",
            }));
  ASSERT_EQ(c.stazioni.size(), 3u);
  // A to K1 is 100 east and 100 north, azimuth 50; minus the Hz reading of 10 this gives the
  // correction 40.
  EXPECT_NEAR(c.stazioni[0].corr, 40.0, 1e-9);
  EXPECT_EQ(c.stazioni[0].mira, "K1");
  const Calcolato& p1 = c.stazioni[0].calcolati[1];
  // P1 at Hz 60 plus 40 points due east, so 100 m level puts it at (1100, 2000).
  EXPECT_NEAR(p1.e, 1100.0, 1e-9);  // azimuth 100
  EXPECT_NEAR(p1.n, 2000.0, 1e-9);
  EXPECT_NEAR(c.stazioni[1].corr, 390.0, 1e-9);
}

// A known point is fixed: a sight to it does not move it, and the station
// set up on it stands on the known coordinates.  A known point without a
// height takes the first one computed, or asks for it alone.
TEST(CalcoloNoti, PuntoNotoFisso) {
  Rilievo ril("LAV");
  ril.rec = {stazione("A"), Record('.', "B", 100, 100, 100),
             Record('.', "Q", 100, 100, 50),
             stazione("B"), Record('.', "P", 0, 100, 10),
             stazione("Q"), Record('.', "R", 0, 100, 10)};
  const std::vector<PuntoNoto> noti = {
      noto("B", 1100.5, 2000, std::nan("")), noto("Q", 0, 0, std::nan(""))};
  // The answers are A's east, north and height, then a correction for each of the three stations.
  DialogoProva d({1000, 2000, 100, 0, 0, 0});
  const Calcolo c(ril, d, noti);
  ASSERT_EQ(c.stazioni.size(), 3u);
  EXPECT_EQ(c.stazioni[1].e, 1100.5);
  EXPECT_NEAR(c.stazioni[1].q, 100.0, 1e-9);
  // A's seven lines take indices 0 to 6, so B's notice is the eighth line.
  EXPECT_EQ(d.righe.at(7),
            "Stazione B    : coordinate da punto noto  E=1100.500 N=2000.000 "
            "Q=100.000 (utente)");
  // Q stands where it is known, not where the sight from A put it, with
  // the height that sight gave.
  EXPECT_EQ(c.stazioni[2].e, 0.0);
  EXPECT_NEAR(c.stazioni[2].q, 100.0, 1e-9);
}

TEST(CalcoloNoti, QuotaMancanteChiesta) {
  Rilievo ril("LAV");
  ril.rec = {stazione("A"), Record('.', "P", 0, 100, 10)};
  // Only the height is asked, answered 55.5; the 0 after it is the orientation.
  DialogoProva d({55.5, 0});
  const Calcolo c(ril, d, {noto("A", 1, 2, std::nan(""))});
  EXPECT_EQ(d.righe.at(0),
            "Stazione A    : coordinate da punto noto  E=1.000 N=2.000 "
            "(utente)");
  // With the height unknown, the notice leaves out Q= and the height alone is asked.
  EXPECT_EQ(d.righe.at(1), "?   Quota [0]");
  EXPECT_EQ(c.stazioni[0].q, 55.5);
}

// The recorded orientation of a set-up applies to that set-up only.
TEST(CalcoloNoti, OrientamentoDellaSuaMessaInStazione) {
  Rilievo ril("LAV");
  ril.rec = {stazione("A"), Record('.', "P", 0, 100, 10),
             stazione("A"), Record('.', "R", 0, 100, 10)};
  DialogoProva d({0, 0, 0, 0});
  const Calcolo c(ril, d, {noto("A", 0, 0, 0)}, {{"A", 2, 100.0, "riga 7"}});
  ASSERT_EQ(c.stazioni.size(), 2u);
  // The first set-up asks for its correction and gets 0.
  EXPECT_EQ(c.stazioni[0].corr, 0.0);
  EXPECT_EQ(c.stazioni[1].corr, 100.0);
  // The second set-up uses the recorded 100, so R at Hz 0 points east: 10 m puts it at east 10.
  EXPECT_NEAR(c.stazioni[1].calcolati[0].e, 10.0, 1e-9);
}

}  // namespace
}  // namespace zor
