// Cutting UTF-8 text to a number of characters.
#include "formats/codepage.h"

#include <gtest/gtest.h>

namespace zor {
namespace {

TEST(Primi, TagliaPerCaratteri) {
  struct Caso {
    const char* testo;
    std::size_t n;
    const char* atteso;
  } casi[] = {
      {"ABCDEF", 5, "ABCDE"},
      {"ABC", 5, "ABC"},  // shorter: whole
      {"", 3, ""},
      {"ABC", 0, ""},
      {"CITTÀ VECCHIA", 5, "CITTÀ"},  // a two-byte letter counts once
      {"ÀÈÌ", 2, "ÀÈ"},
      {"€uro", 1, "€"},  // a three-byte character is never split
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(primi(c.testo, c.n), c.atteso);
  }
}

}  // namespace
}  // namespace zor
