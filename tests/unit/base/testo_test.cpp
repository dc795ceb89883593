// Text helpers every layer uses: where a line or a field ends.
#include "base/testo.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zor {
namespace {

// The first CR or LF from \a i on, a byte at a time.
std::size_t a_un_byte(const std::string& t, std::size_t i) {
  while (i < t.size() && t[i] != '\r' && t[i] != '\n')
    ++i;
  return i;
}

// Every length of text up to three steps of sixteen bytes, a CR, an LF or
// nothing at every place, looked for from every place: the end found in a
// step, in the bytes after the last whole step, and none at all.  Bytes
// next to CR and LF in value (VT, FF, SO, 0x8D, 0x8A) are no line end.
TEST(FineRiga, OgniPostoDaOgniInizio) {
  for (std::size_t n = 0; n <= 48; ++n) {
    for (const char fine : {'\r', '\n', '\0'}) {
      for (std::size_t dove = 0; dove <= n; ++dove) {
        std::string t;
        for (std::size_t k = 0; k < n; ++k)
          t += "\x0b\x0c\x0e\x8d\x8a" "abc"[k % 8];
        if (fine != '\0' && dove < n)
          t[dove] = fine;
        for (std::size_t da = 0; da <= n; ++da)
          ASSERT_EQ(fine_riga(t, da), a_un_byte(t, da))
              << "n=" << n << " fine=" << int(fine) << " dove=" << dove
              << " da=" << da;
      }
    }
  }
}

TEST(FineRiga, UnSoloSeparatore) {
  const std::string riga =
      "1    , 9954.525 , 19869.115 , 98.423 , 2 , 2 , 2 ,MURO DI CINTA 1   ";
  std::vector<std::size_t> virgole;
  for (std::size_t k = primo_di<','>(riga, 0); k < riga.size();
       k = primo_di<','>(riga, k + 1))
    virgole.push_back(k);
  std::vector<std::size_t> attese;
  for (std::size_t k = 0; k < riga.size(); ++k)
    if (riga[k] == ',')
      attese.push_back(k);
  EXPECT_EQ(virgole, attese);
  EXPECT_EQ(primo_di<','>("\r\n", 0), 2u);
}

TEST(FineRiga, LaPrimaDiPiu) {
  EXPECT_EQ(fine_riga("5=12\r\n6=1.300\r\n", 0), 4u);
  EXPECT_EQ(fine_riga("5=12\r\n6=1.300\r\n", 5), 5u);
  EXPECT_EQ(fine_riga("5=12\r\n6=1.300\r\n", 6), 13u);
  EXPECT_EQ(fine_riga(std::string(40, 'x') + "\n" + std::string(20, 'y'), 0),
            40u);
  EXPECT_EQ(fine_riga(std::string(40, 'x'), 3), 40u);
}

}  // namespace
}  // namespace zor
