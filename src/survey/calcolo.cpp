// Coordinates of the stations and points of a survey.
#include "survey/calcolo.h"

#include <cmath>
#include <unordered_map>
#include <tuple>

#include <fmt/format.h>

namespace zor {

namespace {

/// Reduces an angle in gon into [0, 400) by the truncated remainder, plus
/// 400 when it is negative.  A tiny negative value may round up to 400.
double riduci(double g) {
  const double r = std::fmod(g, 400.0);
  return r < 0.0 ? r + 400.0 : r;
}

struct Punto {
  double e, n, q;
};

}  // namespace

double azimut(double e1, double n1, double e2, double n2) {
  return riduci(std::atan2(e2 - e1, n2 - n1) / GON);
}

Calcolo::Calcolo(const Rilievo& ril, Dialogo& dialogo) {
  // Names are compared exactly, letter case included.  An entry, once made,
  // is never replaced: the first coordinates given to a name hold.
  std::unordered_map<std::string, Punto> noti;
  noti.reserve(ril.rec.size());
  bool primo = true;

  for (const BloccoConst& blocco : ril.stazioni()) {
    // A station without observations takes no part at all, not even in
    // deciding which station is the first.
    if (blocco.osservazioni.empty())
      continue;
    const Record& st = *blocco.stazione;

    StazioneCalcolata sc{&st, 0.0, 0.0, 0.0, 0.0, {}, {}};
    sc.calcolati.reserve(blocco.osservazioni.size());
    const auto nota = noti.find(st.nome);
    if (!primo && nota != noti.end()) {
      std::tie(sc.e, sc.n, sc.q) =
          std::tuple(nota->second.e, nota->second.n, nota->second.q);
      dialogo.scrivi(fmt::format(
          "Stazione {:<5}: coordinate da battuta avanti  E={:.3f} N={:.3f} "
          "Q={:.3f}",
          st.nome, sc.e, sc.n, sc.q));
    } else {
      dialogo.scrivi("");
      dialogo.scrivi(fmt::format("STAZIONE {} {}", st.nome,
                                 primo ? "" : "(non collegata)"));
      sc.e = dialogo.chiedi_num("  Est  ", 0.0);
      sc.n = dialogo.chiedi_num("  Nord ", 0.0);
      sc.q = dialogo.chiedi_num("  Quota", 0.0);
    }
    noti.try_emplace(st.nome, Punto{sc.e, sc.n, sc.q});

    // The first backsight to a known point orients the station; the station
    // itself is known by now, so a backsight bearing its own name counts.
    double corr = 0.0;
    bool orientata = false;
    for (const Record* o : blocco.osservazioni) {
      if (o->tipo != '<')
        continue;
      const auto p = noti.find(o->nome);
      if (p == noti.end())
        continue;
      corr = azimut(sc.e, sc.n, p->second.e, p->second.n) - o->az;
      sc.mira = o->nome;
      orientata = true;
      break;
    }
    if (!orientata) {
      dialogo.scrivi(fmt::format("ORIENTAMENTO stazione {}", st.nome));
      corr = dialogo.chiedi_num("  Angolo di correzione (gon)", 0.0);
    }
    primo = false;

    // The correction is used as obtained, negative or beyond 400 included;
    // only the oriented azimuths and the stored correction are reduced.
    for (const Record* o : blocco.osservazioni) {
      const double d = o->dist_or();
      const double a = riduci(o->az + corr);
      Calcolato c{o,
                  sc.e + d * std::sin(a * GON),
                  sc.n + d * std::cos(a * GON),
                  sc.q + st.h - o->h + o->dist * std::cos(o->zen * GON),
                  a,
                  d};
      sc.calcolati.push_back(c);
      if (o->tipo == '>' || o->tipo == '.')
        noti.try_emplace(o->nome, Punto{c.e, c.n, c.q});
    }
    sc.corr = riduci(corr);
    stazioni.push_back(std::move(sc));
  }
}

}  // namespace zor
