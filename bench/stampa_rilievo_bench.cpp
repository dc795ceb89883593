// Times the computation and the report of a survey of 30,000 observations:
// 300 stations, each with 99 detail points and a forward sight to the next.
#include <chrono>
#include <cstdio>
#include <string>

#include <fmt/format.h>

#include "formats/testo_dos.h"
#include "output/stampa_rilievo.h"

namespace {

/// Takes every default: the first station at the origin, no correction.
class Predefinite : public zor::Dialogo {
 public:
  void scrivi(std::string_view) override {}
  double chiedi_num(std::string_view, double def) override { return def; }
};

}  // namespace

int main() {
  using namespace zor;
  constexpr int STAZIONI = 300;
  constexpr int PUNTI = 99;
  Rilievo ril("BENCH", "260101", "Ver0001", "ElabVer0001");
  for (int s = 0; s < STAZIONI; ++s) {
    ril.rec.emplace_back('S', fmt::format("S{}", s), 0, 0, 0, 1.5, 3, "VERTICE");
    for (int p = 0; p < PUNTI; ++p)
      ril.rec.emplace_back('.', fmt::format("{}", p), p * 4.0, 98.5,
                           10.0 + p, 1.3, p % 20);
    ril.rec.emplace_back('>', fmt::format("S{}", s + 1), 50, 100, 100, 1.5);
  }
  Tipologie tip;
  for (int c = 1; c < 20; ++c)
    tip.tab[c] = {fmt::format("TIPOLOGIA {}", c), 1, 1, 1};

  const auto inizio = std::chrono::steady_clock::now();
  Predefinite risposte;
  const Calcolo calc(ril, risposte);
  const std::vector<std::string> righe = righe_rilievo(ril, tip, calc);
  const std::string file = testo_dos(righe);
  const auto fine = std::chrono::steady_clock::now();

  std::printf("%zu observations, %zu lines, %zu bytes: %.1f ms\n",
              ril.rec.size() - STAZIONI, righe.size(), file.size(),
              std::chrono::duration<double, std::milli>(fine - inizio).count());
  return 0;
}
