// Output made a block at a time: every byte reaches the sink once, in
// order, in blocks no larger than the buffer.
#include "base/tampone.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/formato.h"

namespace zor {
namespace {

// What a sink was handed, block by block.
struct Blocchi {
  std::vector<std::string> blocchi;
  Tampone::Scarico scarico() {
    return [this](std::string_view b) { blocchi.emplace_back(b); };
  }
  std::string tutto() const {
    std::string s;
    for (const std::string& b : blocchi)
      s += b;
    return s;
  }
};

TEST(Tampone, NullaFinoASvuota) {
  Blocchi b;
  Tampone t(b.scarico());
  t += "abc";
  t += 'd';
  EXPECT_TRUE(b.blocchi.empty());
  EXPECT_EQ(t.scritti(), 4u);
  t.svuota();
  t.svuota();  // nothing more to hand on
  EXPECT_EQ(b.blocchi, std::vector<std::string>{"abcd"});
}

// Pieces of every size around the buffer's: the bytes come out whole and
// in order, and only a piece larger than the buffer makes a larger block.
TEST(Tampone, PezziDiOgniMisura) {
  const std::size_t C = Tampone::CAPACITA;
  const std::size_t misure[] = {0, 1, 7, C - 1, C, C + 1, 3 * C + 5};
  for (const std::size_t prima : misure)
    for (const std::size_t poi : misure) {
      SCOPED_TRACE(testing::Message() << prima << " + " << poi);
      Blocchi b;
      Tampone t(b.scarico());
      std::string atteso;
      for (const auto& [n, c] :
           {std::pair{prima, 'a'}, {poi, 'b'}, {1u, 'c'}}) {
        const std::string pezzo(n, c);
        t += pezzo;
        atteso += pezzo;
      }
      t.svuota();
      EXPECT_EQ(b.tutto(), atteso);
      EXPECT_EQ(t.scritti(), atteso.size());
      for (const std::string& blocco : b.blocchi) {
        EXPECT_FALSE(blocco.empty());
        if (blocco.size() > C) {
          EXPECT_TRUE(blocco == std::string(prima, 'a') ||
                      blocco == std::string(poi, 'b'));
        }
      }
    }
}

// A short copy takes exactly the bytes asked, each to its place, at every
// length around its steps and at every alignment; the bytes around stay.
TEST(CopiaBreve, OgniLunghezza) {
  std::string sorgente;
  for (int i = 0; i < 48; ++i)
    sorgente += static_cast<char>('A' + i);
  for (std::size_t da = 0; da < 8; ++da)
    for (std::size_t n = 0; n <= 40; ++n) {
      SCOPED_TRACE(testing::Message() << "da " << da << ", " << n << " byte");
      std::string a(64, '.');
      copia_breve(a.data() + 8, sorgente.data() + da, n);
      EXPECT_EQ(a, std::string(8, '.') + sorgente.substr(da, n) +
                       std::string(56 - n, '.'));
    }
  // No bytes at all: nothing read, nothing written.
  char uno = '.';
  copia_breve(&uno, nullptr, 0);
  EXPECT_EQ(uno, '.');
}

// A line formatted in place gives what riga() gives, also when it does not
// fit in what is left of the buffer.
TEST(Tampone, RigaFormattataNelTampone) {
  Blocchi b;
  Tampone t(b.scarico());
  std::string atteso;
  for (int i = 0; i < 3000; ++i) {
    accoda(t, FMT_COMPILE("{:<5},{:>10.3f},{}\r\n"), "P", i * 1.0005, i);
    atteso += riga(FMT_COMPILE("{:<5},{:>10.3f},{}\r\n"), "P", i * 1.0005, i);
  }
  // A text longer than the buffer is written whole.
  const std::string lungo(Tampone::CAPACITA + 10, 'x');
  accoda(t, FMT_COMPILE("[{}]"), lungo);
  atteso += "[" + lungo + "]";
  t.svuota();
  EXPECT_GT(b.blocchi.size(), 1u);
  EXPECT_EQ(b.tutto(), atteso);
}

// A sink that fails stops the builder there: what the buffer held is not
// handed on twice.
TEST(Tampone, ScaricoCheFallisce) {
  int chiamate = 0;
  Tampone t([&](std::string_view) {
    ++chiamate;
    throw std::runtime_error("disco pieno");
  });
  t += std::string(100, 'a');
  EXPECT_THROW(t += std::string(Tampone::CAPACITA, 'b'), std::runtime_error);
  EXPECT_EQ(chiamate, 1);
  t.svuota();
  EXPECT_EQ(chiamate, 1);
}

}  // namespace
}  // namespace zor
