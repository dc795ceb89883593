// Converting a received stream of 30,000 points, and the receive loop
// taking in the same stream as raw bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "instrument/conversione.h"
#include "instrument/ricezione.h"

namespace {

constexpr int PUNTI = 30000;

// A stream as the instrument sends it: a station every 100 points, each
// point with code, prism height, Hz, V and slope distance.
std::string flusso() {
  std::string s;
  for (int i = 0; i < PUNTI; ++i) {
    if (i % 100 == 0)
      s += fmt::format("2=S{}\r\n3=1.550\r\n", i / 100);
    s += fmt::format("4={}\r\n5={}\r\n6=1.700\r\n7={:.4f}\r\n8=99.8765\r\n"
                     "9={:.3f}\r\n",
                     i % 99 + 1, i % 100000, (i * 0.37) - 400 * int(i * 0.37 / 400),
                     25.431 + i * 1e-3);
  }
  return s + "$\r\n";
}

void BM_Converti(benchmark::State& state) {
  const std::vector<std::string> righe = zor::righe_ril(flusso());
  for (auto _ : state) {
    zor::Conversione c = zor::converti(righe, "BENCH");
    benchmark::DoNotOptimize(c.ril.rec.data());
  }
  state.SetItemsProcessed(state.iterations() * PUNTI);
}
BENCHMARK(BM_Converti)->Unit(benchmark::kMillisecond);

void BM_Ricevi(benchmark::State& state) {
  const std::string s = flusso();
  for (auto _ : state) {
    std::size_t pos = 0;
    const zor::Canale canale{
        [&](std::span<std::uint8_t> buf) {
          const std::size_t n = std::min(buf.size(), s.size() - pos);
          std::copy_n(s.begin() + static_cast<std::ptrdiff_t>(pos), n,
                      buf.begin());
          pos += n;
          return n;
        },
        [] { return false; },
        [] { return std::chrono::steady_clock::time_point{}; },
        [](const std::string&) {},
    };
    zor::Ricevuto r = zor::ricevi(canale, 15.0);
    benchmark::DoNotOptimize(r.righe.data());
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(s.size()));
}
BENCHMARK(BM_Ricevi)->Unit(benchmark::kMillisecond);

}  // namespace
