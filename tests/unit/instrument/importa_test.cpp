// A download read from a file: the same lines reception would store, and
// the files that are no download.
#include "instrument/importa.h"

#include <algorithm>
#include <chrono>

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

// A file of one endless line (no CR, no LF) goes into the lines in pieces of
// the longest line kept, and the raw file keeps it as it came: nothing is
// lost and memory stays bounded.
TEST(RiceviFile, RigaSenzaFineAPezzi) {
  const std::size_t m = Taglio::RIGA_MASSIMA;
  std::string byte(2 * m + 1000, 'x');
  byte += "\r\n5=1\r\n";
  const Ricevuto r = ricevi_file(B(byte));
  ASSERT_EQ(r.righe.size(), 4u);
  std::size_t insieme = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_LE(r.righe[i].size(), m + 256);
    insieme += r.righe[i].size();
  }
  EXPECT_EQ(insieme, 2 * m + 1000);
  EXPECT_EQ(r.righe[3], "5=1");
  EXPECT_EQ(r.grezzi, B(byte));
}

// The receive loop with the file playing the port, as the import read a
// file whole: chunks of a port's read, then silence.
Ricevuto ricevi_come_porta(std::string_view byte) {
  std::size_t letti = 0;
  long long passi = 0;
  const Canale canale{
      [&](std::span<std::uint8_t> buf) {
        const std::size_t n = std::min(buf.size(), byte.size() - letti);
        std::copy_n(byte.begin() + static_cast<std::ptrdiff_t>(letti), n,
                    buf.begin());
        letti += n;
        return n;
      },
      [] { return false; },
      [&] {
        return std::chrono::steady_clock::time_point(
            std::chrono::seconds(++passi));
      },
      [](const std::string&) {},
  };
  return ricevi(canale, 0.5);
}

// Reading a block at a time gives the lines the port's reads give, end
// marks and what stands after them within one read included, wherever a
// read's or a block's edge falls.
TEST(RiceviFile, ComeLaPortaAiBordiDelleLetture) {
  const std::string x255(254, 'x');
  const std::string blocco(4096 * 256 - 2, 'b');
  const struct {
    const char* descrizione;
    std::string byte;
  } casi[] = {
      {"text behind $ in the same read", "2=A\r\n$\r\nB\r\nC\r\n"},
      {"$ line's CR ends a read, LF in the next",
       x255.substr(1) + "\r$\r\nDOPO\r\n"},
      {"$ line's CR ends a read, text in the next",
       x255.substr(1) + "\r$\rDOPO\r\n"},
      {"END with text behind it", "A\r\nEND\r\nresto\r\n"},
      {"ETX line without STX", "\x02A\x03\r\nB\x03" "12\r\nC\r\n"},
      {"EOT in a line", "A\r\nB\x04C\r\nD\r\n"},
      {"Ctrl-Z inside a line and at its start",
       "A\x1a" "B\r\n  \x1a" "C\r\n"},
      {"EOT in a read that a CR ends, text in the next",
       "A\r\x04" + std::string(252, 'p') + "\rQ\r\n"},
      {"a line across reads", std::string(700, 'L') + "\r\nM"},
      {"$ at the edge of a block", blocco + "\r$\r\nQ\r\n"},
      {"$ line's CR ends a block", blocco.substr(1) + "\r$\r\nQ\r\n"},
      {"bit 7 set and LF alone", "\xb2=A\x8a" "5=1\n\xa4\x8d\n"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.descrizione);
    const Ricevuto attesa = ricevi_come_porta(c.byte);
    const Ricevuto r = ricevi_file(B(c.byte));
    EXPECT_EQ(r.righe, attesa.righe);
    EXPECT_EQ(r.grezzi, B(c.byte));
  }
}

// Asked for the first line only, the reading stops there: the rest of a
// large file is not read.
TEST(LeggiComeRicezione, SiFermaQuandoBasta) {
  std::size_t chiamate = 0;
  std::vector<std::string> righe;
  leggi_come_ricezione(
      [&](std::span<std::uint8_t> buf) {
        ++chiamate;
        std::fill(buf.begin(), buf.end(), std::uint8_t{'\n'});
        buf[0] = 'A';
        return buf.size();
      },
      [](std::span<const std::uint8_t>) {},
      [&](std::string_view r) {
        righe.emplace_back(r);
        return false;
      });
  EXPECT_EQ(chiamate, 1u);
  EXPECT_EQ(righe, std::vector<std::string>{"A"});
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
