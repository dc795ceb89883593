// The tacheometry file's lines.
#include "output/celerimensura.h"

#include <gtest/gtest.h>

#include "formats/testo_dos.h"
#include "support/supporto.h"

namespace zor {
namespace {

TEST(RigheCelerimensura, EsempiNoti) {
  Rilievo r("LAV", "251214");
  // Records before the first 'S' write nothing, and neither does any '*' record; both '>' and '<'
  // become ORIENTAMENTO lines.
  r.rec = {
      Record('.', "0", 1, 1, 1, 1, 0, ""),  // before any station: not written
      Record('S', "S1", 0, 0, 0, 1.55, 3, "VERTICE"),
      Record('.', "12", 123.4567, 98.7654, 45.678, 1.5, 7, "SPIGOLO"),
      Record('*', "99", 1, 100, 10, 0, 7, ""),
      Record('>', "S2", 250, 100, 120, 0, 0, ""),
      Record('S', "S2", 0, 0, 0, 1.5, 0, ""),
      Record('<', "S1", 50.00004, 99.99996, 120.0004, 0, -12, ""),
      Record('S', "S3", 0, 0, 0, 0, 0, ""),
      Record('*', "98", 1, 100, 10, 0, 7, ""),
      Record('S', "S4", 0, 0, 0, -0.00001, 0, ""),
  };
  // Station heights lose trailing zeros, so -0.00001 reads 0. Point and orientation lines give
  // four decimals to the first two values and three to the third, so 50.00004 reads 50.0000 and
  // 120.0004 reads 120.000. The last field is the record's code, here 7 or -12.
  const std::vector<std::string> atteso = {
      "STAZIONE,S1,1.55",
      "PUNTO,12,123.4567,98.7654,45.678,1.5,1,3,0,7",
      "ORIENTAMENTO,S2,250.0000,100.0000,120.000,0,1,3,0,0",
      "STAZIONE,S2,1.5",
      "ORIENTAMENTO,S1,50.0000,100.0000,120.000,0,1,3,0,-12",
      "STAZIONE,S3,0",
      "STAZIONE,S4,0",
  };
  EXPECT_EQ(righe_celerimensura(r), atteso);
  // The DOS text ends each line with CR LF and closes with one 0x1A byte. Comparing hex makes a
  // mismatch show the exact bytes.
  EXPECT_EQ(test::esadecimale(testo_dos({atteso[0], atteso[1]})),
            test::esadecimale(std::string(
                "STAZIONE,S1,1.55\r\n"
                "PUNTO,12,123.4567,98.7654,45.678,1.5,1,3,0,7\r\n\x1A")));
}

TEST(RigheCelerimensura, SenzaStazioni) {
  Rilievo r("LAV", "251214");
  r.rec = {Record('.', "1", 1, 1, 1, 1, 0, "")};
  EXPECT_TRUE(righe_celerimensura(r).empty());
  // With no lines, the DOS text is only the 0x1A end byte.
  EXPECT_EQ(testo_dos({}), "\x1A");
}

TEST(RigheCelerimensura, NegativiESconosciuti) {
  Rilievo r("LAV", "251214");
  r.rec = {Record('S', "S1", 0, 0, 0, 1.23456, 0, ""),
           Record('.', "1", -0.00004, 100, -1.5, -2.25, 0, "")};
  // The station height 1.23456 rounds to four decimals as 1.2346. A point value of -0.00004 keeps
  // its sign as -0.0000.
  EXPECT_EQ(righe_celerimensura(r),
            (std::vector<std::string>{"STAZIONE,S1,1.2346",
                                      "PUNTO,1,-0.0000,100.0000,-1.500,-2.25,1,3,0,0"}));
}

}  // namespace
}  // namespace zor
