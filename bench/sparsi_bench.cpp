// Times the start-up move over a flat jobs folder of many loose jobs: each
// with its survey, received data, two reports and a dated copy.
// Usage: sparsi_bench [jobs]
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <fmt/format.h>

#include "archive/sparsi.h"

namespace fs = std::filesystem;
using namespace zor;

namespace {

// The temporary stream is closed at the end of the statement; write errors are not checked.
void scrivi(const fs::path& p, const std::string& dati) {
  std::ofstream(p, std::ios::binary) << dati;
}

double secondi(std::chrono::steady_clock::time_point da) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - da)
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  // std::atoi returns 0 for text that is not a number, which gives zero jobs.
  const int lavori = argc > 1 ? std::atoi(argv[1]) : 3000;
  std::string modello =
      (fs::temp_directory_path() / "zor-bench-XXXXXX").string();
  // mkdtemp fills in the XXXXXX inside the string's own buffer, so the string must be mutable, and
  // afterwards it names the folder that was created.
  if (!mkdtemp(modello.data()))
    return 1;
  const fs::path cartella = modello;
  const fs::path prima = fs::current_path();
  fs::current_path(cartella);
  fs::create_directory(CARTELLA_COPIE);
  const std::string dati(2000, 'x');
  for (int j = 0; j < lavori; ++j) {
    const std::string nome = fmt::format("L{:05d}", j);
    // Four files for each job plus one dated copy in CARTELLA_COPIE make the five files the report
    // mentions.
    for (const char* fine : {".RIC", ".RIL", "R.PRN", "C.PRN"})
      scrivi(nome + fine, dati);
    scrivi(fs::path(CARTELLA_COPIE) / (nome + "_2024-03-01.RIC"), dati);
  }

  // Grouping and moving are timed separately, and the move works on the groups found by the first
  // step.
  auto t0 = std::chrono::steady_clock::now();
  const Gruppi gruppi = file_sparsi();
  const double raggruppa = secondi(t0);
  t0 = std::chrono::steady_clock::now();
  const auto [archivio, non_spostati] = sposta_lavori(gruppi);
  const double sposta = secondi(t0);

  std::cout << fmt::format("{} loose jobs, 5 files each\n", lavori)
            << fmt::format("grouping: {:.3f} s\n", raggruppa)
            << fmt::format("archive and move: {:.3f} s ({} not moved)\n",
                           sposta, non_spostati.size());
  // The old folder is restored first, so the process is not inside the folder being removed.
  fs::current_path(prima);
  fs::remove_all(cartella);
  return 0;
}
