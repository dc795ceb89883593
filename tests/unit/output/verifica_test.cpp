// The survey check's report: closures and repeated points.
#include "output/verifica.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace zor {
namespace {

// Closure at station 400 sighting back on known point 100, shared by several tests. The linear
// error is hypot(0.00696, -0.00052) = 0.006979, printed as 0.007 m. The relative precision is
// 412.4654 / 0.006979, rounded to 59098.
Chiusura chiusura_400_100() {
  Chiusura c;
  c.stazione = "400";
  c.nota = "100";
  c.angolare = 0.0015;
  c.e = 0.00696;
  c.n = -0.00052;
  c.q = 0.0034;
  c.lati = 4;
  c.lunghezza = 412.4654;
  return c;
}

TEST(RigheVerifica, ChiusuraERipetuti) {
  // Fields as the expected rows show them: name, observation count, Diff.E, Diff.N, Diff.Q,
  // stations. P12's 0.061 is over the 0.05 tolerance, so the count line reads "1 su 2".
  Ripetuto p{"P12", 2, 0.061, 0.0004, 0.0102, {"S1", "S2"}};
  Ripetuto q{"7", 3, 0.012, 0.003, 0.0499, {"S2"}};
  const auto r = righe_verifica("LAV - Ver0001 - ElabVer0001",
                                {chiusura_400_100()}, {p, q}, 0.05);
  const std::vector<std::string> attese = {
      "VERIFICA RILIEVO",
      "LAV - Ver0001 - ElabVer0001",
      "",
      "CHIUSURA DELLA POLIGONALE",
      "",
      "Stazione 400   battuta di chiusura su 100   (4 lati)",
      "  Errore angolare        :     0.0015 gon",
      "  Errore in Est          :      0.007 m",
      "  Errore in Nord         :     -0.001 m",
      "  Errore in quota        :      0.003 m",
      "  Errore lineare         :      0.007 m",
      "  Lunghezza poligonale   :    412.465 m",
      // 412.4654 / hypot(0.00696, 0.00052) = 59097.56
      "  Precisione relativa    : 1 : 59098",
      "",
      "PUNTI RIPETUTI",
      "Tolleranza : 0.050 m   Oltre la tolleranza : 1 su 2",
      "",
      "Punto    Diff.E    Diff.N    Diff.Q Oss.  Esito  Stazioni",
      "P12       0.061     0.000     0.010    2  OLTRE  S1 S2",
      "7         0.012     0.003     0.050    3  ok     S2",
  };
  EXPECT_EQ(r, attese);
}

TEST(RigheVerifica, AspettiAiMargini) {
  struct Caso {
    const char* nome;
    std::vector<Chiusura> chiusure;
    std::vector<Ripetuto> ripetuti;
    double tolleranza;
    std::string riga;  // a line the report must hold
  };
  // Angular -0.00004 and height -0.0004 round to zero and must print with no minus sign. With e =
  // n = 0 the linear error is zero, and the precision line gives the capped text instead of
  // dividing by it.
  Chiusura esatta = chiusura_400_100();
  esatta.angolare = -0.00004;
  esatta.e = esatta.n = 0.0;
  esatta.q = -0.0004;
  Chiusura fine = chiusura_400_100();
  // 412.4654 / 0.0001 = 4124654, above a million, so it gets the same capped text as an exact
  // closure.
  fine.e = 0.0001;  // 1 : 4,124,654
  fine.n = 0.0;
  const Caso casi[] = {
      {"aperta", {}, {}, 0.05,
       "Poligonale aperta: nessuna battuta torna su una stazione già nota."},
      {"nessun ripetuto", {}, {}, 0.05,
       "Nessun punto osservato più di una volta."},
      {"zero senza segno", {esatta}, {}, 0.05,
       "  Errore angolare        :     0.0000 gon"},
      {"quota zero senza segno", {esatta}, {}, 0.05,
       "  Errore in quota        :      0.000 m"},
      {"chiusura esatta", {esatta}, {}, 0.05,
       "  Precisione relativa    : migliore di 1 : 1000000"},
      {"oltre un milione", {fine}, {}, 0.05,
       "  Precisione relativa    : migliore di 1 : 1000000"},
      {"tolleranza dalle impostazioni", {}, {}, 0.1,
       "Tolleranza : 0.100 m   Oltre la tolleranza : 0 su 0"},
      // Rounding noise on a spread equal to the tolerance leaves it within.
      {"uguale alla tolleranza", {},
       {Ripetuto{"A", 2, 0.0500004, 0, 0, {"S"}}}, 0.05,
       "A         0.050     0.000     0.000    2  ok     S"},
  };
  // Each case only needs its line somewhere in the report; on a miss the whole report is printed
  // to show what came out.
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const auto r = righe_verifica("T", c.chiusure, c.ripetuti, c.tolleranza);
    EXPECT_NE(std::find(r.begin(), r.end(), c.riga), r.end())
        << fmt::format("{}", fmt::join(r, "\n"));
  }
}

// Every row starts with a 36-column prefix plus "ST1    ok     ", reaching column 50. ST2's remark
// "punto noto, stazione" (20) plus " (riga 12345)" (13) would reach 83, so the line reference
// drops to a new line indented 50. An origin outside Ver0001/LAV.RIL goes in parentheses on its
// own line. The 100-character one splits as "(" plus 79 characters, then the remaining 21 plus
// ")".
TEST(RigheVerifica, PuntiNotiIn80Colonne) {
  // Rows of the download's lines, a control point imported from a file of
  // a long name, and an origin longer than a line.
  const auto confronto = [](std::string nome, bool strumento, bool stazione,
                            std::string origine) {
    // Only the flags and origin vary. strumento gives "strumento", e_stazione gives "punto noto,
    // stazione", neither gives "punto noto". E 0.0123 prints as 0.012, within tolerance.
    Confronto c;
    c.nome = std::move(nome);
    c.stazione = "ST1";
    c.strumento = strumento;
    c.e_stazione = stazione;
    c.origine = std::move(origine);
    c.e = 0.0123;
    return c;
  };
  const std::string lunga(100, 'x');
  const std::string file = "importato da RILIEVO_DEL_PODERE_GRANDE_2026.CSV";
  // A control point whose download coordinates differ by 0.2 m in E. Its origin is printed
  // unchanged under its row and is not counted in the "0 su 4" above.
  Discordanza d;
  d.caposaldo.nome = "K1";
  d.scarico.origine =
      "Ver0001/LAV.RIL riga 4, stazione messa su coordinate note";
  d.e = 0.2;
  const auto r = righe_verifica_noti(
      {confronto("P1", true, false, "Ver0001/LAV.RIL riga 8"),
       confronto("ST2", false, true, "Ver0001/LAV.RIL riga 12345"),
       confronto("K9", false, false, file),
       confronto("K8", false, false, lunga)},
      {d}, 0.05);
  // Checked on its own so that an overlong line is reported by itself, before the full comparison.
  for (const std::string& x : r)
    EXPECT_LE(x.size(), 80u) << x;
  const std::string riga = "ST1    ok     ";
  const std::vector<std::string> attese = {
      "",
      "CONFRONTO CON I PUNTI NOTI",
      "Tolleranza : 0.050 m   Oltre la tolleranza : 0 su 4",
      "Le righe tra parentesi sono di Ver0001/LAV.RIL",
      "",
      "Punto    Diff.E    Diff.N    Diff.Q Staz.  Esito  Confronto con",
      "P1        0.012     0.000     0.000 " + riga + "strumento (riga 8)",
      "ST2       0.012     0.000     0.000 " + riga + "punto noto, stazione",
      std::string(50, ' ') + "(riga 12345)",
      "K9        0.012     0.000     0.000 " + riga + "punto noto",
      "(" + file + ")",
      "K8        0.012     0.000     0.000 " + riga + "punto noto",
      "(" + lunga.substr(0, 79),
      lunga.substr(79) + ")",
      "",
      "CAPISALDI DIVERSI DALLE COORDINATE DELLO SCARICO",
      "Vale il caposaldo; differenze: scarico meno caposaldo.",
      "",
      "Punto    Diff.E    Diff.N    Diff.Q  Scarico",
      "K1        0.200     0.000     0.000",
      d.scarico.origine,
  };
  EXPECT_EQ(r, attese);
}

}  // namespace
// Names from the survey file never bring a control character to the
// printer: each is printed as "?".
TEST(RigheVerifica, CaratteriDiControlloComePuntoDiDomanda) {
  Chiusura c = chiusura_400_100();
  c.stazione =
      "4\x1b"
      "0";
  c.nota = std::string("1\0", 2);
  // "P?" is padded to ten columns, as "P12" is.
  Ripetuto p{"P\x7f", 2, 0.061, 0.0004, 0.0102, {"S\x0c"}};
  const auto chiusa = righe_verifica("LAV\r", {c}, {}, 0.05);
  EXPECT_EQ(chiusa[1], "LAV?");
  EXPECT_EQ(chiusa[5], "Stazione 4?0   battuta di chiusura su 1?    (4 lati)");
  const auto ripetuti = righe_verifica("LAV", {}, {p}, 0.05);
  EXPECT_EQ(ripetuti.back(), "P?" + std::string(8, ' ') +
                                 "0.061     0.000     0.010    2  OLTRE  S?");
}

}  // namespace zor
