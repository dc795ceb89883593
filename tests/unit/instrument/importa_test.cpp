// A download read from a file: the same lines reception would store, and
// the files that are no download.
#include "instrument/importa.h"

#include <gtest/gtest.h>

namespace zor {
namespace {

std::vector<std::uint8_t> B(std::string_view s) {
  return {s.begin(), s.end()};
}

TEST(RiceviFile, ComeLaRicezione) {
  const struct {
    const char* descrizione;
    std::string byte;
    std::vector<std::string> righe;
  } casi[] = {
      {"label stream ending with $", "2=A\r\n5=1\r\n$\r\n", {"2=A", "5=1"}},
      {"no line end after the last line", "2=A\n5=1", {"2=A", "5=1"}},
      {"CR only", "a \rb\r", {"a", "b"}},
      // A file longer than one read of the port.
      {"long lines", std::string(300, 'x') + "\r\n" + std::string(10, 'y'),
       {std::string(300, 'x'), std::string(10, 'y')}},
      {"Ctrl-Z closing the file", "SS,P1\r\n\x1a", {"SS,P1"}},
      {"blank lines only", "\r\n \r\n", {}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.descrizione);
    const Ricevuto r = ricevi_file(B(c.byte));
    EXPECT_EQ(r.righe, c.righe);
    // The raw file is the whole file, whatever stood after an end mark.
    EXPECT_EQ(r.grezzi, B(c.byte));
  }
}

TEST(RiceviFile, TestoNellaSuaCodifica) {
  // The lines are the file's text as UTF-8, whatever it was written in;
  // the raw bytes stay the file's.  In code page 437 "ì" is 8D and "ä" 84:
  // read as a serial line's 7 bits they would be a CR and an EOT.
  const struct {
    const char* descrizione;
    std::string byte;
    std::vector<std::string> righe;
  } casi[] = {
      {"UTF-8", "5=Citt\xC3\xA0\r\n4=Muro gi\xC3\xA0\r\n",
       {"5=Città", "4=Muro già"}},
      {"UTF-8 with its byte-order mark", "\xEF\xBB\xBF" "2=A\r\n", {"2=A"}},
      {"Windows-1252", "5=Citt\xE0\r\n4=Muro gi\xE0\r\n",
       {"5=Città", "4=Muro già"}},
      {"code page 437", "5=Isch\x8D" "a\r\n4=M\x84" "rz\r\n$\r\n",
       {"5=Ischìa", "4=März"}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.descrizione);
    const Ricevuto r = ricevi_file(B(c.byte));
    EXPECT_EQ(r.righe, c.righe);
    EXPECT_EQ(r.grezzi, B(c.byte));
  }
}

TEST(Binario, SoloTesto) {
  EXPECT_FALSE(binario(B("110001+00000ST1 \r\n")));
  EXPECT_FALSE(binario(B("\x02\r\n09F1\r\n\x03" "12\r\n\x1a")));
  EXPECT_FALSE(binario(B("")));
  // One stray control byte in a long text is still text.
  EXPECT_FALSE(binario(B("2=A\x01 5=1 7=12.3456 8=99.1234 9=12.345\r\n")));
  EXPECT_TRUE(binario(B(std::string("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10))));
  EXPECT_TRUE(binario(B(std::string("\x7f" "ELF\x02\x01\x01\x00\x00\x00", 10))));
}

}  // namespace
}  // namespace zor
