// The kernels behind the commands, on the seeded 30,000-point job: the MBF8
// codec, the coordinate computation and each report and export builder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "formats/testo_dos.h"
#include "dati.h"
#include "formats/mbf8.h"
#include "output/celerimensura.h"
#include "output/dxf.h"
#include "output/pqr.h"
#include "output/pregeo.h"
#include "output/stampa_catasto.h"
#include "output/stampa_rilievo.h"
#include "survey/calcolo.h"

namespace {

using namespace zor;
using namespace zor::bench;

/// Takes every default: the first station at the origin, no correction.
class Predefinite : public Dialogo {
 public:
  // Discards every message, so the timed loops write nothing.
  void scrivi(std::string_view) override {}
  double chiedi_num(std::string_view, double def) override { return def; }
};

// The job, built once: its survey, computation and typologies.
struct Lavoro {
  Rilievo ril = rilievo(PUNTI_PIENI);
  Tipologie tip = tipologie();
  Predefinite risposte;
  // calc is declared after ril and risposte, so both are already built when its initializer runs;
  // moving it above either would hand Calcolo an object not yet constructed.
  Calcolo calc{ril, risposte};
};
// The function-local static is built on the first call only, so the survey, typologies and
// computation are made once and shared by every benchmark below; only the first caller pays for
// them, and it does so before its timed loop.
const Lavoro& lavoro() {
  static const Lavoro l;
  return l;
}

// The fixed seed gives the same 4096 values, uniform in [-5000, 5000), on every run, so the encode
// and decode benchmarks always see the same inputs.
std::vector<double> valori() {
  std::mt19937 gen(SEME);
  std::uniform_real_distribution<double> d(-5000.0, 5000.0);
  std::vector<double> v(4096);
  for (double& x : v)
    x = d(gen);
  return v;
}

void Mbf8Codifica(benchmark::State& state) {
  const auto v = valori();
  for (auto _ : state)
    for (double x : v)
      benchmark::DoNotOptimize(float_a_mbf8(x));
  // Items are single values: one iteration counts 4096.
  state.SetItemsProcessed(state.iterations() * static_cast<long>(v.size()));
}
BENCHMARK(Mbf8Codifica);

void Mbf8Decodifica(benchmark::State& state) {
  // The values are encoded once, before the loop, so only decoding is timed.
  std::vector<Mbf8> b;
  for (double x : valori())
    b.push_back(float_a_mbf8(x));
  for (auto _ : state)
    for (const Mbf8& x : b)
      benchmark::DoNotOptimize(mbf8_a_float(x));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(b.size()));
}
BENCHMARK(Mbf8Decodifica);

void CalcoloCoordinate(benchmark::State& state) {
  const Lavoro& l = lavoro();
  Predefinite risposte;
  for (auto _ : state) {
    // The whole computation is rebuilt each iteration; passing stazioni.data() to DoNotOptimize
    // keeps the result from being discarded.
    const Calcolo c(l.ril, risposte);
    benchmark::DoNotOptimize(c.stazioni.data());
  }
  state.SetItemsProcessed(state.iterations() * PUNTI_PIENI);
}
BENCHMARK(CalcoloCoordinate)->Unit(benchmark::kMillisecond);

// The same survey with 30,000 known points, one for every point it
// observes, where they were computed: every station is placed on one, and
// the target is no more than twice CalcoloCoordinate.
void CalcoloConPuntiNoti(benchmark::State& state) {
  const Lavoro& l = lavoro();
  std::vector<PuntoNoto> noti;
  // Only records of type '.' or '>' become known points; a name reached from more than one station
  // appears more than once, so the list is sorted by name and then cut to one entry per name.
  for (const StazioneCalcolata& s : l.calc.stazioni)
    for (const Calcolato& c : s.calcolati)
      if (c.rec->tipo == '.' || c.rec->tipo == '>')
        noti.push_back({c.rec->nome, c.e, c.n, c.q, "", "bench"});
  std::sort(noti.begin(), noti.end(),
            [](const PuntoNoto& a, const PuntoNoto& b) { return a.nome < b.nome; });
  noti.erase(std::unique(noti.begin(), noti.end(),
                         [](const PuntoNoto& a, const PuntoNoto& b) {
                           return a.nome == b.nome;
                         }),
             noti.end());
  Predefinite risposte;
  for (auto _ : state) {
    const Calcolo c(l.ril, risposte, noti);
    benchmark::DoNotOptimize(c.stazioni.data());
  }
  state.SetItemsProcessed(state.iterations() * PUNTI_PIENI);
  // Reports how many known points are left after the duplicate names are removed.
  state.counters["noti"] = static_cast<double>(noti.size());
}
BENCHMARK(CalcoloConPuntiNoti)->Unit(benchmark::kMillisecond);

void RigheRilievo(benchmark::State& state) {
  const Lavoro& l = lavoro();
  for (auto _ : state)
    benchmark::DoNotOptimize(righe_rilievo(l.ril, l.tip, l.calc));
  state.SetItemsProcessed(state.iterations() * PUNTI_PIENI);
}
BENCHMARK(RigheRilievo)->Unit(benchmark::kMillisecond);

void RigheCatasto(benchmark::State& state) {
  const Lavoro& l = lavoro();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        righe_catasto(l.ril.nome, l.ril.data, l.calc.stazioni, l.tip));
  state.SetItemsProcessed(state.iterations() * PUNTI_PIENI);
}
BENCHMARK(RigheCatasto)->Unit(benchmark::kMillisecond);

void RigheCelerimensura(benchmark::State& state) {
  const Lavoro& l = lavoro();
  for (auto _ : state)
    benchmark::DoNotOptimize(righe_celerimensura(l.ril));
  state.SetItemsProcessed(state.iterations() * PUNTI_PIENI);
}
BENCHMARK(RigheCelerimensura)->Unit(benchmark::kMillisecond);

void RighePqr(benchmark::State& state) {
  const Lavoro& l = lavoro();
  for (auto _ : state)
    benchmark::DoNotOptimize(righe_pqr(l.calc.stazioni, l.tip));
  state.SetItemsProcessed(state.iterations() * PUNTI_PIENI);
}
BENCHMARK(RighePqr)->Unit(benchmark::kMillisecond);

// The file's bytes as command 8 makes them, without the list of lines.
void FilePqr(benchmark::State& state) {
  const Lavoro& l = lavoro();
  for (auto _ : state)
    benchmark::DoNotOptimize(file_pqr(l.calc.stazioni, l.tip));
  state.SetItemsProcessed(state.iterations() * PUNTI_PIENI);
}
BENCHMARK(FilePqr)->Unit(benchmark::kMillisecond);

void LetturaPqr(benchmark::State& state) {
  const Lavoro& l = lavoro();
  // The text is built once, outside the loop, so only the parsing is timed.
  const std::string testo = testo_dos(righe_pqr(l.calc.stazioni, l.tip));
  for (auto _ : state)
    benchmark::DoNotOptimize(da_testo_pqr(testo));
  state.SetItemsProcessed(state.iterations() * PUNTI_PIENI);
}
BENCHMARK(LetturaPqr)->Unit(benchmark::kMillisecond);

void TestoDxf(benchmark::State& state) {
  const Lavoro& l = lavoro();
  // The points come from the same round trip a user would make: report lines, then DOS text, then
  // parsed, so the export sees what the reader returns.
  const auto punti = da_testo_pqr(testo_dos(righe_pqr(l.calc.stazioni, l.tip)));
  for (auto _ : state)
    benchmark::DoNotOptimize(testo_dxf(punti, 0.5));
  state.SetItemsProcessed(state.iterations() * PUNTI_PIENI);
}
BENCHMARK(TestoDxf)->Unit(benchmark::kMillisecond);

void RighePregeo(benchmark::State& state) {
  const Lavoro& l = lavoro();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        righe_pregeo(l.ril, l.tip, "", "", true, false, "31012026", "PROT"));
  state.SetItemsProcessed(state.iterations() * PUNTI_PIENI);
}
BENCHMARK(RighePregeo)->Unit(benchmark::kMillisecond);

void TestoDos(benchmark::State& state) {
  const Lavoro& l = lavoro();
  const auto righe = righe_rilievo(l.ril, l.tip, l.calc);
  for (auto _ : state)
    benchmark::DoNotOptimize(testo_dos(righe));
  // Unlike the others, items here are report lines, not observations.
  state.SetItemsProcessed(state.iterations() * static_cast<long>(righe.size()));
}
BENCHMARK(TestoDos)->Unit(benchmark::kMillisecond);

}  // namespace
