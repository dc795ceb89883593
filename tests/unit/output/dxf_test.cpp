// The DXF drawing: layer names, layer table, entities and file bytes.
#include "output/dxf.h"

#include <charconv>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "base/errore.h"
#include "base/numeri.h"
#include "formats/codepage.h"
#include "support/supporto.h"

namespace zor {
namespace {

using test::esadecimale;

// Each description is upper-cased, and every character that is not a letter or digit becomes one
// '_', so a run of blanks stays a run of the same length; the result is cut at 31 characters.
TEST(NomeLayer, Esempi) {
  struct Caso {
    std::string descr, atteso;
  };
  const Caso casi[] = {
      {"muro di cinta", "MURO_DI_CINTA"},
      {"Casa n.12", "CASA_N_12"},
      {"CASA N 12", "CASA_N_12"},
      {"FABBRICATO          SPIGOLO", "FABBRICATO__________SPIGOLO"},
      {"città", "CITT\u00C0"},
      {"straße", "STRASSE"},
      {"\u03B1 e \u00B5", "\u0391_E_\u039C"},  // Greek capitals
      {"punti", "PUNTI"},
      // Longer than 31 characters: cut, also after ß has become SS.
      {"abcdefghijklmnopqrstuvwxyz0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"},
      {"ßßßßßßßßßßßßßßßß",  // 16 characters, 32 once upper-cased
       std::string(31, 'S')},
      {"a/b-c_d", "A_B_C_D"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descr);
    EXPECT_EQ(nome_layer(c.descr), c.atteso);
  }
}

// Every character of code page 437 on its own: a letter or digit keeps its
// upper-case form, anything else becomes "_".
TEST(NomeLayer, RepertorioCp437) {
  // Small letters of the code page and their capitals.
  const std::map<std::string, std::string> maiuscole = {
      {"ü", "Ü"}, {"é", "É"}, {"â", "Â"}, {"ä", "Ä"}, {"à", "À"},
      {"å", "Å"}, {"ç", "Ç"}, {"ê", "Ê"}, {"ë", "Ë"}, {"è", "È"},
      {"ï", "Ï"}, {"î", "Î"}, {"ì", "Ì"}, {"æ", "Æ"}, {"ô", "Ô"},
      {"ö", "Ö"}, {"ò", "Ò"}, {"û", "Û"}, {"ù", "Ù"}, {"ÿ", "\u0178"},
      {"\u0192", "\u0191"}, {"á", "Á"}, {"í", "Í"}, {"ó", "Ó"},
      {"ú", "Ú"}, {"ñ", "Ñ"}, {"\u03B1", "\u0391"}, {"ß", "SS"},
      {"\u03C0", "\u03A0"}, {"\u03C3", "\u03A3"}, {"\u00B5", "\u039C"},
      {"\u03C4", "\u03A4"}, {"\u03B4", "\u0394"}, {"\u03C6", "\u03A6"},
      {"\u03B5", "\u0395"}};
  // Capitals and letters without case, and the numeric characters.
  const std::set<std::string> invariate = {
      "Ç", "Ä", "Å", "É", "Æ", "Ö", "Ü", "Ñ", "ª", "º", "\u0393",
      "\u03A3", "\u03A6", "\u0398", "\u03A9", "\u207F", "½", "¼", "²"};
  // All 256 bytes are decoded one at a time, so control, box-drawing and symbol characters are
  // covered as well as letters; the expected name is worked out here without nome_layer.
  for (int b = 0; b < 256; ++b) {
    const std::string c = da_cp437(std::string(1, static_cast<char>(b)));
    SCOPED_TRACE(testing::Message() << "byte " << b << " " << c);
    std::string atteso = "_";
    // ASCII capitals and digits stay; ASCII small letters move down 32, so 'a' (97) is expected as
    // 'A' (65); the two tables settle the rest, and anything in neither is '_'.
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z'))
      atteso = c;
    else if (b >= 'a' && b <= 'z')
      atteso = std::string(1, static_cast<char>(b - 32));
    else if (maiuscole.contains(c))
      atteso = maiuscole.at(c);
    else if (invariate.contains(c))
      atteso = c;
    EXPECT_EQ(nome_layer(c), atteso);
  }
}

TEST(ElencoLayer, OrdineENomiUnici) {
  const std::vector<PuntoPqr> punti = {
      {"1", 0, 0, 0, false, "muro"},
      {"2", 0, 0, 0, false, "Casa n.12"},
      {"3", 0, 0, 0, false, "CASA N 12"},
      {"4", 0, 0, 0, false, ""},
      {"S1", 0, 0, 0, true, "VERTICE"},  // stations add no layer
      {"5", 0, 0, 0, false, "punti"},    // equals a fixed layer
      {"6", 0, 0, 0, false, "Quote"},
      {"7", 0, 0, 0, false, "albero"},
      {"8", 0, 0, 0, false, "\u03B1"},  // both Greek capitals are "?"
      {"9", 0, 0, 0, false, "\u03C0"},
      {"10", 0, 0, 0, false, "zeta"},
  };
  // The four fixed layers come first, then description layers sorted, once each. Empty
  // descriptions, stations and names equal to a fixed layer add none, and "Casa n.12" and "CASA N
  // 12" share one entry.
  const std::vector<std::string> atteso = {
      "PUNTI", "STAZIONI", "NUMERI", "QUOTE", "ALBERO", "CASA_N_12",
      "MURO",  "ZETA",     "\u0391"};
  EXPECT_EQ(elenco_layer(punti), atteso);
}

TEST(ElencoLayer, SoloFissiSenzaDescrizioni) {
  EXPECT_EQ(elenco_layer({}),
            (std::vector<std::string>{"PUNTI", "STAZIONI", "NUMERI", "QUOTE"}));
}

// Joins the given lines, each closed by CR LF as in the drawing's bytes; an empty list gives an
// empty string.
std::string righe(std::initializer_list<std::string_view> r) {
  std::string s;
  for (std::string_view x : r) {
    s += x;
    s += "\r\n";
  }
  return s;
}

// The fixed opening up to the layer table's name: a header holding only the AC1009 version, then
// TABLES; each test appends the group 70 layer count next.
const std::string TESTA = righe({"0", "SECTION", "2", "HEADER", "9", "$ACADVER",
                                 "1", "AC1009", "0", "ENDSEC", "0", "SECTION",
                                 "2", "TABLES", "0", "TABLE", "2", "LAYER"});

// One LAYER table entry: flags 0, the colour number in group 62, and the continuous line type.
std::string layer(std::string_view nome, std::string_view colore) {
  return righe({"0", "LAYER", "2", nome, "70", "0", "62", colore, "6",
                "CONTINUOUS"});
}

TEST(TestoDxf, Vuoto) {
  // With no points there are only the four fixed layers, coloured 1 to 4, and ENTITIES is still
  // opened and closed though empty.
  const std::string atteso =
      TESTA + righe({"70", "4"}) + layer("PUNTI", "1") +
      layer("STAZIONI", "2") + layer("NUMERI", "3") + layer("QUOTE", "4") +
      righe({"0", "ENDTAB", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES",
             "0", "ENDSEC", "0", "EOF"});
  EXPECT_EQ(testo_dxf({}, 0.5), atteso);
}

TEST(TestoDxf, PuntiEStazione) {
  // The station goes on STAZIONI whatever its description, a described point on its description's
  // layer, and an undescribed one on PUNTI; the height label has two decimals, so 99.873 reads
  // 99.87.
  const std::vector<PuntoPqr> punti = {
      {"S1", 1000, 2000, 100.5, true, "VERTICE"},
      {"12", 1010.5, 2020.25, 99.873, false, "città"},
      {"13", -0.0001, 5, -2.004, false, ""},
  };
  // Text height 0.5: the name 0.15 east and north, the height 0.15 east
  // and 0.65 south, 0.4 high.
  const std::string atteso =
      TESTA + righe({"70", "5"}) + layer("PUNTI", "1") +
      layer("STAZIONI", "2") + layer("NUMERI", "3") + layer("QUOTE", "4") +
      layer("CITT\xC0", "5") +
      righe({"0", "ENDTAB", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES",
             // S1
             "0", "POINT", "8", "STAZIONI", "10", "1000.000", "20", "2000.000",
             "30", "100.500", "0", "TEXT", "8", "NUMERI", "10", "1000.150",
             "20", "2000.150", "30", "100.500", "40", "0.500", "1", "S1",
             "0", "TEXT", "8", "QUOTE", "10", "1000.150", "20", "1999.350",
             "30", "100.500", "40", "0.400", "1", "100.50",
             // 12
             "0", "POINT", "8", "CITT\xC0", "10", "1010.500", "20", "2020.250",
             "30", "99.873", "0", "TEXT", "8", "NUMERI", "10", "1010.650",
             "20", "2020.400", "30", "99.873", "40", "0.500", "1", "12",
             "0", "TEXT", "8", "QUOTE", "10", "1010.650", "20", "2019.600",
             "30", "99.873", "40", "0.400", "1", "99.87",
             // 13: a small negative east stays "-0.000"
             "0", "POINT", "8", "PUNTI", "10", "-0.000", "20", "5.000",
             "30", "-2.004", "0", "TEXT", "8", "NUMERI", "10", "0.150",
             "20", "5.150", "30", "-2.004", "40", "0.500", "1", "13",
             "0", "TEXT", "8", "QUOTE", "10", "0.150", "20", "4.350",
             "30", "-2.004", "40", "0.400", "1", "-2.00",
             "0", "ENDSEC", "0", "EOF"});
  // Hex shows the differing byte, including the 0xC0 that CITTÀ's last letter becomes.
  EXPECT_EQ(esadecimale(testo_dxf(punti, 0.5)), esadecimale(atteso));
}

TEST(TestoDxf, ColoriRicominciano) {
  std::vector<PuntoPqr> punti;
  for (const char* d : {"a", "b", "c", "d", "e"})
    punti.push_back({"1", 0, 0, 0, false, d});
  const std::string t = testo_dxf(punti, 1);
  // The layers a to e are the fifth to ninth; colours run 1 to 7 and start again, so C, the
  // seventh, gets 7 and D, the eighth, gets 1.
  EXPECT_NE(t.find(layer("C", "7")), std::string::npos);
  EXPECT_NE(t.find(layer("D", "1")), std::string::npos);
  EXPECT_NE(t.find(layer("E", "2")), std::string::npos);
}

TEST(TestoDxf, TestiWindows1252) {
  const std::vector<PuntoPqr> punti = {{"\u03B1\u00E0", 0, 0, 0, false, "\u03C3"}};
  const std::string t = testo_dxf(punti, 1);
  // Group 1 holds the text: α has no Windows-1252 byte and becomes '?', while à is the single byte
  // 0xE0.
  EXPECT_NE(t.find("\r\n1\r\n?\xE0\r\n"), std::string::npos);  // the name
  // Group 8 names the layer; σ is written as '?' too.
  EXPECT_NE(t.find("\r\n8\r\n?\r\n"), std::string::npos);       // the layer
}

// Reads a drawing back as a strict reader would: code and value lines in
// pairs, sections and the table closed, every entity on a listed layer.
struct Lettura {
  // Layer names in the order of their LAYER entries, checked against every later group 8.
  std::vector<std::string> layer;
  // The table's group 70 read before its first entry; -1 if none.
  int voci_dichiarate = -1;
  // Counted only inside ENTITIES, so table entries such as LAYER are left out.
  std::map<std::string, int> entita;
  std::vector<std::string> sezioni;
};

Lettura rileggi(const std::string& byte) {
  Lettura l;
  EXPECT_TRUE(byte.ends_with("\r\n"));
  std::vector<std::pair<int, std::string>> coppie;
  std::size_t i = 0;
  std::vector<std::string> linee;
  // Lines split only on CR LF, so a lone CR or LF stays inside a value and is caught below.
  while (i < byte.size()) {
    const std::size_t f = byte.find("\r\n", i);
    if (f == std::string::npos) {
      ADD_FAILURE() << "last line without CR LF";
      break;
    }
    linee.push_back(byte.substr(i, f - i));
    i = f + 2;
  }
  // Codes and values come in pairs, so an odd count means a broken pair.
  EXPECT_EQ(linee.size() % 2, 0u);
  for (std::size_t k = 0; k + 1 < linee.size(); k += 2) {
    int codice = -1;
    const std::string& c = linee[k];
    // from_chars must consume the whole non-empty line, so the code is a bare integer.
    const auto [p, ec] = std::from_chars(c.data(), c.data() + c.size(), codice);
    EXPECT_TRUE(ec == std::errc() && p == c.data() + c.size() && !c.empty())
        << "group code line " << k << ": '" << c << "'";
    EXPECT_EQ(linee[k + 1].find('\r'), std::string::npos);
    coppie.emplace_back(codice, linee[k + 1]);
  }
  std::string sezione;
  bool tabella = false;
  std::string entita;
  // sezione is the open section, tabella is set between TABLE and ENDTAB, and entita is the last
  // code-0 name seen.
  for (std::size_t k = 0; k < coppie.size(); ++k) {
    const auto& [codice, valore] = coppie[k];
    if (codice == 0 && valore == "SECTION") {
      EXPECT_TRUE(sezione.empty()) << "section inside section";
      EXPECT_LT(k + 1, coppie.size());
      if (k + 1 < coppie.size()) {
        EXPECT_EQ(coppie[k + 1].first, 2);
        sezione = coppie[++k].second;
        l.sezioni.push_back(sezione);
      }
    } else if (codice == 0 && valore == "ENDSEC") {
      EXPECT_FALSE(sezione.empty());
      EXPECT_FALSE(tabella);
      sezione.clear();
    } else if (codice == 0 && valore == "TABLE") {
      EXPECT_EQ(sezione, "TABLES");
      tabella = true;
    } else if (codice == 0 && valore == "ENDTAB") {
      EXPECT_TRUE(tabella);
      tabella = false;
    } else if (codice == 0 && valore == "EOF") {
      EXPECT_TRUE(sezione.empty());
      EXPECT_EQ(k + 1, coppie.size()) << "pairs after EOF";
    } else if (codice == 0) {
      entita = valore;
      if (sezione == "ENTITIES")
        ++l.entita[valore];
    } else if (codice == 70 && tabella && entita.empty()) {
      // Only a 70 before the table's first entry counts; each LAYER entry's own 70 comes after
      // entita becomes LAYER and is ignored.
      l.voci_dichiarate = std::stoi(valore);
    } else if (codice == 2 && entita == "LAYER") {
      l.layer.push_back(valore);
    } else if (codice == 8) {
      // The layer must already be listed, so the layer table has to come before ENTITIES.
      EXPECT_NE(std::find(l.layer.begin(), l.layer.end(), valore),
                l.layer.end())
          << "entity on unlisted layer " << valore;
    }
  }
  EXPECT_TRUE(sezione.empty()) << "section not closed";
  // The last pair must be exactly 0 and EOF.
  EXPECT_FALSE(coppie.empty() || coppie.back() != std::make_pair(0, std::string("EOF")));
  return l;
}

TEST(TestoDxf, SiRilegge) {
  std::vector<PuntoPqr> punti;
  const char* descrizioni[] = {"muro",  "Casa n.12", "CASA N 12", "",
                               "punti", "Quote",     "\u03B1",    "\u03C0",
                               "città", "x,y"};
  // Thirty points cycle through ten descriptions; points 0, 7, 14, 21 and 28 are stations.
  for (int i = 0; i < 30; ++i)
    punti.push_back({std::to_string(i), 1000.0 + i, 2000.0 - i, 0.5 * i,
                     i % 7 == 0, descrizioni[i % 10]});
  const Lettura l = rileggi(testo_dxf(punti, 0.5));
  EXPECT_EQ(l.sezioni,
            (std::vector<std::string>{"HEADER", "TABLES", "ENTITIES"}));
  // The declared count must equal the LAYER entries actually written.
  EXPECT_EQ(l.voci_dichiarate, static_cast<int>(l.layer.size()));
  EXPECT_EQ(std::set<std::string>(l.layer.begin(), l.layer.end()).size(),
            l.layer.size())
      << "a layer listed twice";
  // Each point gives one POINT and two TEXT, its name and its height: 30 and 60.
  EXPECT_EQ(l.entita, (std::map<std::string, int>{{"POINT", 30}, {"TEXT", 60}}));
}

// A point file's name may hold a lone CR or LF (only CR LF ends its
// lines); in the drawing it becomes a blank, so the pairs stay whole.
TEST(TestoDxf, FineRigaNelNome) {
  const std::vector<PuntoPqr> punti = {{"A\nB", 0, 0, 0, false, ""},
                                       {"C\rD", 0, 0, 0, false, ""}};
  // Each lone break becomes one blank, so the name stays on a single value line.
  const std::string t = testo_dxf(punti, 1);
  EXPECT_NE(t.find("\r\n1\r\nA B\r\n"), std::string::npos);
  EXPECT_NE(t.find("\r\n1\r\nC D\r\n"), std::string::npos);
  EXPECT_EQ(rileggi(t).entita,
            (std::map<std::string, int>{{"POINT", 2}, {"TEXT", 4}}));
}

// A point's entities are made in place: numbers of any size are written
// whole in each of their places, beside a name of any length.
TEST(TestoDxf, NumeriDiOgniGrandezza) {
  const double g = 1e300;
  const std::string nome(200, 'N');
  const std::vector<PuntoPqr> punti = {{nome, g, -g, g, false, "a"},
                                       {"2", 1, 2, 3, false, "a"}};
  // 1e300 is written in full with three decimals in each coordinate group, and the height argument
  // goes straight into the name text's group 40.
  const std::string t = testo_dxf(punti, g);
  EXPECT_NE(t.find("\r\n10\r\n" + fisso(g, 3) + "\r\n20\r\n" +
                   fisso(-g, 3) + "\r\n30\r\n" + fisso(g, 3) + "\r\n"),
            std::string::npos);
  EXPECT_NE(t.find("\r\n40\r\n" + fisso(g, 3) + "\r\n1\r\n" + nome +
                   "\r\n"),
            std::string::npos);
  EXPECT_NE(t.find("\r\n1\r\n" + fisso(g, 2) + "\r\n"), std::string::npos);
  EXPECT_EQ(rileggi(t).entita,
            (std::map<std::string, int>{{"POINT", 2}, {"TEXT", 4}}));
}

}  // namespace
}  // namespace zor
