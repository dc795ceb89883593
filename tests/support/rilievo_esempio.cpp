// A small survey of job CASCINA and the bytes of its file.
#include "support/rilievo_esempio.h"

namespace zor::test {

// Each of the n copies is followed by a blank, so ripeti("20", 3) gives "20 20 20 " and n <= 0
// gives "". The strings below rely on that trailing blank to keep the next hex pair apart.
std::string ripeti(std::string_view byte, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    s += byte;
    s += ' ';
  }
  return s;
}

// conteggio is inserted as given between fixed bytes, so the caller writes its hex pairs separated
// by blanks. The result has no trailing blank.
std::string intestazione(std::string_view conteggio) {
  return "45 44 50 20 1A 20 00 "                    // magic and constants
         "32 36 31 30 31 35 "                       // 261015
         "43 41 53 43 49 4E 41 " + ripeti("20", 43) +  // CASCINA
         "4D 14 00 20 00 00 00 00 00 "
         "14 00 20 00 00 00 00 00 "
         "14 00 20 00 " + std::string(conteggio) +
         " 20 20 20 00 00 00 00";
}

// This tail is shared by STAZIONE and PUNTO: 24 + 5 + 4 = 33 hex pairs, ending in a blank.
const std::string CODA = ripeti("00", 24) + ripeti("20", 5) + ripeti("00", 4);

const std::string STAZIONE = "53 53 54 31 20 20 " + ripeti("00", 24) +
                             "00 00 00 00 00 00 40 81 " + "00 00 " +
                             ripeti("20", 20) + CODA;

const std::string PUNTO = "2E 50 31 20 20 20 "
                          "00 00 00 00 00 00 48 87 "
                          "00 00 00 00 00 00 48 87 "
                          "00 00 00 00 00 00 00 80 "
                          "00 00 00 00 00 00 00 81 "
                          "05 00 "
                          "53 70 69 67 6F 6C 6F " +
                          ripeti("20", 13) + CODA;

Rilievo esempio() {
  Rilievo r("CASCINA", "261015", "Ver0001", "ElabVer0001");
  r.rec.emplace_back('S', "ST1", 0.0, 0.0, 0.0, 1.5);
  r.rec.emplace_back('.', "P1", 100.0, 100.0, 0.5, 1.0, 5, "Spigolo");
  return r;
}

}  // namespace zor::test
