// Times the listings (commands 14 and 13) over a jobs folder of 1,000 jobs
// with 3 downloads each, every download with its received data and one
// survey.  Usage: elenco_bench [jobs]
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "app/elenchi.h"
#include "archive/archivio.h"
#include "archive/elenco.h"
#include "formats/rilievo.h"

namespace fs = std::filesystem;
using namespace zor;

namespace {

void scrivi(const fs::path& p, const std::string& dati) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << dati;
}

// 1,000 jobs of 3 downloads; each survey has 5 stations of 20 points.
void prepara(int lavori) {
  // One received text of 100 points is built once and written as the received data of every
  // download.
  std::string ril;
  for (int p = 1; p <= 100; ++p)
    ril += fmt::format("5={}\r\n7=100.0000\r\n8=100.0000\r\n9=10.000\r\n", p);
  for (int j = 0; j < lavori; ++j) {
    const std::string nome = fmt::format("L{:05d}", j);
    for (int v = 1; v <= 3; ++v) {
      const std::string ver = fmt::format("Ver{:04d}", v);
      scrivi(file_scarico(nome, ver, ".RIL"), ril);
      // Each survey holds 5 stations, each followed by 20 points named 100 to 119, so 105 records.
      Rilievo r(nome, "260205", ver, "ElabVer0001");
      for (int s = 0; s < 5; ++s) {
        r.rec.emplace_back('S', std::to_string(s + 1), 0.0, 0.0, 0.0, 1.5);
        for (int p = 0; p < 20; ++p)
          r.rec.emplace_back('.', std::to_string(100 + p), 10.0, 100.0, 5.0);
      }
      const auto b = r.a_byte();
      scrivi(file_rilievo(r), std::string(b.begin(), b.end()));
    }
  }
}

double misura(std::string_view tipo, std::string_view titolo) {
  // The listing reads std::cin and writes std::cout; both are swapped for in-memory streams, the
  // input holding a single newline, so the timing excludes the terminal and any prompt gets one
  // Enter.
  std::istringstream in("\n");
  std::ostringstream out;
  auto* vecchio_in = std::cin.rdbuf(in.rdbuf());
  auto* vecchio_out = std::cout.rdbuf(out.rdbuf());
  const auto t0 = std::chrono::steady_clock::now();
  elenco(tipo, titolo);
  const auto t1 = std::chrono::steady_clock::now();
  // The real buffers are restored before returning, otherwise later output would go into the dead
  // string stream.
  std::cin.rdbuf(vecchio_in);
  std::cout.rdbuf(vecchio_out);
  return std::chrono::duration<double>(t1 - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  // A non-numeric argument makes atoi return 0, giving an empty jobs folder.
  const int lavori = argc > 1 ? std::atoi(argv[1]) : 1000;
  std::string modello =
      (fs::temp_directory_path() / "zor-bench-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in place, which is why it gets the string's own buffer; failure
  // ends with status 1.
  if (!mkdtemp(modello.data()))
    return 1;
  const fs::path cartella = modello;
  const fs::path prima = fs::current_path();
  // Preparation and listings run inside the temporary folder; the old directory is restored before
  // the folder is removed.
  fs::current_path(cartella);
  prepara(lavori);
  std::cout << fmt::format("{} jobs, 3 downloads each\n", lavori);
  std::cout << fmt::format("command 14 (ELENCO RILIEVI): {:.3f} s\n",
                           misura("RIC", "ELENCO RILIEVI"));
  std::cout << fmt::format("command 13 (ELENCO LAVORI RICEVUTI): {:.3f} s\n",
                           misura("RIL", "ELENCO LAVORI RICEVUTI"));
  fs::current_path(prima);
  fs::remove_all(cartella);
  return 0;
}
