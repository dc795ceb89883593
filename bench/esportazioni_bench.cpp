// Writes the PQR file and the DXF drawing of a survey of 30,000 points
// (300 stations of 100 points each) into a temporary folder and prints how
// long each step took.  Usage: esportazioni_bench [points]
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/esportazioni.h"
#include "formats/tipologie.h"
#include "output/dxf.h"
#include "output/pqr.h"
#include "platform/file.h"
#include "survey/calcolo.h"

namespace {

using Orologio = std::chrono::steady_clock;

// Milliseconds elapsed from da to now.
double ms(Orologio::time_point da) {
  return std::chrono::duration<double, std::milli>(Orologio::now() - da).count();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zor;
  namespace fs = std::filesystem;
  // A non-numeric argument gives 0 points, so no records and empty files.
  const long punti = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 30000;
  constexpr long PER_STAZIONE = 100;

  Tipologie tip;
  const char* descrizioni[] = {"FABBRICATO", "MURO DI CINTA", "STRADA",
                               "ALBERO", "Città", "TOMBINO"};
  for (int c = 1; c <= 6; ++c)
    tip.tab[c] = Tipologia{descrizioni[c - 1], c % 3, 10, c};

  // Records first, so that the pointers into them stay valid.
  std::vector<Record> rec;
  // Points plus one station per 100 plus one: 30,000 gives 30,301, more than the 30,300 records
  // pushed, so the vector never reallocates.
  rec.reserve(static_cast<std::size_t>(punti + punti / PER_STAZIONE + 1));
  for (long i = 0; i < punti; ++i) {
    // Point 0 always opens a station, so stazioni.back() below is never taken on an empty vector.
    if (i % PER_STAZIONE == 0)
      rec.emplace_back('S', fmt::format("S{}", i / PER_STAZIONE), 0, 0, 0, 1.5,
                       0, "VERTICE");
    // Names wrap at 99,999, so large runs repeat names.
    rec.emplace_back('.', fmt::format("{}", i % 99999),
                     3.7 * static_cast<double>(i), 99.5, 25.0, 1.5,
                     static_cast<int>(i % 7), i % 2 ? "SPIGOLO" : "");
  }
  std::vector<StazioneCalcolata> stazioni;
  for (const Record& r : rec) {
    // k is the number of stations so far, placing station k at E 1000 + k, N 2000 − k.
    const double k = static_cast<double>(stazioni.size());
    if (r.stazione()) {
      stazioni.push_back(
          StazioneCalcolata{&r, 1000 + k, 2000 - k, 100, 0, "", {}});
      continue;
    }
    const double a = r.az * GON;
    // Each point lies 25 from its station along its azimuth, sine giving the east offset and
    // cosine the north.
    stazioni.back().calcolati.push_back(Calcolato{
        &r, stazioni.back().e + 25 * std::sin(a),
        stazioni.back().n + 25 * std::cos(a), 100.123, std::fmod(r.az, 400), 25});
  }

  const fs::path cartella =
      fs::temp_directory_path() /
      fmt::format("zor-bench-{}", Orologio::now().time_since_epoch().count());
  fs::create_directories(cartella);
  const fs::path pqr = cartella / "BENCH.PQR";

  auto t = Orologio::now();
  const FilePqr file = file_pqr(stazioni, tip);
  piattaforma::scrivi_atomico(pqr, file.byte, piattaforma::Durata::CACHE);
  std::cout << fmt::format("PQR: {} punti in {:.1f} ms\n", file.punti, ms(t));

  t = Orologio::now();
  // The drawing is made from the PQR file just written and lands beside it as BENCH.DXF, whose
  // size is printed.
  crea_dxf(pqr, 0.5);
  std::cout << fmt::format("DXF: {} byte in {:.1f} ms\n",
                           fs::file_size(cartella / "BENCH.DXF"), ms(t));
  fs::remove_all(cartella);
  return 0;
}
