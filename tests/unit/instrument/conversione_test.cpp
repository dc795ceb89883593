// Received lines into survey records: the converter's rules and the sight
// classification.
#include "instrument/conversione.h"

#include <gtest/gtest.h>

#include "base/errore.h"

namespace zor {
namespace {

// letti counts the lines looked at, which stop at a "$" line; scartati counts discarded lines and
// dropped points.
struct Caso {
  const char* descrizione;
  std::vector<std::string> righe;
  std::vector<Record> rec;
  int letti;
  int scartati;
};

// Station records carry only a name and an instrument height. Observation records take Hz, V,
// slope distance, prism height and a code, with the code 0 by default.
Record S(std::string nome, double h = 0.0) {
  return Record('S', std::move(nome), 0.0, 0.0, 0.0, h);
}
Record Pt(char tipo, std::string nome, double az, double zen, double dist,
          double h = 0.0, int cod = 0) {
  return Record(tipo, std::move(nome), az, zen, dist, h, cod);
}

TEST(Converti, Casi) {
  // Labels seen here: 2 is a station, 3 the instrument height, 4 the code, 5 a point, 6 the prism
  // height, 7 Hz, 8 V, 9 the slope distance. In the codes case, "abc" is refused so Q keeps 12,
  // 7.9 becomes 7 and -3.7 becomes -3.
  const Caso casi[] = {
      {"a station and a point",
       {"2=ST1", "3=1.55", "5=P1", "7=100.0", "8=98.5", "9=25.3"},
       {S("ST1", 1.55), Pt('.', "P1", 100.0, 98.5, 25.3)}, 6, 0},
      {"prism height before the first point",
       {"2=A", "6=1.30", "5=P", "7=1", "8=2", "9=3"},
       {S("A"), Pt('.', "P", 1, 2, 3, 1.30)}, 6, 0},
      {"prism height of a pending point holds for the next ones",
       {"2=A", "5=P", "6=1.2", "7=1", "8=2", "9=3", "5=Q", "7=4", "8=5",
        "9=6"},
       {S("A"), Pt('.', "P", 1, 2, 3, 1.2), Pt('.', "Q", 4, 5, 6, 1.2)}, 10,
       0},
      {"a point without slope distance is dropped",
       {"2=A", "5=P", "7=1", "8=2"}, {S("A")}, 4, 1},
      {"Hz before any point", {"2=A", "7=5"}, {S("A")}, 2, 1},
      {"complete point before the first station",
       {"5=P", "7=1", "8=2", "9=3", "2=A"}, {Pt('.', "P", 1, 2, 3), S("A")},
       5, 0},
      {"incomplete point before the first station",
       {"5=P", "7=1", "2=A"}, {S("A")}, 3, 1},
      {"names trimmed and cut to 5",
       {"2= STAZIONE ", "5= P12345 ", "7=1", "8=2", "9=3"},
       {S("STAZI"), Pt('.', "P1234", 1, 2, 3)}, 5, 0},
      {"a name cut at 5 loses the blanks it ends with",
       {"2=AB \t X", "5=AB", "7=1", "8=2", "9=3"},
       {S("AB"), Pt('.', "AB", 1, 2, 3)}, 5, 0},
      {"codes: kept, refused, truncated toward zero",
       {"2=A", "4=12", "5=P", "7=1", "8=2", "9=3", "4=abc", "5=Q", "7=1",
        "8=2", "9=3", "4=7.9", "5=R", "7=1", "8=2", "9=3", "4=-3.7", "5=T",
        "7=1", "8=2", "9=3"},
       {S("A"), Pt('.', "P", 1, 2, 3, 0, 12), Pt('.', "Q", 1, 2, 3, 0, 12),
        Pt('.', "R", 1, 2, 3, 0, 7), Pt('.', "T", 1, 2, 3, 0, -3)},
       21, 1},
      {"a code never applies to a station",
       {"4=5", "2=A"}, {S("A")}, 2, 0},
      {"instrument height reaches the station while its first point pends",
       {"2=A", "5=P", "7=1", "8=2", "9=3", "3=2.0", "5=Q", "7=1", "8=2",
        "9=3", "2=B"},
       {S("A", 2.0), Pt('.', "P", 1, 2, 3), Pt('.', "Q", 1, 2, 3),
        S("B", 2.0)},
       11, 0},
      {"a repeated label overwrites", {"2=A", "5=P", "7=1", "7=2", "8=2", "9=3"},
       {S("A"), Pt('.', "P", 2, 2, 3)}, 6, 0},
      {"info read (labels 1 and 0), other labels discarded",
       {"1=qualunque cosa", "2=A", "10=5", "03=1.5", "3 =1.5", "ABC", "0=1"},
       {S("A")}, 7, 4},
      {"lines from the $ line on are not looked at",
       {"2=A", "$", "5=P", "7=1", "8=2", "9=3", "10=1"}, {S("A")}, 1, 0},
      {"values that are not numbers",
       {"2=A", "3=abc", "5=P", "7=1,5", "7=", "8=2", "9=3"}, {S("A")}, 7, 4},
      {"blanks around a number", {"2=A", "3= 1.5 ", "5=P", "7=+1e2", "8=.5",
                                  "9=3."},
       {S("A", 1.5), Pt('.', "P", 100, 0.5, 3)}, 6, 0},
      {"values the survey file cannot hold",
       {"2=A", "3=1e999", "4=40000", "4=-32769", "5=P", "7=1", "8=2",
        "9=1e-300", "6=1e39", "4=32767", "4=-32768", "5=Q", "7=1", "8=2",
        "9=3"},
       {S("A"), Pt('.', "Q", 1, 2, 3, 0, -32768)}, 15, 6},
      {"nothing before the $ line", {"$", "2=A"}, {}, 0, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    // The job name becomes the survey name, while version and elaboration stay empty.
    const Conversione r = converti(c.righe, "LAV");
    EXPECT_EQ(r.ril.nome, "LAV");
    EXPECT_EQ(r.ril.ver, "");
    EXPECT_EQ(r.ril.elab, "");
    EXPECT_EQ(r.ril.rec, c.rec);
    EXPECT_EQ(r.letti, c.letti);
    EXPECT_EQ(r.scartati, c.scartati);
  }
}

// A sight to a station set up later in the stream becomes '>', and one to a station set up earlier
// becomes '<'. A sight from A to A stays '.'.
TEST(Converti, BattuteAvantiEIndietro) {
  // Set-ups A, B and A again; each sees the other station and itself.
  const std::vector<std::string> righe = {
      "2=A", "5=B", "7=1", "8=2", "9=3", "5=X", "7=1", "8=2", "9=3",
      "2=B", "5=A", "7=1", "8=2", "9=3",
      "2=A", "5=B", "7=1", "8=2", "9=3", "5=A", "7=1", "8=2", "9=3",
      "5=a", "7=1", "8=2", "9=3"};
  const Conversione r = converti(righe, "LAV");
  std::string tipi;
  for (const Record& x : r.ril.rec)
    tipi += x.tipo;
  // A, B>, X., B, A<, A, B<, A., a. (names compare with their case)
  EXPECT_EQ(tipi, "S>.S<S<..");
}

// A stream with more points than a survey file holds stops being read at the
// first record too many and is refused with its line, in the memory of one
// survey; a stream of exactly as many records converts.
TEST(Convertitore, TroppiRecordInterrompe) {
  // One station line plus four lines per point, so punti points give punti + 1 records; MAX_RECORD
  // - 1 points fill the survey exactly.
  const auto flusso = [](std::size_t punti) {
    std::vector<std::string> righe = {"2=A"};
    for (std::size_t i = 0; i < punti; ++i)
      for (const char* r : {"5=P", "7=1", "8=2", "9=3"})
        righe.emplace_back(r);
    return righe;
  };
  EXPECT_EQ(converti(flusso(MAX_RECORD - 1), "LAV").ril.rec.size(),
            MAX_RECORD);

  // Lines are fed one at a time until riga returns false, which means the converter has stopped
  // reading.
  Convertitore conv("LAV");
  std::size_t prese = 0;
  for (const std::string& r : flusso(MAX_RECORD + 100)) {
    if (!conv.riga(r))
      break;
    ++prese;
  }
  // The stream has 4 * (MAX_RECORD + 100) + 1 lines, so this bound shows reading stopped well
  // before the end.
  EXPECT_LT(prese, 4 * (MAX_RECORD + 1) + 1);
  try {
    std::move(conv).fine();
    FAIL() << "converted";
  } catch (const Errore& e) {
    // With 32767 records allowed, the record too many is point 32768, whose "5=" line is 2 + 4 *
    // 32767 = 131070.
    EXPECT_STREQ(e.what(),
                 "troppi record nel rilievo: più di 32767 alla riga 131070, "
                 "conversione interrotta");
  }
}

}  // namespace
}  // namespace zor
