// DOS text files: CR LF lines in code page 437 and the final 0x1A byte.
#include "formats/testo_dos.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/supporto.h"

namespace zor {
namespace {

using test::esadecimale;

TEST(TestoDos, Byte) {
  struct Caso {
    const char* nome;
    std::vector<std::string> righe;
    const char* byte;
  };
  // Each line gets CR LF, and the text ends with a single 1A even when there are no lines.
  // Characters with no code page 437 byte, such as € and À here, become 3F. Form feeds and blanks
  // pass through unchanged.
  const Caso casi[] = {
      {"no lines", {}, "1A"},
      {"one empty line", {""}, "0D 0A 1A"},
      {"two lines", {"AB", "C"}, "41 42 0D 0A 43 0D 0A 1A"},
      {"Italian letters", {"città è"}, "63 69 74 74 85 20 8A 0D 0A 1A"},
      {"euro sign and capital A grave", {"5€ À"}, "35 3F 20 3F 0D 0A 1A"},
      {"form feed", {"\fPAG. 2"}, "0C 50 41 47 2E 20 32 0D 0A 1A"},
      {"box drawing and degrees", {"║ 12°"}, "BA 20 31 32 F8 0D 0A 1A"},
      {"blanks kept", {"  A  "}, "20 20 41 20 20 0D 0A 1A"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(esadecimale(testo_dos(c.righe)), c.byte);
  }
}

}  // namespace
}  // namespace zor
