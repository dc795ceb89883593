// Coordinates of the stations and points of a survey.
#include "survey/calcolo.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>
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
  const PuntoNoto* noto = nullptr;  // the known point it is, if any
};

// Points known by name, the first coordinates given to a name held: open
// addressing over a table of indices sized once for every name the survey
// can give, so that no name is copied and no node allocated.  The names
// point into the survey and into the known points given.
class Noti {
 public:
  explicit Noti(std::size_t nomi)
      : maschera_(std::bit_ceil(2 * nomi + 2) - 1),
        posti_(maschera_ + 1, VUOTO) {
    punti_.reserve(nomi);
  }

  Punto* trova(std::string_view nome) {
    for (std::size_t i = std::hash<std::string_view>{}(nome) & maschera_;;
         i = (i + 1) & maschera_) {
      if (posti_[i] == VUOTO)
        return nullptr;
      if (punti_[posti_[i]].first == nome)
        return &punti_[posti_[i]].second;
    }
  }

  /// The point of \a nome, and true when \a p was put in as new rather
  /// than found there.
  std::pair<Punto*, bool> metti(std::string_view nome, Punto p) {
    std::size_t i = std::hash<std::string_view>{}(nome) & maschera_;
    for (; posti_[i] != VUOTO; i = (i + 1) & maschera_)
      if (punti_[posti_[i]].first == nome)
        return {&punti_[posti_[i]].second, false};
    posti_[i] = static_cast<std::uint32_t>(punti_.size());
    punti_.emplace_back(nome, p);
    return {&punti_.back().second, true};
  }

 private:
  static constexpr std::uint32_t VUOTO = UINT32_MAX;
  std::size_t maschera_;
  std::vector<std::uint32_t> posti_;
  std::vector<std::pair<std::string_view, Punto>> punti_;
};

}  // namespace

double azimut(double e1, double n1, double e2, double n2) {
  return riduci(std::atan2(e2 - e1, n2 - n1) / GON);
}

Calcolo::Calcolo(const Rilievo& ril, Dialogo& dialogo,
                 const std::vector<PuntoNoto>& dati,
                 const std::vector<OrientamentoNoto>& orientamenti) {
  // Names are compared exactly, letter case included.  An entry, once made,
  // is never replaced: the first coordinates given to a name hold, and the
  // known points are given first of all.
  Noti noti(ril.rec.size() + dati.size());
  for (const PuntoNoto& p : dati)
    noti.metti(p.nome, Punto{p.e, p.n, p.q, &p});
  std::map<std::pair<std::string_view, int>, const OrientamentoNoto*>
      registrati;
  for (const OrientamentoNoto& o : orientamenti)
    registrati.try_emplace({o.stazione, o.volta}, &o);
  // Set-ups of each station name so far, those without observations too.
  std::unordered_map<std::string_view, int> volte;
  bool primo = true;

  const std::vector<BloccoConst> blocchi = ril.stazioni();
  stazioni.reserve(blocchi.size());
  for (const BloccoConst& blocco : blocchi) {
    const int volta =
        registrati.empty() ? 0 : ++volte[blocco.stazione->nome];
    // A station without observations takes no part at all, not even in
    // deciding which station is the first.
    if (blocco.osservazioni.empty())
      continue;
    const Record& st = *blocco.stazione;

    StazioneCalcolata sc{&st, 0.0, 0.0, 0.0, 0.0, {}, {}};
    sc.calcolati.reserve(blocco.osservazioni.size());
    Punto* nota = noti.trova(st.nome);
    if (nota && nota->noto) {
      const PuntoNoto& p = *nota->noto;
      sc.e = p.e;
      sc.n = p.n;
      sc.q = nota->q;
      if (std::isnan(sc.q)) {
        dialogo.scrivi(fmt::format(
            "Stazione {:<5}: coordinate da punto noto  E={:.3f} N={:.3f} "
            "({})",
            st.nome, sc.e, sc.n, p.origine));
        sc.q = dialogo.chiedi_num("  Quota", 0.0);
        nota->q = sc.q;
      } else {
        dialogo.scrivi(fmt::format(
            "Stazione {:<5}: coordinate da punto noto  E={:.3f} N={:.3f} "
            "Q={:.3f} ({})",
            st.nome, sc.e, sc.n, sc.q, p.origine));
      }
    } else if (!primo && nota) {
      std::tie(sc.e, sc.n, sc.q) = std::tuple(nota->e, nota->n, nota->q);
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
    noti.metti(st.nome, Punto{sc.e, sc.n, sc.q, nullptr});

    // The first backsight to a known point orients the station; the station
    // itself is known by now, so a backsight bearing its own name counts.
    double corr = 0.0;
    bool orientata = false;
    for (const Record* o : blocco.osservazioni) {
      if (o->tipo != '<')
        continue;
      const Punto* p = noti.trova(o->nome);
      if (!p)
        continue;
      corr = azimut(sc.e, sc.n, p->e, p->n) - o->az;
      sc.mira = o->nome;
      orientata = true;
      if (p->noto)
        dialogo.scrivi(fmt::format(
            "Stazione {:<5}: orientamento su punto noto {} ({})", st.nome,
            o->nome, p->noto->origine));
      break;
    }
    if (const auto r = orientata || registrati.empty()
                           ? registrati.end()
                           : registrati.find({st.nome, volta});
        r != registrati.end()) {
      corr = r->second->correzione;
      orientata = true;
      dialogo.scrivi(fmt::format(
          "Stazione {:<5}: orientamento registrato  correzione={:.4f} ({})",
          st.nome, corr, r->second->origine));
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
      if (o->tipo == '>' || o->tipo == '.') {
        const auto [p, nuovo] = noti.metti(o->nome, Punto{c.e, c.n, c.q, nullptr});
        // A known point without a height takes the first one computed.
        if (!nuovo && std::isnan(p->q))
          p->q = c.q;
      }
    }
    sc.corr = riduci(corr);
    stazioni.push_back(std::move(sc));
  }
}

}  // namespace zor
