// Checks of a computed survey: traverse closure and repeated points.
#include "survey/verifica.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace zor {

namespace {

/// An angle in gon reduced into (-200, 200].
double simmetrico(double g) {
  double r = std::fmod(g, 400.0);
  if (r > 200.0)
    r -= 400.0;
  else if (r <= -200.0)
    r += 400.0;
  return r;
}

/// Where the coordinates of a name came from: the station that computed
/// them and the length of its sight, or the station itself (no leg).
struct Origine {
  std::size_t stazione;
  bool sua;     // the name is that station's own
  double lato;  // horizontal length of the sight, >= 0; 0 when sua
  double e, n, q;
};

/// The link of a station to the one its coordinates came from.
struct Nodo {
  std::size_t padre = 0;
  bool radice = true;  // coordinates typed: the traverse starts here
  bool lato = false;   // a real leg (not a station set up again)
  double lunghezza = 0.0;
};

}  // namespace

double Chiusura::lineare() const { return std::hypot(e, n); }

double Chiusura::precisione() const {
  const double f = lineare();
  return f == 0.0 ? std::numeric_limits<double>::infinity() : lunghezza / f;
}

double Ripetuto::scarto() const { return std::max({e, n, q}); }

bool Ripetuto::oltre(double tolleranza) const {
  return scarto() > tolleranza + 5e-7;
}

std::vector<Chiusura> chiusure(const std::vector<StazioneCalcolata>& stazioni) {
  // The names the computation knew, in the order it learnt them: the first
  // coordinates of a name hold, as in the computation itself.  Keyed by the
  // records' own names, which outlive this function.
  std::unordered_map<std::string_view, Origine> noti;
  std::size_t osservazioni = 0;
  for (const StazioneCalcolata& s : stazioni)
    osservazioni += s.calcolati.size() + 1;
  noti.reserve(osservazioni);
  std::vector<Nodo> nodi(stazioni.size());

  // Legs and length along the traverse from a station up to each station
  // it descends from (its coordinates came from that one's sights), the
  // station itself included at no leg.
  struct Salita {
    int lati = 0;
    double lunghezza = 0.0;
  };
  const auto antenati = [&](std::size_t k) {
    std::unordered_map<std::size_t, Salita> a;
    Salita s;
    for (;;) {
      a.emplace(k, s);
      if (nodi[k].radice)
        break;
      s.lati += nodi[k].lato ? 1 : 0;
      s.lunghezza += nodi[k].lunghezza;
      k = nodi[k].padre;
    }
    return a;
  };

  std::vector<Chiusura> out;
  for (std::size_t k = 0; k < stazioni.size(); ++k) {
    const StazioneCalcolata& s = stazioni[k];
    const std::string& nome = s.stazione->nome;
    if (k > 0) {
      // The first station always has typed coordinates; a later one takes
      // them from the name when it is known.
      if (const auto o = noti.find(nome); o != noti.end())
        nodi[k] = Nodo{o->second.stazione, false, !o->second.sua,
                       o->second.lato};
    }
    noti.try_emplace(nome, Origine{k, true, 0.0, s.e, s.n, s.q});

    std::set<std::string_view> fatte;
    for (const Calcolato& c : s.calcolati) {
      const Record& r = *c.rec;
      if ((r.tipo == '<' || r.tipo == '>') && r.nome != nome &&
          r.nome != s.mira && !fatte.contains(r.nome)) {
        if (const auto o = noti.find(r.nome); o != noti.end()) {
          const Origine& p = o->second;
          const auto da_qui = antenati(k);
          Salita la;  // from the known name's station up to the meeting
          la.lati = p.sua ? 0 : 1;
          la.lunghezza = p.lato;
          Salita qui;
          for (std::size_t j = p.stazione;;) {
            if (const auto m = da_qui.find(j); m != da_qui.end()) {
              qui = m->second;
              break;
            }
            if (nodi[j].radice) {
              // Two traverses from typed stations: the whole of both.
              std::size_t fine = k;
              while (!nodi[fine].radice)
                fine = nodi[fine].padre;
              qui = da_qui.at(fine);
              break;
            }
            la.lati += nodi[j].lato ? 1 : 0;
            la.lunghezza += nodi[j].lunghezza;
            j = nodi[j].padre;
          }
          if (la.lati + qui.lati >= 2) {
            fatte.insert(r.nome);
            // In the second face the point lies opposite the oriented
            // direction, at a negative horizontal distance.
            const double direzione =
                c.dist_or < 0.0 ? c.az_or + 200.0 : c.az_or;
            out.push_back(Chiusura{
                .stazione = nome,
                .nota = r.nome,
                .angolare = simmetrico(direzione - azimut(s.e, s.n, p.e, p.n)),
                .e = c.e - p.e,
                .n = c.n - p.n,
                .q = c.q - p.q,
                .lati = la.lati + qui.lati + 1,
                .lunghezza =
                    la.lunghezza + qui.lunghezza + std::fabs(c.dist_or)});
          }
        }
      }
      // A sight in the second face (zenith beyond 200 gon) has a negative
      // horizontal distance; its leg is as long as in the first face.
      if (r.tipo == '>' || r.tipo == '.')
        noti.try_emplace(r.nome, Origine{k, false, std::fabs(c.dist_or), c.e,
                                         c.n, c.q});
    }
  }
  return out;
}

std::vector<Ripetuto> ripetuti(const std::vector<StazioneCalcolata>& stazioni) {
  const auto conta = [](const Calcolato& c) {
    return (c.rec->tipo == '.' || c.rec->tipo == '>' || c.rec->tipo == '<') &&
           c.rec->dist != 0.0;
  };
  // First how often each name is observed, keyed by the records' own
  // names: most names of a large survey are observed once and cost no
  // more than a count.
  std::unordered_map<std::string_view, int> volte;
  std::size_t osservazioni = 0;
  for (const StazioneCalcolata& s : stazioni)
    osservazioni += s.calcolati.size();
  volte.reserve(osservazioni);
  for (const StazioneCalcolata& s : stazioni)
    for (const Calcolato& c : s.calcolati)
      if (conta(c))
        ++volte[c.rec->nome];

  struct Estremi {
    Ripetuto r;
    double e0, e1, n0, n1, q0, q1;
  };
  std::vector<Estremi> visti;
  std::unordered_map<std::string_view, std::size_t> indice;
  for (const StazioneCalcolata& s : stazioni)
    for (const Calcolato& c : s.calcolati) {
      if (!conta(c) || volte[c.rec->nome] < 2)
        continue;
      const auto [it, nuovo] = indice.try_emplace(c.rec->nome, visti.size());
      if (nuovo)
        visti.push_back(Estremi{Ripetuto{c.rec->nome, 0, 0, 0, 0, {}},
                                c.e, c.e, c.n, c.n, c.q, c.q});
      Estremi& x = visti[it->second];
      ++x.r.volte;
      x.e0 = std::min(x.e0, c.e);
      x.e1 = std::max(x.e1, c.e);
      x.n0 = std::min(x.n0, c.n);
      x.n1 = std::max(x.n1, c.n);
      x.q0 = std::min(x.q0, c.q);
      x.q1 = std::max(x.q1, c.q);
      auto& st = x.r.stazioni;
      if (std::find(st.begin(), st.end(), s.stazione->nome) == st.end())
        st.push_back(s.stazione->nome);
    }
  std::vector<Ripetuto> out;
  out.reserve(visti.size());
  for (Estremi& x : visti) {
    x.r.e = x.e1 - x.e0;
    x.r.n = x.n1 - x.n0;
    x.r.q = x.q1 - x.q0;
    out.push_back(std::move(x.r));
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Ripetuto& a, const Ripetuto& b) {
                     if (a.scarto() != b.scarto())
                       return a.scarto() > b.scarto();
                     return a.nome < b.nome;
                   });
  return out;
}

namespace {

double piu_grande(double e, double n, double q) {
  const double m = std::max(std::fabs(e), std::fabs(n));
  return std::isnan(q) ? m : std::max(m, std::fabs(q));
}

// Beyond the tolerance as Ripetuto::oltre has it: rounding noise on a
// difference equal to the tolerance leaves it within.
bool oltre_tolleranza(double scarto, double tolleranza) {
  return scarto > tolleranza + 5e-7;
}

}  // namespace

double Confronto::scarto() const { return piu_grande(e, n, q); }

bool Confronto::oltre(double tolleranza) const {
  return oltre_tolleranza(scarto(), tolleranza);
}

std::vector<Confronto> confronti(const std::vector<StazioneCalcolata>& stazioni,
                                 const std::vector<PuntoNoto>& noti,
                                 const std::vector<PuntoNoto>& strumento) {
  std::vector<Confronto> out;
  if (noti.empty() && strumento.empty())
    return out;
  std::unordered_map<std::string_view, const PuntoNoto*> dati;
  for (const PuntoNoto& p : noti)
    dati.try_emplace(p.nome, &p);
  // The instrument's coordinates of a point from a station: the first.
  std::map<std::pair<std::string_view, std::string_view>, const PuntoNoto*>
      calcolati;
  for (const PuntoNoto& p : strumento)
    calcolati.try_emplace({p.codice, p.nome}, &p);
  std::unordered_set<std::string_view> stazioni_nomi;
  for (const StazioneCalcolata& s : stazioni)
    stazioni_nomi.insert(s.stazione->nome);
  const auto confronta = [&](const StazioneCalcolata& s, const Calcolato& c,
                             const PuntoNoto& p, bool da_strumento) {
    Confronto x;
    x.nome = c.rec->nome;
    x.stazione = s.stazione->nome;
    x.strumento = da_strumento;
    x.e_stazione = stazioni_nomi.count(c.rec->nome) > 0;
    x.origine = p.origine;
    x.e = c.e - p.e;
    x.n = c.n - p.n;
    x.q = std::isnan(p.q) ? p.q : c.q - p.q;
    out.push_back(std::move(x));
  };
  for (const StazioneCalcolata& s : stazioni)
    for (const Calcolato& c : s.calcolati) {
      if (c.rec->tipo == '*' || c.rec->dist == 0.0)
        continue;
      if (const auto d = dati.find(c.rec->nome); d != dati.end())
        confronta(s, c, *d->second, false);
      if (const auto k = calcolati.find({s.stazione->nome, c.rec->nome});
          k != calcolati.end())
        confronta(s, c, *k->second, true);
    }
  return out;
}

std::vector<Discordanza> discordanze(const std::vector<PuntoNoto>& capisaldi,
                                     const std::vector<PuntoNoto>& scarico,
                                     double tolleranza) {
  std::vector<Discordanza> out;
  if (capisaldi.empty() || scarico.empty())
    return out;
  std::unordered_map<std::string_view, const PuntoNoto*> dello_scarico;
  for (const PuntoNoto& p : scarico)
    dello_scarico.try_emplace(p.nome, &p);
  for (const PuntoNoto& c : capisaldi) {
    const auto s = dello_scarico.find(c.nome);
    if (s == dello_scarico.end())
      continue;
    const PuntoNoto& d = *s->second;
    Discordanza x{c, d, d.e - c.e, d.n - c.n,
                  std::isnan(c.q) || std::isnan(d.q) ? std::nan("") : d.q - c.q};
    if (oltre_tolleranza(piu_grande(x.e, x.n, x.q), tolleranza))
      out.push_back(std::move(x));
  }
  return out;
}

}  // namespace zor
