// The survey editor's pure pieces: the command typed at the station screen.
#include "survey/editor_rilievo.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace zor {
namespace {

TEST(LeggiComando, ParolaENumero) {
  struct Caso {
    std::string risposta;
    std::string parola;
    std::optional<std::size_t> n;
  } casi[] = {
      {"M 4", "M", 4},
      {"c 1", "C", 1},             // lower case is the same command
      {"  I   0  ", "I", 0},       // blanks around and between
      {"C 1x", "C", std::nullopt},  // not all digits: no position
      {"M -1", "M", std::nullopt},
      {"K", "K", std::nullopt},
      {"", "", std::nullopt},
      // More digits than any position: out of range, not a small number.
      {"M 99999999999999999999999", "M", std::nullopt},
      {"M 3 5", "M", 3},  // a third word is not read
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.risposta);
    const ComandoStazione r = leggi_comando(c.risposta);
    EXPECT_EQ(r.parola, c.parola);
    EXPECT_EQ(r.n, c.n);
  }
}

}  // namespace
}  // namespace zor
