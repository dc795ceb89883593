// The PQR point file: number style, writer and reader.
#include "output/pqr.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "formats/testo_dos.h"
#include "support/supporto.h"

namespace zor {
namespace {

using test::esadecimale;

TEST(QbStr, EsempiNoti) {
  struct Caso {
    double v;
    int dec;
    std::string atteso;
  };
  const Caso casi[] = {
      {12.3456, 3, " 12.346"}, {1234.5, 3, " 1234.5"}, {100, 3, " 100"},
      {0.5, 3, " .5"},         {-0.25, 3, "-.25"},     {0, 3, " 0"},
      {-0.0004, 3, " 0"},      {99.9996, 3, " 100"},   {-0.9999, 3, "-1"},
      {10, 0, " 10"},          {-3, 0, "-3"},
      // Zero decimals leave trailing zeros of whole numbers alone.
      {100, 0, " 100"},        {-0.4, 0, " 0"},        {-1234.5678, 3, "-1234.568"},
      {0.0004, 3, " 0"},       {-0.0005001, 3, "-.001"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << c.v << " / " << c.dec);
    EXPECT_EQ(qb_str(c.v, c.dec), c.atteso);
  }
}

TEST(QbStr, TreDecimaliPerDifetto) { EXPECT_EQ(qb_str(2.5), " 2.5"); }

// A station S1 with two points and sights that the file leaves out.
struct Campione {
  Record s1{'S', "S1", 0, 0, 0, 1.55, 0, "VERTICE"};
  Record p12{'.', "12", 123.4567, 98.7654, 45.678, 1.5, 7, "SPIGOLO"};
  Record avanti{'>', "S2", 250, 100, 120, 0, 0, ""};
  Record escluso{'*', "99", 10, 100, 5, 0, 7, ""};
  Record p13{'.', "13", 0, 100, 1, 0, 0, ""};
  Record s2{'S', "S2", 0, 0, 0, 1.6, 0, ""};
  Record indietro{'<', "S1", 50, 100, 120, 0, 0, ""};
  Tipologie tip;
  std::vector<StazioneCalcolata> stazioni;

  Campione() {
    tip.tab[7] = Tipologia{"FABBRICATO", 1, 10, 3};
    stazioni.push_back(StazioneCalcolata{
        &s1, 1000, 2000, 100.5, 0, "-",
        {Calcolato{&p12, 1010.5, 2020.25, 99.8734, 0, 0},
         Calcolato{&avanti, 1100, 2000, 100, 0, 0},
         Calcolato{&escluso, 1, 1, 1, 0, 0},
         Calcolato{&p13, -1234.5678, 0.25, -0.0004, 0, 0}}});
    stazioni.push_back(StazioneCalcolata{
        &s2, 1100, 2000, 100, 0, "S1", {Calcolato{&indietro, 1000, 2000, 100.5, 0, 0}}});
  }
};

TEST(RighePqr, StazioniEPunti) {
  const Campione c;
  const std::vector<std::string> atteso = {
      "** 71  Punti di base",
      "S1   , 1000 , 2000 , 100.5 , 2, 0, 2,VERTICE             ",
      "12   , 1010.5 , 2020.25 , 99.873 , 1 , 10 , 3 ,FABBRICATO          "
      "SPIGOLO             ",
      // Code 0 is not in the table: attributes 1, 1, 1, no description.
      "13   ,-1234.568 , .25 , 0 , 1 , 1 , 1 ,                                        ",
      "S2   , 1100 , 2000 , 100 , 2, 0, 2,                    ",
  };
  EXPECT_EQ(righe_pqr(c.stazioni, c.tip), atteso);
}

TEST(RighePqr, ByteDelFile) {
  const Campione c;
  const std::vector<std::string> righe = righe_pqr(c.stazioni, c.tip);
  const std::string file = testo_dos({righe[0], righe[1]});
  EXPECT_EQ(esadecimale(file),
            esadecimale(std::string("** 71  Punti di base\r\n"
                                    "S1   , 1000 , 2000 , 100.5 , 2, 0, 2,"
                                    "VERTICE             \r\n\x1A")));
}

TEST(RighePqr, SenzaStazioniSoloIntestazione) {
  EXPECT_EQ(righe_pqr({}, Tipologie{}),
            std::vector<std::string>{"** 71  Punti di base"});
}

TEST(RighePqr, NomiEDescrizioniNonCp437) {
  Record s{'S', "Sà", 0, 0, 0, 0, 0, "città ☃"};
  const std::vector<StazioneCalcolata> st = {
      StazioneCalcolata{&s, 0, 0, 0, 0, "", {}}};
  const std::vector<std::string> righe = righe_pqr(st, Tipologie{});
  // Padding counts characters, not bytes; the snowman becomes "?".
  EXPECT_EQ(esadecimale(testo_dos({righe[1]})),
            esadecimale(std::string("S\x85   , 0 , 0 , 0 , 2, 0, 2,citt\x85 ?") +
                        std::string(13, ' ') + "\r\n\x1A"));
}

// Command 8 writes the file without the list of lines: the same bytes, and
// a count that a name holding a line end does not change.
TEST(RighePqr, FileComeLeRighe) {
  Campione c;
  const FilePqr f = file_pqr(c.stazioni, c.tip);
  const std::vector<std::string> righe = righe_pqr(c.stazioni, c.tip);
  EXPECT_EQ(esadecimale(f.byte), esadecimale(testo_dos(righe)));
  EXPECT_EQ(f.punti, righe.size() - 1);
  const Record a_capo('.', "A\nB", 1, 100, 5);
  c.stazioni[0].calcolati.push_back({&a_capo, 1, 2, 3, 0, 5});
  EXPECT_EQ(file_pqr(c.stazioni, c.tip).punti, righe.size());
}

// Names and descriptions in their columns: a name padded to 5 characters
// and never cut, a description cut or padded to 20, characters counted as
// characters (and a wide one as two) whatever their bytes.
TEST(RighePqr, ColonneDiNomiEDescrizioni) {
  struct Caso {
    std::string nome, desc, atteso_nome, atteso_desc;
  };
  const Caso casi[] = {
      {"", "", "     ", std::string(20, ' ')},
      {"12345", "12345678901234567890", "12345", "12345678901234567890"},
      {"PUNTO7", "123456789012345678901", "PUNTO7", "12345678901234567890"},
      {"Sà", "città di Castello, via dei Mille",
       "S\x85   ", "citt\x85 di Castello, v"},
      {"漢", "漢字 e più", "?   ", "?? e pi\x97" + std::string(10, ' ')},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    const Record s{'S', k.nome, 0, 0, 0, 0, 0, k.desc};
    const Record p{'.', k.nome, 0, 100, 1, 0, 7, k.desc};
    Tipologie tip;
    tip.tab[7] = Tipologia{k.desc, 1, 10, 3};
    const std::vector<StazioneCalcolata> st = {StazioneCalcolata{
        &s, 1, 2, 3, 0, "", {Calcolato{&p, 4, 5, 6, 0, 0}}}};
    const std::string byte = file_pqr(st, tip).byte;
    EXPECT_EQ(esadecimale(byte),
              esadecimale("** 71  Punti di base\r\n" + k.atteso_nome +
                          ", 1 , 2 , 3 , 2, 0, 2," + k.atteso_desc + "\r\n" +
                          k.atteso_nome + ", 4 , 5 , 6 , 1 , 10 , 3 ," +
                          k.atteso_desc + k.atteso_desc + "\r\n\x1A"));
  }
}

TEST(LeggiPqr, RiletturaDelloScritto) {
  const Campione c;
  const std::string file = testo_dos(righe_pqr(c.stazioni, c.tip));
  const std::vector<PuntoPqr> atteso = {
      {"S1", 1000, 2000, 100.5, true, "VERTICE"},
      {"12", 1010.5, 2020.25, 99.873, false, "FABBRICATO          SPIGOLO"},
      {"13", -1234.568, 0.25, 0, false, ""},
      {"S2", 1100, 2000, 100, true, ""},
  };
  EXPECT_EQ(da_testo_pqr(file), atteso);
}

struct CasoRighe {
  const char* nome;
  std::string testo;
  std::vector<PuntoPqr> atteso;
};

std::vector<CasoRighe> casi_righe() {
  const PuntoPqr a{"A", 1, 2, 3, false, ""};
  return {
      {"vuoto", "", {}},
      {"solo fine file", "\x1A", {}},
      {"riga corta", "A,1,2,3\r\n", {}},
      {"cinque campi", "A,1,2,3,1\r\n", {a}},
      {"senza CR LF finale", "A,1,2,3,1", {a}},
      {"campo non numerico",
       "A,1,x,3,1\r\nB,1,2,3,2\r\n",
       {{"B", 1, 2, 3, true, ""}}},
      {"numero vuoto", "A,1,,3,1\r\n", {}},
      {"numero infinito", "A,1e999,2,3,1\r\n", {}},
      {"punto senza zero",
       "A, .5 ,-.25 ,+3 ,1\r\n",
       {{"A", .5, -.25, 3, false, ""}}},
      {"virgola nella descrizione",
       "A,1,2,3,1,1,1,CASA, VECCHIA\r\n",
       {{"A", 1, 2, 3, false, "CASA"}}},
      {"geometria 2 come stazione",
       "P, 1 , 2 , 3 , 2 , 1 , 1 ,MURO\r\n",
       {{"P", 1, 2, 3, true, "MURO"}}},
      {"intestazione rientrata", " ** 71  Punti di base\r\nA,1,2,3,1\r\n", {a}},
      {"righe bianche", "\r\n   \r\nA,1,2,3,1\r\n\r\n", {a}},
      {"fine file in mezzo", "A,1,2\x1A,3,1\r\n", {a}},
      // Only CR LF ends a line: the LF stays inside the single line.
      {"solo LF con intestazione", "** 71  Punti di base\nA,1,2,3,1\n", {}},
      {"solo LF",
       "A,1,2,3,1,1,1,X\nB,4,5,6,1,1,1,Y\n",
       {{"A", 1, 2, 3, false, "X\nB"}}},
      // A lone CR ends nothing either.
      {"CR solitario",
       "A,1,2,3,1\rB,4,5,6,1\r\n",
       {{"A", 1, 2, 3, false, "6"}}},
  };
}

TEST(LeggiPqr, RigheMalformate) {
  for (const CasoRighe& c : casi_righe()) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(da_testo_pqr(c.testo), c.atteso);
  }
}

TEST(LeggiPqr, DecodificaCp437) {
  EXPECT_EQ(da_testo_pqr("\x85" "1,1,2,3,1,1,1,citt\x85 \xE0\r\n"),
            (std::vector<PuntoPqr>{{"à1", 1, 2, 3, false, "città α"}}));
}

// A file read a block at a time gives the points of the whole text,
// wherever the blocks are cut: inside a line end, beside an end-of-file
// byte, inside a character of code page 437's upper half.
TEST(LettorePqr, AOgniTaglioComeIlTestoIntero) {
  const Campione c;
  std::vector<CasoRighe> casi = casi_righe();
  casi.push_back({"scritto", testo_dos(righe_pqr(c.stazioni, c.tip)), {}});
  casi.push_back({"cp437",
                  "\x85"
                  "1,1,2,3,1,1,1,citt\x85 \xE0\r\n",
                  {}});
  casi.push_back({"fine file fra CR e LF", "A,1,2,3,1\r\x1A\nB,4,5,6,1", {}});
  for (const CasoRighe& k : casi) {
    SCOPED_TRACE(k.nome);
    const std::vector<PuntoPqr> atteso = da_testo_pqr(k.testo);
    for (std::size_t taglio = 0; taglio <= k.testo.size(); ++taglio) {
      LettorePqr l;
      l.aggiungi(std::string_view(k.testo).substr(0, taglio));
      l.aggiungi(std::string_view(k.testo).substr(taglio));
      EXPECT_EQ(l.fine(), atteso) << "taglio a " << taglio;
    }
    LettorePqr l;
    for (const char b : k.testo)
      l.aggiungi(std::string_view(&b, 1));
    EXPECT_EQ(l.fine(), atteso) << "un byte alla volta";
  }
}

TEST(LeggiPqr, TroncatoAOgniLunghezza) {
  const Campione c;
  const std::string file = testo_dos(righe_pqr(c.stazioni, c.tip));
  for (std::size_t n = 0; n <= file.size(); ++n)
    EXPECT_LE(da_testo_pqr(file.substr(0, n)).size(), 4u);
}

// Command 8 writes its file a point in place where it can, and draws the
// points reading the file back would give, without reading it: the same
// bytes as the lines, the same points, signs of zero and all, whatever the
// names, descriptions and coordinates hold.
TEST(PerPuntoPqr, ComeLaRiletturaDelFile) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Caso {
    const char* cosa;
    std::string nome, desc, descr_tip;
    int geo;
    double e, n, q;
  };
  const Caso casi[] = {
      {"semplice", "12", "SPIGOLO", "FABBRICATO", 1, 1010.5, 2020.25, 99.8734},
      {"nome vuoto", "", "", "", 1, 1, 2, 3},
      {"nome con spazi", " 7 ", "  A  B ", "  MURO", 1, 1, 2, 3},
      {"nome lungo", "PUNTO123", "", "", 1, 1, 2, 3},
      {"nome lunghissimo", std::string(70, 'N'), "X", "T", 1, 1, 2, 3},
      {"virgola nel nome", "A,B", "X", "T", 1, 1, 2, 3},
      {"virgola nella descrizione", "A", "CASA, VECCHIA", "T", 1, 1, 2, 3},
      {"virgola nella tipologia", "A", "X", "MURO, PIENO", 1, 1, 2, 3},
      {"nome da intestazione", "**A", "X", "T", 1, 1, 2, 3},
      {"un asterisco", "*A", "X", "T", 1, 1, 2, 3},
      {"descrizioni lunghe", "A", "123456789012345678901234",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1, 1, 2, 3},
      {"tipologia vuota", "A", "  X", "", 1, 1, 2, 3},
      {"geometria 2", "A", "X", "T", 2, 1, 2, 3},
      {"fuori da ASCII", "Sà", "città ☃", "più", 1, 1, 2, 3},
      {"tipologia accentata", "A", "X", "Città di Castello e dintorni", 1, 1,
       2, 3},
      {"tipologia fuori da CP437", "A", "X", "casa ☃ 漢字", 1, 1, 2, 3},
      {"tipologia non UTF-8", "A", "X", "ab\x80" "c", 1, 1, 2, 3},
      {"tipologia con tab", "A", "X", "è\tb", 1, 1, 2, 3},
      {"tipologia solo spazi", "A", "  X", "  à  ", 1, 1, 2, 3},
      {"fine riga nel nome", "A\r\nB", "X", "T", 1, 1, 2, 3},
      {"LF nel nome", "A\nB", "X", "T", 1, 1, 2, 3},
      {"fine file nel nome", "A\x1A", "X\x1A", "T", 1, 1, 2, 3},
      {"tab e DEL", "A\tB", "X\x7F", "T", 1, 1, 2, 3},
      {"zeri negativi", "A", "X", "T", 1, -0.0004, -0.0, -0.0005001},
      {"numeri grandi", "A", "X", "T", 1, 1e300, -4503599627370497.5, 1e15 + 0.5},
      {"metà esatte", "A", "X", "T", 1, 0.0625, 2.5, -1.0625},
      {"non numeri", "A", "X", "T", 1, nan, 2, 3},
      {"infinito", "A", "X", "T", 1, 1, -inf, 3},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.cosa);
    // The case's texts and numbers both on a station and on a point.
    const Record s{'S', k.nome, 0, 0, 0, 1.5, 0, k.desc};
    const Record p{'.', k.nome, 0, 100, 1, 0, 7, k.desc};
    const Record q{'.', "Q", 0, 100, 1, 0, 0, "Z"};
    Tipologie tip;
    tip.tab[7] = Tipologia{k.descr_tip, k.geo, 10, 3};
    const std::vector<StazioneCalcolata> stazioni = {StazioneCalcolata{
        &s, k.e, k.n, k.q, 0, "", {Calcolato{&p, k.e, k.n, k.q, 0, 0},
                                    Calcolato{&q, k.n, k.q, k.e, 0, 0}}}};
    // The file as command 8 writes it, a point in place where it can, is
    // the lines' text.
    const FilePqr file = file_pqr(stazioni, tip);
    const std::vector<std::string> righe = righe_pqr(stazioni, tip);
    EXPECT_EQ(esadecimale(file.byte), esadecimale(testo_dos(righe)));
    EXPECT_EQ(file.punti, righe.size() - 1);
    const std::vector<PuntoPqr> atteso = da_testo_pqr(file.byte);
    std::vector<PuntoPqr> dati;
    const std::size_t n = per_punto_pqr(
        stazioni, tip, [&](const PuntoPqr& x) { dati.push_back(x); });
    EXPECT_EQ(n, dati.size());
    ASSERT_EQ(dati, atteso);
    for (std::size_t i = 0; i < dati.size(); ++i)
      for (const auto c : {&PuntoPqr::e, &PuntoPqr::n, &PuntoPqr::q})
        EXPECT_EQ(std::signbit(dati[i].*c), std::signbit(atteso[i].*c))
            << "punto " << i;
    // Asked for the descriptions alone: the same points, stations and
    // descriptions.
    std::vector<std::pair<bool, std::string>> descrizioni;
    per_punto_pqr(
        stazioni, tip,
        [&](const PuntoPqr& x) { descrizioni.emplace_back(x.stazione, x.desc); },
        Lettura::DESCRIZIONI);
    std::vector<std::pair<bool, std::string>> attese;
    for (const PuntoPqr& x : atteso)
      attese.emplace_back(x.stazione, x.desc);
    EXPECT_EQ(descrizioni, attese);
  }
}

}  // namespace
}  // namespace zor
