// Writes the seeded traverse of bench/scarichi.h as three downloads into a
// folder, with a jobs folder to import them into, for tools/bench.sh to
// time the program beside other download software.
// Usage: scarichi DIR [STAZIONI BATTUTE_PER_STAZIONE]   (100 300 if not given)
//   DIR/gsi.gsi        Leica GSI-8
//   DIR/etichette.txt  our label family's job file
//   DIR/nikon.raw      Nikon RAW V2.00
//   DIR/lavori/        ZOR.CFG and TIPO.DAT only
//        scarichi --flusso FILE MB
//   FILE               a label stream of about MB megabytes (the lines of
//                      righe_flusso over and over, then "$"), for the peak
//                      memory of command 17
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "scarichi.h"
#include "archive/tipologie.h"

using namespace zor::bench;

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--flusso") {
    const std::string blocco = flusso_seriale(righe_flusso(100000));
    const std::string corpo = blocco.substr(0, blocco.rfind("$"));
    const auto byte = std::stoull(argv[3]) << 20;
    std::ofstream f(argv[2], std::ios::binary);
    for (std::uintmax_t fatti = 0; fatti < byte; fatti += corpo.size())
      f << corpo;
    f << "$\r\n";
    return f ? 0 : 1;
  }
  if (argc != 2 && argc != 4) {
    std::cerr << "Uso: scarichi DIR [STAZIONI BATTUTE_PER_STAZIONE]\n"
                 "     scarichi --flusso FILE MB\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  const int stazioni = argc == 4 ? std::atoi(argv[2]) : 100;
  const int per_stazione = argc == 4 ? std::atoi(argv[3]) : 300;
  if (stazioni < 1 || per_stazione < 2) {
    std::cerr << "scarichi: almeno 1 stazione e 2 battute per stazione\n";
    return 2;
  }
  const auto ss = traversa(stazioni, per_stazione);
  scrivi(dir / "gsi.gsi", testo_gsi(ss));
  scrivi(dir / "etichette.txt", testo_etichette(ss));
  scrivi(dir / "nikon.raw", testo_nikon(ss));
  scrivi(dir / "lavori" / "ZOR.CFG",
         "porta=/dev/null\nbaud=1200\nmodo=7E1\nrtscts=N\nsilenzio=15\n"
         "dir_kalpendo=.\ndir_pregeo=.\nstampante=\n");
  zor::salva_tipologie(tipologie(), dir / "lavori" / "TIPO.DAT");
  return 0;
}
