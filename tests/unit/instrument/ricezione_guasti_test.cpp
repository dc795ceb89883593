// The receive loop under faults: a port that vanishes mid-stream, one that
// floods bytes without line ends, and a stream of 100,000 lines.  Nothing
// read is lost, and the memory used stays in proportion to the bytes that
// came.
#include "instrument/ricezione.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/errore.h"
#include "instrument/conversione.h"

// Every allocation of this test executable is counted, so that a test can
// read the peak of live heap bytes over a stretch of code.
namespace {
std::atomic<std::size_t> vivi{0};
std::atomic<std::size_t> picco{0};
}  // namespace

void* operator new(std::size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (!p)
    throw std::bad_alloc();
  const std::size_t ora = vivi += malloc_usable_size(p);
  std::size_t prima = picco;
  while (ora > prima && !picco.compare_exchange_weak(prima, ora)) {
  }
  return p;
}
void operator delete(void* p) noexcept {
  if (!p)
    return;
  vivi -= malloc_usable_size(p);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace zor {
namespace {

using namespace std::chrono_literals;

// A port that delivers \a flusso in reads of at most \a pezzo bytes, then
// stays silent (the clock moving 0.2 s a read) or fails, as asked.
struct Porta {
  std::string flusso;
  std::size_t pezzo = 256;
  bool guasto_alla_fine = false;
  std::size_t pos = 0;
  std::chrono::steady_clock::time_point ora{};
  std::size_t echi = 0;

  Canale canale() {
    return {
        [this](std::span<std::uint8_t> buf) -> std::size_t {
          if (pos == flusso.size()) {
            if (guasto_alla_fine)
              throw Errore("Input/output error");
            ora += 200ms;
            return 0;
          }
          const std::size_t n =
              std::min({buf.size(), pezzo, flusso.size() - pos});
          std::copy_n(flusso.begin() + static_cast<std::ptrdiff_t>(pos), n,
                      buf.begin());
          pos += n;
          return n;
        },
        [] { return false; },
        [this] { return ora; },
        [this](const std::string&) { ++echi; },
    };
  }
};

std::string come_testo(const std::vector<std::uint8_t>& b) {
  return std::string(b.begin(), b.end());
}

// The peak of live heap bytes while \a f runs, above what was live before.
template <typename F>
std::size_t picco_di(F&& f) {
  const std::size_t base = vivi;
  picco = base;
  f();
  return picco - base;
}

TEST(RicezioneGuasti, PortaCheSparisceAMetaRiga) {
  struct Caso {
    const char* descrizione;
    std::string flusso;
    std::vector<std::string> righe;
  };
  const Caso casi[] = {
      {"between lines", "2=A\r\n5=P1\r\n", {"2=A", "5=P1"}},
      {"in the middle of a line", "2=A\r\n5=P1\r\n7=10", {"2=A", "5=P1", "7=10"}},
      {"after a CR, before its LF", "2=A\r\n5=P1\r", {"2=A", "5=P1"}},
      {"before any line end", "2=A", {"2=A"}},
      {"before any byte", "", {}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.descrizione);
    for (const std::size_t pezzo : {1u, 3u, 256u}) {
      SCOPED_TRACE(pezzo);
      Porta p{c.flusso, pezzo, true};
      const Ricevuto r = ricevi(p.canale(), 15.0);
      EXPECT_EQ(r.esito, Esito::GUASTO);
      EXPECT_EQ(r.guasto, "Input/output error");
      EXPECT_EQ(come_testo(r.grezzi), c.flusso);
      EXPECT_EQ(r.righe, c.righe);
    }
  }
}

// 8 MiB without a line end, then silence: every byte is kept, as one
// unfinished line, and the memory used is a small multiple of the bytes.
TEST(RicezioneGuasti, FiumeDiByteSenzaFineRiga) {
  constexpr std::size_t N = 8u << 20;
  std::string flusso(N, 'x');
  for (std::size_t i = 0; i < N; i += 97)
    flusso[i] = static_cast<char>('A' + i % 26);
  Porta p{flusso};
  Ricevuto r;
  const std::size_t usati = picco_di([&] { r = ricevi(p.canale(), 15.0); });
  EXPECT_EQ(r.esito, Esito::SILENZIO);
  EXPECT_EQ(p.echi, 0u);
  EXPECT_TRUE(come_testo(r.grezzi) == flusso) << "bytes lost";
  ASSERT_EQ(r.righe.size(), 1u);
  EXPECT_TRUE(r.righe[0] == flusso) << "the unfinished line is not whole";
  EXPECT_LE(usati, 6 * N) << usati << " bytes of heap for " << N;
}

// The same flood with bit 7 set on every byte and line ends that never
// come as a pair: bytes kept unchanged, lines 7-bit.
TEST(RicezioneGuasti, ByteConBit7) {
  std::string flusso;
  for (int i = 0; i < 100000; ++i)
    flusso += static_cast<char>(0x80 | (0x41 + i % 26));
  flusso += "\x8D";  // CR with bit 7
  Porta p{flusso};
  const Ricevuto r = ricevi(p.canale(), 15.0);
  EXPECT_TRUE(come_testo(r.grezzi) == flusso);
  ASSERT_EQ(r.righe.size(), 1u);
  EXPECT_EQ(r.righe[0].size(), 100000u);
  EXPECT_TRUE(std::all_of(r.righe[0].begin(), r.righe[0].end(),
                          [](char c) { return c >= 'A' && c <= 'Z'; }));
}

// 100,000 lines of a survey, in reads of every size from 1 to 256 bytes,
// then the "$" line: every line arrives, is echoed once, and the .RIL file
// gives them all back.
TEST(RicezioneGuasti, CentomilaRighe) {
  std::string flusso = "2=S1\r\n3=1.500\r\n";
  std::vector<std::string> attese = {"2=S1", "3=1.500"};
  for (int i = 0; attese.size() < 100000; ++i) {
    for (const std::string& r :
         {fmt::format("5=P{}", i % 100000), fmt::format("7={}.1234", i % 400),
          std::string("8=99.8765"), fmt::format("9={}.456", 10 + i % 90)}) {
      if (attese.size() == 100000)
        break;
      flusso += r + "\r\n";
      attese.push_back(r);
    }
  }
  flusso += "$\r\n";
  for (const std::size_t pezzo : {1u, 7u, 256u}) {
    SCOPED_TRACE(pezzo);
    Porta p{flusso, pezzo};
    Ricevuto r;
    const std::size_t usati = picco_di([&] { r = ricevi(p.canale(), 15.0); });
    EXPECT_EQ(r.esito, Esito::FINE);
    // Reading stops at the CR of the "$" line; its LF may stay unread.
    EXPECT_GE(p.pos, flusso.size() - 1);
    EXPECT_TRUE(come_testo(r.grezzi) == flusso.substr(0, p.pos))
        << "bytes lost";
    EXPECT_TRUE(r.righe == attese) << "lines lost or changed";
    EXPECT_EQ(p.echi, 100000u);
    // Each line costs its string and a place in the list.
    EXPECT_LE(usati, 4 * flusso.size() + 100000 * 2 * sizeof(std::string))
        << usati << " bytes of heap for " << flusso.size();
    if (pezzo == 256) {
      EXPECT_TRUE(righe_ril(testo_ril(r.righe)) == attese);
    }
  }
}

}  // namespace
}  // namespace zor
