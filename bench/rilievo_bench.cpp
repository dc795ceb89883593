// Loading and saving a survey of the largest size the file can count.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "formats/rilievo.h"

#include "archive/archivio.h"

namespace {

using zor::Record;
using zor::Rilievo;

// 32767 is the largest value a signed 16-bit count can hold.
constexpr int RECORD = 32767;

Rilievo grande() {
  Rilievo r("BENCH", "260131", "Ver0001", "ElabVer0001");
  r.rec.reserve(RECORD);
  for (int i = 0; i < RECORD; ++i) {
    // Records 0, 50, 100, ... are stations S0, S1, ...; the rest are points named by their index
    // with codes 1 to 99, and the distance grows by 0.01 m per record.
    if (i % 50 == 0)
      r.rec.emplace_back('S', "S" + std::to_string(i / 50), 0, 0, 0, 1.55);
    else
      r.rec.emplace_back('.', std::to_string(i % 100000), 123.4567 + i * 1e-3,
                         99.8765, 25.431 + i * 1e-2, 1.7, i % 99 + 1,
                         "Spigolo fabbricato");
  }
  return r;
}

// A scratch jobs folder, removed afterwards.
struct Cartella {
  // The starting folder is taken before the constructor body changes it; the destructor goes back
  // there before removing the scratch folder.
  std::filesystem::path prima = std::filesystem::current_path();
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "zor_bench_rilievo";
  Cartella() {
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
  }
  ~Cartella() {
    std::filesystem::current_path(prima);
    std::filesystem::remove_all(dir);
  }
};

void Codifica(benchmark::State& state) {
  const Rilievo r = grande();
  for (auto _ : state)
    benchmark::DoNotOptimize(r.a_byte());
  state.SetItemsProcessed(state.iterations() * RECORD);
}
BENCHMARK(Codifica)->Unit(benchmark::kMillisecond);

void Decodifica(benchmark::State& state) {
  const auto dati = grande().a_byte();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        Rilievo::da_byte(dati, "BENCH", "Ver0001", "ElabVer0001", "B.RIC"));
  state.SetItemsProcessed(state.iterations() * RECORD);
}
BENCHMARK(Decodifica)->Unit(benchmark::kMillisecond);

// Saving includes the flush to disk of the atomic replacement.
void Salva(benchmark::State& state) {
  Cartella c;
  const Rilievo r = grande();
  // Each iteration overwrites the same job in the scratch folder.
  for (auto _ : state)
    salva_rilievo(r);
  state.SetItemsProcessed(state.iterations() * RECORD);
}
BENCHMARK(Salva)->Unit(benchmark::kMillisecond);

void Carica(benchmark::State& state) {
  Cartella c;
  // The job is saved once, before the loop, so every iteration loads the same file.
  zor::salva_rilievo(grande());
  for (auto _ : state)
    benchmark::DoNotOptimize(zor::carica_rilievo("BENCH", "Ver0001", "ElabVer0001"));
  state.SetItemsProcessed(state.iterations() * RECORD);
}
BENCHMARK(Carica)->Unit(benchmark::kMillisecond);

}  // namespace
