// Generated downloads of every format whose sights are lines of their own:
// set-ups one after another, sights with reused names, both faces, sights
// without a distance and sights with a value that is no number.  Whatever
// the mix, every sight is stored, averaged into the face I reading of its
// target, or counted as discarded and listed with a reason.
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "instrument/formati.h"
#include "support/letture.h"

namespace zor {
namespace {

// One sight as the generator drew it; hz and v in gon.
struct Battuta {
  std::string nome;
  double hz, v, sd, th;
  bool guasta;  // one of its values is no number
};

// How a format writes its opening lines, a set-up and a sight, in gon and
// metres (declared wherever the format declares units).
struct Scrittore {
  const char* formato;
  std::string testata;
  std::function<std::string(const std::string&, double)> stazione;
  std::function<std::string(const std::string&, const Battuta&)> battuta;
};

std::string c16(std::string_view t) { return test::campo_fisso(t, 16); }

// A value, or a word that is no number where the sight is spoilt.
std::string numero(double x, bool guasto, int decimali = 4) {
  return guasto ? std::string("abc") : fmt::format("{:.{}f}", x, decimali);
}

const Scrittore SCRITTORI[] = {
    // The card's job file; the plain stream of labels 1 to 9 keeps its own
    // summary, which counts lines.
    {"etichette", "0=LAVORO\r\n",
     [](const std::string& s, double ih) {
       return fmt::format("2={}\r\n3={:.3f}\r\n", s, ih);
     },
     [](const std::string&, const Battuta& b) {
       return fmt::format("5={}\r\n6={:.3f}\r\n7={}\r\n8={:.4f}\r\n9={:.3f}\r\n",
                          b.nome, b.th, numero(b.hz, b.guasta), b.v, b.sd);
     }},
    {"Sokkia SDR",
     "00NM" + c16("SDR33 V04-04.02") + "16-DEC-26 10:32     21111\r\n",
     [](const std::string& s, double ih) {
       return "02NM" + c16(s) + c16("") + c16("") + c16("") +
              c16(fmt::format("{:.3f}", ih)) + "\r\n";
     },
     [](const std::string& s, const Battuta& b) {
       return fmt::format("03NM{}\r\n", c16(fmt::format("{:.3f}", b.th))) +
              "09F1" + c16(s) + c16(b.nome) +
              c16(fmt::format("{:.3f}", b.sd)) +
              c16(fmt::format("{:.4f}", b.v)) +
              c16(numero(b.hz, b.guasta)) + "\r\n";
     }},
    {"Nikon RAW",
     "CO,Nikon RAW data format V2.00\r\nCO,Dist Units: Metres\r\n"
     "CO,Angle Units: Gons\r\n",
     [](const std::string& s, double ih) {
       return fmt::format("ST,{},,,,{:.3f},,\r\n", s, ih);
     },
     [](const std::string&, const Battuta& b) {
       return fmt::format("SS,{},{:.3f},{:.3f},{},{:.4f},10:00:00\r\n", b.nome,
                          b.th, b.sd, numero(b.hz, b.guasta), b.v);
     }},
    {"Carlson RW5", "MO,AD0,UN1,AU1\r\n",
     [](const std::string& s, double ih) {
       return fmt::format("OC,OP{}\r\nLS,HI{:.3f}\r\n", s, ih);
     },
     [](const std::string& s, const Battuta& b) {
       return fmt::format("LS,HR{:.3f}\r\nSS,OP{},FP{},AR{},ZE{:.4f},SD{:.3f}\r\n",
                          b.th, s, b.nome, numero(b.hz, b.guasta), b.v, b.sd);
     }},
    {"Topcon GTS-7", "UNITS M,G\r\n",
     [](const std::string& s, double ih) {
       return fmt::format("STN {},{:.3f}\r\n", s, ih);
     },
     [](const std::string&, const Battuta& b) {
       return fmt::format("SS {},{:.3f}\r\nSD {},{:.4f},{:.3f}\r\n", b.nome,
                          b.th, numero(b.hz, b.guasta), b.v, b.sd);
     }},
};

// A sight takes one line in most formats and several in the label family:
// the lines of each, counted from 1.
struct Generato {
  std::string testo;
  std::vector<std::pair<int, int>> battute;
};

int righe_di(const std::string& testo) {
  return static_cast<int>(std::count(testo.begin(), testo.end(), '\n'));
}

Generato genera(const Scrittore& w, std::mt19937& caso) {
  const auto tra = [&](int a, int b) {
    return a + static_cast<int>(caso() % static_cast<unsigned>(b - a + 1));
  };
  Generato g;
  g.testo = w.testata;
  const int stazioni = tra(1, 4);
  for (int s = 1; s <= stazioni; ++s) {
    // A station may be set up twice in a row.
    const std::string stazione = fmt::format("ST{}", tra(1, 2));
    g.testo += w.stazione(stazione, 1.5 + 0.01 * tra(0, 20));
    Battuta prima{"P1", 0, 100, 10, 1.6, false};
    for (int k = tra(0, 8); k > 0; --k) {
      Battuta b{fmt::format("P{}", tra(1, 3)), tra(0, 399999) / 1000.0,
                tra(80000, 120000) / 1000.0, tra(1000, 99999) / 1000.0,
                1.6, tra(0, 7) == 0};
      switch (tra(0, 4)) {
        case 0:  // the face II of the sight before, or of a far target
          b.nome = prima.nome;
          b.hz = std::fmod(prima.hz + 200.0 + (tra(0, 1) ? 0.0 : 30.0), 400.0);
          b.v = 400.0 - prima.v;
          b.sd = prima.sd + tra(-20, 20) / 1000.0;
          break;
        case 1:  // angles only
          b.sd = 0.0;
          break;
        default:
          break;
      }
      prima = b;
      const int da = righe_di(g.testo) + 1;
      g.testo += w.battuta(stazione, b);
      g.battute.emplace_back(da, righe_di(g.testo));
    }
  }
  return g;
}

// The number after \a titolo among \a note, 0 when it is not there.
int conteggio(const std::vector<std::string>& note, std::string_view titolo) {
  for (const std::string& n : note)
    if (n.starts_with(titolo))
      return std::stoi(n.substr(n.find(':') + 1));
  return 0;
}

const Formato& formato(std::string_view nome) {
  for (const Formato& f : FORMATI)
    if (f.nome == nome)
      return f;
  throw std::logic_error("formato sconosciuto");
}

TEST(Battute, OgniBattutaTenutaOScartataInOgniFormato) {
  for (const Scrittore& w : SCRITTORI) {
    SCOPED_TRACE(w.formato);
    const Formato& f = formato(w.formato);
    std::mt19937 caso(27);
    for (int i = 0; i < 300; ++i) {
      Generato g = genera(w, caso);
      SCOPED_TRACE(g.testo);
      ASSERT_EQ(riconosci(g.testo), &f);
      const Conversione r = f.leggi(g.testo, "LAV", {});
      const auto osservazioni = std::count_if(
          r.ril.rec.begin(), r.ril.rec.end(),
          [](const Record& x) { return !x.stazione(); });
      const int mediate = conteggio(r.note, "- FACCE I E II MEDIATE");
      const std::set<int> righe_elencate = test::righe_scartate_elencate(r);
      // A sight not kept has a line of its among the discarded ones.
      const auto scartate = std::count_if(
          g.battute.begin(), g.battute.end(), [&](const auto& b) {
            const auto i = righe_elencate.lower_bound(b.first);
            return i != righe_elencate.end() && *i <= b.second;
          });
      EXPECT_EQ(osservazioni + mediate + scartate,
                static_cast<long>(g.battute.size()));
    }
  }
}

}  // namespace
}  // namespace zor
