// Traverse closures and repeated points of a survey.
#include "survey/verifica.h"

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "support/dialogo.h"

#include "support/supporto.h"

namespace zor {
namespace {

using test::DialogoProva;

std::vector<StazioneCalcolata> calcola(const Rilievo& ril) {
  DialogoProva d({1000, 1000, 100, 0});
  return Calcolo(ril, d).stazioni;
}

Record st(std::string nome) { return Record('S', std::move(nome)); }
/// A level sight (zenith 100) with no heights.
Record mira(char tipo, std::string nome, double hz, double dist = 100) {
  return Record(tipo, std::move(nome), hz, 100, dist);
}

// A square of 100 m sides: A (1000, 1000), B (1100, 1000), C (1100, 1100),
// D (1000, 1100).  A is oriented on North; B reads its circle 50 gon off
// the azimuths, C 10 gon off, D reads azimuths.  D sights A to close.
std::vector<Record> quadrato(double dist_bc, double hz_cb, bool chiusa) {
  std::vector<Record> r = {
      st("A"),        mira('>', "B", 100),
      st("B"),        mira('<', "A", 250), mira('>', "C", 350, dist_bc),
      st("C"),        mira('<', "B", hz_cb), mira('>', "D", 290),
      st("D"),        mira('<', "C", 100)};
  if (chiusa)
    r.push_back(mira('<', "A", 200));
  return r;
}

TEST(Chiusure, PoligonaliCalcolateAMano) {
  struct Caso {
    const char* nome;
    std::vector<Record> rec;
    std::size_t chiusure;
    double angolare, e, n;
    int lati;
    double lunghezza;
  } casi[] = {
      // Every side and angle true: the traverse falls back on A exactly.
      {"chiusa", quadrato(100, 190, true), 1, 0, 0, 0, 4, 400},
      {"aperta", quadrato(100, 190, false), 0, 0, 0, 0, 0, 0},
      // The closing sight in the second face: Hz 200 gon on, zenith 300,
      // the same point, and a leg as long.
      {"chiusura in seconda posizione",
       [] {
         auto r = quadrato(100, 190, false);
         r.push_back(Record('<', "A", 0, 300, 100));
         return r;
       }(),
       1, 0, 0, 0, 4, 400},
      // B-C booked 10 cm long: C, D and the closing point all move 10 cm
      // north, and no angle changes.
      {"lato sbagliato di 10 cm", quadrato(100.10, 190, true), 1, 0, 0, 0.10,
       4, 400.10},
      // C's backsight read 0.01 gon (e = 0.000157080 rad) too high: C is
      // oriented e short, so D lands at (1100 - 100 cos e, 1100 - 100 sin e);
      // D is oriented on C, e short again, and its sight of A ends at
      // D + 100 (sin e, -cos e): e = 100 (1 - cos e) + 100 sin e = 0.0157092,
      // n = 100 (1 - cos e) - 100 sin e = -0.0157067, and the closing sight
      // reads 0.01 gon less than the line D-A.
      {"angolo sbagliato di 0.01 gon", quadrato(100, 190.01, true), 1, -0.01,
       0.0157092, -0.0157067, 4, 400},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Rilievo ril("LAV");
    ril.rec = c.rec;
    const auto ch = chiusure(calcola(ril));
    ASSERT_EQ(ch.size(), c.chiusure);
    if (ch.empty())
      continue;
    EXPECT_EQ(ch[0].stazione, "D");
    EXPECT_EQ(ch[0].nota, "A");
    EXPECT_NEAR(ch[0].angolare, c.angolare, 1e-6);
    EXPECT_NEAR(ch[0].e, c.e, 1e-6);
    EXPECT_NEAR(ch[0].n, c.n, 1e-6);
    EXPECT_NEAR(ch[0].q, 0.0, 1e-9);
    EXPECT_EQ(ch[0].lati, c.lati);
    EXPECT_NEAR(ch[0].lunghezza, c.lunghezza, 1e-6);
    EXPECT_NEAR(ch[0].lineare(), std::hypot(c.e, c.n), 1e-6);
  }
}

TEST(Chiusure, PrecisioneRelativa) {
  Rilievo ril("LAV");
  ril.rec = quadrato(100.10, 190, true);
  const auto ch = chiusure(calcola(ril));
  ASSERT_EQ(ch.size(), 1u);
  EXPECT_NEAR(ch[0].precisione(), 4001, 1e-3);  // 400.10 / 0.10
  Chiusura esatta;
  esatta.lunghezza = 400;
  EXPECT_TRUE(std::isinf(esatta.precisione()));
}

// A sights B forward and D forward; the traverse runs A-B-C and C sights D,
// which A fixed: that forward sight closes over C-B, B-A and A-D.  D's
// backsight to A only repeats the leg that fixed D and is no closure.
TEST(Chiusure, BattutaAvantiSuStazioneGiaCalcolata) {
  Rilievo ril("LAV");
  ril.rec = {st("A"),        mira('>', "B", 100), mira('>', "D", 0),
             st("B"),        mira('<', "A", 300), mira('>', "C", 0),
             st("C"),        mira('<', "B", 200), mira('>', "D", 300.02),
             st("D"),        mira('<', "C", 100), mira('<', "A", 200)};
  const auto ch = chiusure(calcola(ril));
  ASSERT_EQ(ch.size(), 1u);
  EXPECT_EQ(ch[0].stazione, "C");
  EXPECT_EQ(ch[0].nota, "D");
  EXPECT_EQ(ch[0].lati, 4);
  EXPECT_NEAR(ch[0].lunghezza, 400, 1e-9);
  // 0.02 gon off over 100 m: 100 x sin(0.02 gon) = 0.0314 m north.
  EXPECT_NEAR(ch[0].n, 0.0314159, 1e-6);
  EXPECT_NEAR(ch[0].angolare, 0.02, 1e-6);
}

TEST(Chiusure, NonContanoOrientamentoStazioneStessaEPuntiDiDettaglio) {
  Rilievo ril("LAV");
  ril.rec = {st("A"),        mira('>', "B", 100), mira('.', "P", 50),
             st("B"),        mira('<', "A", 300), mira('<', "A", 300),
             mira('<', "B", 0), mira('.', "P", 350)};
  EXPECT_TRUE(chiusure(calcola(ril)).empty());
}

// The sample job's traverse 100-200-300-400 closes on 100 within a
// centimetre; its stations and point 10 are each sighted twice.
TEST(Chiusure, LavoroDiEsempio) {
  const auto byte = test::leggi_byte(
      test::esempi() / "jobs/PODERE/Ver0002/ElabVer0001/PODERE.RIC");
  const Rilievo ril =
      Rilievo::da_byte(byte, "PODERE", "Ver0002", "ElabVer0001", "PODERE.RIC");
  const auto stazioni = calcola(ril);
  const auto ch = chiusure(stazioni);
  ASSERT_EQ(ch.size(), 1u);
  EXPECT_EQ(ch[0].stazione, "400");
  EXPECT_EQ(ch[0].nota, "100");
  EXPECT_EQ(ch[0].lati, 4);
  EXPECT_LT(ch[0].lineare(), 0.01);
  EXPECT_LT(std::fabs(ch[0].q), 0.01);
  EXPECT_GT(ch[0].precisione(), 40000);
  const auto r = ripetuti(stazioni);
  ASSERT_EQ(r.size(), 4u);
  for (const Ripetuto& x : r) {
    SCOPED_TRACE(x.nome);
    EXPECT_LT(x.scarto(), 0.01);
  }
}

TEST(Ripetuti, DifferenzeStazioniEOrdine) {
  // P is 50 m east of A; B (100 m east of A) measures it 3 cm short, Q
  // (north of the line) 8 cm apart in north, and an excluded sight to P
  // far away takes no part.  B and A are each sighted twice as well.
  Rilievo ril("LAV");
  ril.rec = {st("A"),
             mira('>', "B", 100),
             mira('.', "P", 100, 50),
             mira('.', "Q", 0, 20),
             st("B"),
             mira('<', "A", 300),
             mira('.', "P", 300, 50.03),
             mira('*', "P", 0, 500),
             mira('.', "Q", 300, 100),
             mira('.', "Q", 300, 100),
             mira('.', "R", 0, 5)};
  // Q from B: 100 m west of B is A's point (1000, 1000), 20 m short of the
  // Q that A gave (1000, 1020).
  const auto r = ripetuti(calcola(ril));
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].nome, "Q");
  EXPECT_EQ(r[0].volte, 3);
  EXPECT_NEAR(r[0].n, 20, 1e-9);
  EXPECT_NEAR(r[0].e, 0, 1e-9);
  EXPECT_EQ(r[0].stazioni, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(r[1].nome, "P");
  EXPECT_EQ(r[1].volte, 2);
  EXPECT_NEAR(r[1].e, 0.03, 1e-9);
  EXPECT_NEAR(r[1].n, 0, 1e-9);
  EXPECT_NEAR(r[1].q, 0, 1e-9);
  EXPECT_NEAR(r[1].scarto(), 0.03, 1e-9);
}

TEST(Ripetuti, StazioniBattuteAvantiEIndietro) {
  // B sighted forward from A and back from C, 4 cm apart in east.
  Rilievo ril("LAV");
  ril.rec = {st("A"), mira('>', "B", 100), st("B"), mira('<', "A", 300),
             mira('>', "C", 100), st("C"), mira('<', "B", 300, 99.96)};
  const auto r = ripetuti(calcola(ril));
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].nome, "B");
  EXPECT_NEAR(r[0].e, 0.04, 1e-9);
  EXPECT_EQ(r[0].stazioni, (std::vector<std::string>{"A", "C"}));
}

}  // namespace
}  // namespace zor

namespace zor {
namespace {

// An angle-only sight stands on its station: two of them to one point
// would differ by the stations' distance, a false "beyond".
TEST(Ripetuti, BattuteSenzaDistanzaNonContano) {
  Rilievo ril("LAV");
  ril.rec = {Record('S', "A"), Record('<', "K", 0, 100, 0),
             Record('>', "B", 100, 100, 100), Record('S', "B"),
             Record('<', "A", 300, 100, 100), Record('<', "K", 0, 100, 0)};
  test::DialogoProva d({1000, 1000, 100, 0});
  const Calcolo c(ril, d);
  EXPECT_TRUE(ripetuti(c.stazioni).empty());
}

TEST(Confronti, PuntiNotiEStrumento) {
  Rilievo ril("LAV");
  ril.rec = {Record('S', "A"), Record('.', "P", 100, 100, 100),
             Record('>', "B", 0, 100, 50), Record('<', "K", 0, 100, 0),
             Record('S', "B"), Record('.', "Q", 100, 100, 10)};
  const std::vector<PuntoNoto> noti = {
      {"P", 1100.02, 1000, std::nan(""), "", "utente"},
      {"B", 1000, 1050, 100, "", "riga 2"},
      {"K", 1000, 2000, 0, "", "utente"}};  // due North: orients A
  const std::vector<PuntoNoto> strumento = {
      {"Q", 1010, 1050.1, 100, "B", "riga 9"},
      {"Q", 0, 0, 0, "A", "riga 10"}};
  test::DialogoProva d({1000, 1000, 100, 0, 0});
  const Calcolo c(ril, d, noti);
  const std::vector<Confronto> x = confronti(c.stazioni, noti, strumento);
  ASSERT_EQ(x.size(), 3u);
  // P: its height unknown, only east and north compared.
  EXPECT_EQ(x[0].nome, "P");
  EXPECT_EQ(x[0].stazione, "A");
  EXPECT_NEAR(x[0].e, -0.02, 1e-9);
  EXPECT_TRUE(std::isnan(x[0].q));
  EXPECT_FALSE(x[0].oltre(0.05));
  EXPECT_FALSE(x[0].strumento);
  EXPECT_FALSE(x[0].e_stazione);
  EXPECT_EQ(x[0].origine, "utente");
  // B, a station: where the sight from A puts it.
  EXPECT_EQ(x[1].nome, "B");
  EXPECT_TRUE(x[1].e_stazione);
  EXPECT_NEAR(x[1].scarto(), 0.0, 1e-9);
  // Q against what the instrument computed from B; the angle-only K and
  // the instrument's Q from another station take no part.
  EXPECT_EQ(x[2].nome, "Q");
  EXPECT_TRUE(x[2].strumento);
  EXPECT_NEAR(x[2].n, -0.1, 1e-9);
  EXPECT_TRUE(x[2].oltre(0.05));
}

TEST(Discordanze, OltreLaTolleranzaValeIlCaposaldo) {
  const std::vector<PuntoNoto> capisaldi = {
      {"K1", 0, 0, 0, "", "utente"}, {"K2", 10, 10, std::nan(""), "", ""},
      {"K3", 5, 5, 5, "", ""}};
  const std::vector<PuntoNoto> scarico = {
      {"K1", 0.03, 0, 0.5, "", "riga 3"}, {"K2", 10, 10.06, 99, "", "riga 4"},
      {"K4", 0, 0, 0, "", "riga 5"}};
  const std::vector<Discordanza> d = discordanze(capisaldi, scarico, 0.05);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].caposaldo.nome, "K1");
  EXPECT_NEAR(d[0].q, 0.5, 1e-12);
  EXPECT_EQ(d[1].caposaldo.nome, "K2");
  EXPECT_TRUE(std::isnan(d[1].q));
  EXPECT_EQ(d[1].scarico.origine, "riga 4");
}

}  // namespace
}  // namespace zor
