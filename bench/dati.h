// Seeded data for the benchmarks: an instrument's label stream, the survey
// it converts into, a typology table and folders of jobs.  The same seed
// always gives the same bytes, so figures of different days compare.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "formats/rilievo.h"
#include "formats/tipologie.h"
#include "instrument/conversione.h"

namespace zor::bench {

/// The full-size job: 30,000 observations.  The survey file cannot count
/// many more records, so the scaling runs use 1/16, 1/4 and all of it.
inline constexpr int PUNTI_PIENI = 30000;
/// The full-size jobs folder of the listing.
inline constexpr int LAVORI_PIENI = 1000;
inline constexpr int PER_STAZIONE = 100;
inline constexpr std::uint32_t SEME = 20260131;

/// The received lines of a traverse of \a punti observations: stations
/// S1, S2, ... with 100 observations each.  Every station but the first
/// sights back to the previous one (so only the first asks for its
/// orientation), every station but the last sights forward to the next
/// (so it gets its coordinates), and the rest are detail points 1, 2, ...
/// with a typology code (1 to 20) and a prism height that change every
/// 10 points.
inline std::vector<std::string> righe_flusso(int punti,
                                             std::uint32_t seme = SEME) {
  std::mt19937 gen(seme);
  std::uniform_real_distribution<double> hz(0.0, 400.0);
  std::uniform_real_distribution<double> zen(95.0, 105.0);
  std::uniform_real_distribution<double> dist(5.0, 150.0);
  const int stazioni = (punti + PER_STAZIONE - 1) / PER_STAZIONE;
  std::vector<std::string> r;
  r.reserve(static_cast<std::size_t>(punti) * 5 + 100);
  r.push_back("1=ZOR BENCH");
  const auto osservazione = [&](const std::string& nome, double d) {
    r.push_back("5=" + nome);
    r.push_back(fmt::format("7={:.4f}", hz(gen)));
    r.push_back(fmt::format("8={:.4f}", zen(gen)));
    r.push_back(fmt::format("9={:.3f}", d));
  };
  int fatti = 0;
  int dettaglio = 0;
  for (int s = 1; s <= stazioni && fatti < punti; ++s) {
    r.push_back(fmt::format("2=S{}", s));
    r.push_back(fmt::format("3={:.3f}", 1.45 + 0.01 * (s % 10)));
    for (int k = 0; k < PER_STAZIONE && fatti < punti; ++k, ++fatti) {
      if (k == 0 && s > 1) {
        osservazione(fmt::format("S{}", s - 1), 180.0);
        continue;
      }
      if (k == PER_STAZIONE - 1 && s < stazioni) {
        osservazione(fmt::format("S{}", s + 1), 180.0);
        continue;
      }
      if (dettaglio % 10 == 0) {
        r.push_back(fmt::format("4={}", dettaglio / 10 % 20 + 1));
        r.push_back(fmt::format("6={:.3f}", 1.3 + 0.1 * (dettaglio / 10 % 5)));
      }
      osservazione(std::to_string(++dettaglio), dist(gen));
    }
  }
  return r;
}

/// What the instrument sends for those lines: CR LF after each, then "$".
inline std::string flusso_seriale(const std::vector<std::string>& righe) {
  std::string s;
  for (const auto& r : righe)
    s += r + "\r\n";
  return s + "$\r\n";
}

/// The survey command 3 makes of those lines.
inline Rilievo rilievo(int punti) {
  Rilievo r = converti(righe_flusso(punti), "BENCH").ril;
  r.ver = "Ver0001";
  r.elab = "ElabVer0001";
  return r;
}

/// Typology codes 1 to 20, one with an accented description.
inline Tipologie tipologie() {
  static const char* const DESCR[] = {"FABBRICATO", "MURO DI CINTA", "STRADA",
                                      "ALBERO",     "Città",         "TOMBINO",
                                      "RECINZIONE", "SPIGOLO"};
  Tipologie t;
  for (int c = 1; c <= 20; ++c)
    t.tab[c] = Tipologia{fmt::format("{} {}", DESCR[c % 8], c), c % 2 + 1,
                         c % 3 + 1, c % 7 + 1};
  return t;
}

inline void scrivi(const std::filesystem::path& p, const std::string& dati) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << dati;
}

/// \a lavori jobs L00000, L00001, ... in the jobs folder \a cartella, each
/// with 1 to 3 downloads holding one survey of 20 to 200 observations.
inline void crea_lavori(const std::filesystem::path& cartella, int lavori,
                        std::uint32_t seme = SEME) {
  std::mt19937 gen(seme);
  for (int j = 0; j < lavori; ++j) {
    const std::string nome = fmt::format("L{:05d}", j);
    const int scarichi = static_cast<int>(gen() % 3) + 1;
    for (int v = 1; v <= scarichi; ++v) {
      const int punti = 20 + static_cast<int>(gen() % 181);
      Rilievo r = converti(righe_flusso(punti, static_cast<std::uint32_t>(gen())), nome).ril;
      r.data = "260131";
      const auto b = r.a_byte();
      scrivi(cartella / nome / fmt::format("Ver{:04d}", v) / "ElabVer0001" /
                 (nome + ".RIC"),
             std::string(b.begin(), b.end()));
    }
  }
}

}  // namespace zor::bench
