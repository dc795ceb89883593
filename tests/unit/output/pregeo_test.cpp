// The PREGEO booklet's lines.
#include "output/pregeo.h"

#include <gtest/gtest.h>

#include "formats/testo_dos.h"
#include "support/supporto.h"

namespace zor {
namespace {

// A survey that opens with a point before any station and holds a '*' record, a forward sight, a
// backsight, a '.' sight named S2, a station named 3 and station S1 twice; only codes 3 and 7 have
// typologies.
struct Campione {
  Rilievo ril{"LAV", "251214"};
  Tipologie tip;
  Campione() {
    tip.tab[7] = Tipologia{"FABBRICATO", 1, 1, 1};
    // The blanks around VERTICE let the typology test show that a station's typology description
    // is trimmed.
    tip.tab[3] = Tipologia{"  VERTICE  ", 1, 1, 1};
    ril.rec = {
        Record('.', "0", 1, 1, 1, 1, 0, "PRIMA"),  // belongs to no block
        Record('S', "S1", 0, 0, 0, 1.55, 3, " VERTICE "),
        Record('.', "12", 123.4567, 98.7654, 45.678, 1.5, 7, "SPIGOLO"),
        Record('*', "99", 1, 100, 10, 0, 7, ""),
        Record('.', "A", 10, 100, 20, 0, 0, "PALO"),
        Record('>', "S2", 250, 100, 120, 0, 0, ""),
        Record('.', "S2", 250, 100, 120, 0, 0, ""),
        Record('S', "S2", 0, 0, 0, 1.6, 0, "CHIODO"),
        Record('<', "S1", 50, 100, 120, 0, 0, ""),
        Record('.', "A", 11, 100, 21, 0, 0, "a|b"),
        Record('.', "B", 12, 100, 22, 0, 7, ""),
        Record('S', "3", 0, 0, 0, 1.4, 0, ""),
        Record('.', "C", 13, 100, 23, 0, 7, ""),
        Record('S', "S1", 0, 0, 0, 1.5, 0, "DI NUOVO"),
        Record('.', "D", 14, 100, 24, 0, 7, ""),
    };
  }
  // The last two arguments come back verbatim as the second and third fields of line zero: here
  // "14122025" and an empty field, as in ZERO.
  std::vector<std::string> righe(std::string_view da, std::string_view a,
                                 bool des_tip, bool rinumera) const {
    return righe_pregeo(ril, tip, da, a, des_tip, rinumera, "14122025", "");
  }
};

// Line zero as Campione::righe produces it, expected first whatever range is asked.
const std::string ZERO = "0|14122025||1|0010|1|1|INGEGNERE|MILANO|";

TEST(RighePregeo, EsempiNoti) {
  Rilievo r("LAV", "251214");
  r.rec = {Record('S', "S1", 0, 0, 0, 1.55, 0, "VERTICE"),
           Record('.', "12", 123.4567, 98.7654, 45.678, 1.5, 7, "FABBRICATO")};
  // Station lines are 1|name|height to three decimals|description|, and point lines are 2|name|the
  // record's three values to 4, 4 and 3 decimals|height|description|; testo_dos ends each line
  // with CR LF and the file with 0x1A.
  const std::vector<std::string> righe =
      righe_pregeo(r, Tipologie{}, "", "", false, false, "14122025", "");
  EXPECT_EQ(test::esadecimale(testo_dos(righe)),
            test::esadecimale(std::string(
                "0|14122025||1|0010|1|1|INGEGNERE|MILANO|\r\n"
                "1|S1|1.550|VERTICE|\r\n"
                "2|12|123.4567|98.7654|45.678|1.500|FABBRICATO|\r\n\x1A")));
}

TEST(RighePregeo, TutteLeStazioniConDescrizioniProprie) {
  const Campione c;
  // The '.' record before S1 and the '*' record give no line, sights of either direction become 2|
  // lines, and the description "a|b" is copied bar and all.
  const std::vector<std::string> atteso = {
      ZERO,
      "1|S1|1.550|VERTICE|",
      "2|12|123.4567|98.7654|45.678|1.500|SPIGOLO|",
      "2|A|10.0000|100.0000|20.000|0.000|PALO|",
      "2|S2|250.0000|100.0000|120.000|0.000||",
      "2|S2|250.0000|100.0000|120.000|0.000||",
      "1|S2|1.600|CHIODO|",
      "2|S1|50.0000|100.0000|120.000|0.000||",
      "2|A|11.0000|100.0000|21.000|0.000|a|b|",
      "2|B|12.0000|100.0000|22.000|0.000||",
      "1|3|1.400||",
      "2|C|13.0000|100.0000|23.000|0.000||",
      "1|S1|1.500|DI NUOVO|",
      "2|D|14.0000|100.0000|24.000|0.000||",
  };
  EXPECT_EQ(c.righe("", "", false, false), atteso);
}

TEST(RighePregeo, DescrizioniDelleTipologie) {
  const Campione c;
  // Points take typology descriptions in place of their own: code 7 gives FABBRICATO, and code 0
  // gives an empty field even for PALO. A station with code 0 keeps its own. The range ends after
  // S2's block, at B.
  const std::vector<std::string> r = c.righe("", "S2", true, false);
  const std::vector<std::string> atteso = {
      ZERO,
      "1|S1|1.550|VERTICE|",  // code 3, trimmed
      "2|12|123.4567|98.7654|45.678|1.500|FABBRICATO|",
      "2|A|10.0000|100.0000|20.000|0.000||",  // code 0: no note
      "2|S2|250.0000|100.0000|120.000|0.000||",
      "2|S2|250.0000|100.0000|120.000|0.000||",
      "1|S2|1.600|CHIODO|",  // code 0: its own description
      "2|S1|50.0000|100.0000|120.000|0.000||",
      "2|A|11.0000|100.0000|21.000|0.000||",
      "2|B|12.0000|100.0000|22.000|0.000|FABBRICATO|",
  };
  EXPECT_EQ(r, atteso);
}

TEST(RighePregeo, Rinumerazione) {
  const Campione c;
  const std::vector<std::string> r = c.righe("", "", false, true);
  // The name is the text between the bar after the line type and the next bar, such as "1" in
  // "2|1|123.4567|...".
  std::vector<std::string> nomi;
  for (const std::string& riga : r)
    if (riga.starts_with("2|"))
      nomi.push_back(riga.substr(2, riga.find('|', 2) - 2));
  // 12 -> 1, A -> 2 both times, sights and a "." sight of station S2 keep
  // their names; the third new number is 3, like the station named 3.
  EXPECT_EQ(nomi, (std::vector<std::string>{"1", "2", "S2", "S2", "S1", "2",
                                            "3", "4", "5"}));
}

TEST(RighePregeo, Intervalli) {
  const Campione c;
  struct Caso {
    const char* da;
    const char* a;
    std::vector<std::string> stazioni;
  };
  // A range runs from the first station named da to the first station named a met from there on.
  // An empty da starts at the first block, an empty or unmet a runs to the last block, and an
  // unmet da gives no block.
  const Caso casi[] = {
      {"", "", {"S1", "S2", "3", "S1"}},
      {"S2", "", {"S2", "3", "S1"}},
      {"S2", "S2", {"S2"}},
      {"S2", "3", {"S2", "3"}},
      {"3", "S2", {"3", "S1"}},   // S2 stands only before: to the last block
      {"", "NESSUNA", {"S1", "S2", "3", "S1"}},
      {"NESSUNA", "", {}},
      {"", "S1", {"S1"}},         // stops after the first S1
      {"S1", "S1", {"S1"}},
      {"s2", "", {}},             // upper and lower case differ
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(testing::Message() << k.da << " - " << k.a);
    const std::vector<std::string> r = c.righe(k.da, k.a, false, false);
    // Line zero stands first even when the range selects no station.
    EXPECT_EQ(r.front(), ZERO);
    std::vector<std::string> st;
    for (const std::string& riga : r)
      if (riga.starts_with("1|"))
        st.push_back(riga.substr(2, riga.find('|', 2) - 2));
    EXPECT_EQ(st, k.stazioni);
  }
}

TEST(RighePregeo, SenzaStazioniSoloRigaZero) {
  Rilievo r("LAV", "251214");
  // With no records, only line zero comes back even when typology descriptions and renumbering are
  // asked for, and "1/2/3" and "P 12" go in unchanged, slash and blank included.
  EXPECT_EQ(righe_pregeo(r, Tipologie{}, "", "", true, true, "1/2/3", "P 12"),
            std::vector<std::string>{"0|1/2/3|P 12|1|0010|1|1|INGEGNERE|MILANO|"});
}

}  // namespace
}  // namespace zor
