// Seeded downloads of one traverse in three formats (Leica GSI-8, our
// label family's job file, Nikon RAW V2.00), for timing the program beside
// other download software on the same observations.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "dati.h"

namespace zor::bench {

struct Battuta {
  std::string nome;
  double hz = 0.0;    // gon, circle oriented on grid north
  double zen = 0.0;   // gon, zenith angle
  double dist = 0.0;  // m, slope distance
  double alt = 0.0;   // m, target height
  int codice = 0;
};

struct Stazione {
  std::string nome;
  double alt = 0.0;  // m, instrument height
  double e = 0.0, n = 0.0, q = 0.0;
  std::vector<Battuta> battute;
};

/// The first station of the traverse, as the answers to command 8 give it.
inline constexpr double EST_1 = 10000.0, NORD_1 = 20000.0, QUOTA_1 = 100.0;

/// A traverse of \a stazioni set-ups S1, S2, ... with \a per_stazione
/// sights each.  Every station but the first sights back to the previous
/// one first, every station but the last sights forward to the next one
/// last, 180 m away, and the rest are detail points 1, 2, ... whose code
/// (1 to 20) and target height change every 10 points.  The circle is
/// oriented on grid north at every set-up, and each station's coordinates
/// are those its previous station's foresight gives, so a program that
/// orients on the backsight finds a correction of zero.
inline std::vector<Stazione> traversa(int stazioni, int per_stazione,
                                      std::uint32_t seme = SEME) {
  std::mt19937 gen(seme);
  std::uniform_real_distribution<double> hz(0.0, 400.0);
  std::uniform_real_distribution<double> zen(95.0, 105.0);
  std::uniform_real_distribution<double> dist(5.0, 150.0);
  const double gon = M_PI / 200.0;
  std::vector<Stazione> r;
  double e = EST_1, n = NORD_1, q = QUOTA_1;
  int dettaglio = 0;
  for (int s = 1; s <= stazioni; ++s) {
    Stazione st{fmt::format("S{}", s), 1.45 + 0.01 * (s % 10), e, n, q, {}};
    for (int k = 0; k < per_stazione; ++k) {
      Battuta b;
      b.zen = zen(gen);
      b.alt = 1.3 + 0.1 * (dettaglio / 10 % 5);
      b.codice = dettaglio / 10 % 20 + 1;
      if (k == 0 && s > 1) {
        const Stazione& prima = r.back();
        const double az = std::atan2(prima.e - e, prima.n - n) / gon;
        // The reverse of the previous station's foresight.
        b = {prima.nome, std::fmod(az + 400.0, 400.0),
             200.0 - prima.battute.back().zen, 180.0, b.alt, b.codice};
      } else if (k == per_stazione - 1 && s < stazioni) {
        b = {fmt::format("S{}", s + 1), hz(gen), b.zen, 180.0, b.alt,
             b.codice};
        const double o = 180.0 * std::sin(b.zen * gon);
        e += o * std::sin(b.hz * gon);
        n += o * std::cos(b.hz * gon);
        q += 180.0 * std::cos(b.zen * gon) + st.alt - b.alt;
      } else {
        b.nome = std::to_string(++dettaglio);
        b.hz = hz(gen);
        b.dist = dist(gen);
      }
      st.battute.push_back(b);
    }
    r.push_back(std::move(st));
  }
  return r;
}

namespace detail {
// A GSI-8 word: index, the four characters after it, the sign and eight
// digits of data, zero-filled, then a blank.
inline std::string parola(int wi, const char* info, long long v) {
  return fmt::format("{:02d}{}{}{:08d} ", wi, info, v < 0 ? '-' : '+',
                     v < 0 ? -v : v);
}
inline long long mm(double m) { return std::llround(m * 1000.0); }

// Gon as degrees in DDD.MMSS text, to the whole second.
inline std::string dms(double gon) {
  const long long s = std::llround(gon * 0.9 * 3600.0);
  return fmt::format("{}.{:02d}{:02d}", s / 3600, s / 60 % 60, s % 60);
}

// Where a sight lands, as the instrument computes it: east, north, height.
struct Punto {
  double e, n, q;
};
inline Punto punto(const Stazione& s, const Battuta& b) {
  const double gon = M_PI / 200.0;
  const double o = b.dist * std::sin(b.zen * gon);
  return {s.e + o * std::sin(b.hz * gon), s.n + o * std::cos(b.hz * gon),
          s.q + b.dist * std::cos(b.zen * gon) + s.alt - b.alt};
}
}  // namespace detail

/// Leica GSI-8, CR LF after each block: a station is a block of its name
/// (11), coordinates (84-86) and instrument height (88); an observation
/// a block of name, Hz and V in gon (unit 2), slope distance and target
/// height in mm (unit 0) and the code in 71.
inline std::string testo_gsi(const std::vector<Stazione>& ss) {
  using detail::mm;
  using detail::parola;
  std::string t;
  int blocco = 0;
  const auto nome = [&](const std::string& n) {
    return fmt::format("11{:04d}+{:0>8} ", ++blocco % 10000, n);
  };
  for (const auto& s : ss) {
    t += nome(s.nome) + parola(84, "..10", mm(s.e)) +
         parola(85, "..10", mm(s.n)) + parola(86, "..10", mm(s.q)) +
         parola(88, "..10", mm(s.alt)) + "\r\n";
    for (const auto& b : s.battute)
      t += nome(b.nome) + parola(21, ".102", std::llround(b.hz * 1e5)) +
           parola(22, ".102", std::llround(b.zen * 1e5)) +
           parola(31, "..00", mm(b.dist)) + parola(87, "..10", mm(b.alt)) +
           parola(71, "....", b.codice) + "\r\n";
  }
  return t;
}

/// Our label family as a job file on the instrument's card, LF after each
/// line and no "$": the units word (23: metres, gon) after each station
/// name and its instrument height, then for each point a free text line
/// (0), its name (5), code (4), target height (6), Hz, zenith angle and
/// slope distance (7, 8, 9) and the north, east and height the instrument
/// computed for it (37, 38, 39).  Software that reads only the computed
/// coordinates of such files finds them all.
inline std::string testo_etichette(const std::vector<Stazione>& ss) {
  std::string t = "1=ZOR BENCH\n";
  for (const auto& s : ss) {
    t += fmt::format("2={}\n3={:.3f}\n23=0011\n", s.nome, s.alt);
    for (const auto& b : s.battute) {
      const detail::Punto p = detail::punto(s, b);
      t += fmt::format(
          "0=Pt\n5={}\n4={}\n6={:.3f}\n7={:.4f}\n8={:.4f}\n9={:.3f}\n"
          "37={:.3f}\n38={:.3f}\n39={:.3f}\n",
          b.nome, b.codice, b.alt, b.hz, b.zen, b.dist, p.n, p.e, p.q);
    }
  }
  return t;
}

/// Nikon RAW V2.00 in degrees (DDD.MMSS) and metres, CR LF after each
/// record: the units in comments, a station (ST) with its backsight,
/// azimuth and circle reading on it, and an SS record for every sight.
inline std::string testo_nikon(const std::vector<Stazione>& ss) {
  using detail::dms;
  std::string t =
      "CO,Nikon RAW data format V2.00\r\nCO,ZOR BENCH\r\n"
      "CO,Dist Units: Metres\r\nCO,Angle Units: DDDMMSS\r\n"
      "CO,Zero VA: Zenith\r\nCO,Coord Order: NEZ\r\n";
  int secondi = 8 * 3600;
  for (std::size_t i = 0; i < ss.size(); ++i) {
    const auto& s = ss[i];
    if (i == 0)
      t += fmt::format("ST,{},,,,{:.3f},,\r\n", s.nome, s.alt);
    else
      t += fmt::format("ST,{},,{},,{:.3f},{},{}\r\n", s.nome,
                       ss[i - 1].nome, s.alt, dms(s.battute[0].hz),
                       dms(s.battute[0].hz));
    for (const auto& b : s.battute) {
      ++secondi;
      t += fmt::format("SS,{},{:.3f},{:.3f},{},{},{:02d}:{:02d}:{:02d},{}\r\n",
                       b.nome, b.alt, b.dist, dms(b.hz), dms(b.zen),
                       secondi / 3600 % 24, secondi / 60 % 60, secondi % 60,
                       b.codice);
    }
  }
  return t;
}

}  // namespace zor::bench
