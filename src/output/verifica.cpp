// The report and the drawing of command 18.
#include "output/verifica.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "base/formato.h"

namespace zor {

namespace {

/// Closures finer than this are shown as better than it.
constexpr double PRECISIONE_MASSIMA = 1e6;

/// \a v with \a decimali decimals right-aligned in \a larghezza; a value
/// that rounds to zero is written without its "-".
std::string numero(double v, int decimali, int larghezza) {
  std::string t = fmt::format("{:.{}f}", v, decimali);
  if (t.front() == '-' && t.find_first_not_of("-0.") == std::string::npos)
    t.erase(0, 1);
  return fmt::format("{:>{}}", t, larghezza);
}

bool oltre(const Ripetuto& r, double tolleranza) {
  // Rounding noise on a spread equal to the tolerance leaves it within.
  return r.scarto() > tolleranza + 5e-7;
}

}  // namespace

std::vector<std::string> righe_verifica(std::string_view titolo,
                                        const std::vector<Chiusura>& chiusure,
                                        const std::vector<Ripetuto>& ripetuti,
                                        double tolleranza) {
  std::vector<std::string> r;
  r.emplace_back("VERIFICA RILIEVO");
  r.emplace_back(titolo);
  r.emplace_back("");
  r.emplace_back("CHIUSURA DELLA POLIGONALE");
  if (chiusure.empty())
    r.emplace_back(
        "Poligonale aperta: nessuna battuta torna su una stazione già nota.");
  for (const Chiusura& c : chiusure) {
    r.emplace_back("");
    r.push_back(
        fmt::format("Stazione {:<5} battuta di chiusura su {:<5} ({} lati)",
                    c.stazione, c.nota, c.lati));
    r.push_back("  Errore angolare        : " + numero(c.angolare, 4, 10) +
                " gon");
    r.push_back("  Errore in Est          : " + numero(c.e, 3, 10) + " m");
    r.push_back("  Errore in Nord         : " + numero(c.n, 3, 10) + " m");
    r.push_back("  Errore in quota        : " + numero(c.q, 3, 10) + " m");
    r.push_back("  Errore lineare         : " + numero(c.lineare(), 3, 10) +
                " m");
    r.push_back("  Lunghezza poligonale   : " + numero(c.lunghezza, 3, 10) +
                " m");
    const double p = c.precisione();
    r.push_back(
        "  Precisione relativa    : " +
        (p > PRECISIONE_MASSIMA
             ? fmt::format("migliore di 1 : {:.0f}", PRECISIONE_MASSIMA)
             : fmt::format("1 : {:.0f}", p)));
  }

  r.emplace_back("");
  r.emplace_back("PUNTI RIPETUTI");
  const auto fuori = std::count_if(
      ripetuti.begin(), ripetuti.end(),
      [&](const Ripetuto& x) { return oltre(x, tolleranza); });
  r.push_back(fmt::format("Tolleranza : {} m   Oltre la tolleranza : {} su {}",
                          numero(tolleranza, 3, 0), fuori, ripetuti.size()));
  if (ripetuti.empty()) {
    r.emplace_back("Nessun punto osservato più di una volta.");
    return r;
  }
  r.emplace_back("");
  r.emplace_back(
      "Punto    Diff.E    Diff.N    Diff.Q Oss.  Esito  Stazioni");
  for (const Ripetuto& x : ripetuti) {
    std::string s = fmt::format("{:<5}", x.nome);
    s += numero(x.e, 3, 10);
    s += numero(x.n, 3, 10);
    s += numero(x.q, 3, 10);
    s += fmt::format(" {:>4}  {:<5} ", x.volte,
                     oltre(x, tolleranza) ? "OLTRE" : "ok");
    for (const std::string& st : x.stazioni)
      s += ' ' + st;
    r.push_back(std::move(s));
  }
  return r;
}

namespace {

// The page, in millimetres: A4 landscape.
constexpr double LARGO = 297.0, ALTO = 210.0;
// The frame between the heading and the scale bar, where names may go,
// and the area inside it that the points fill.
constexpr double CX0 = 11.0, CX1 = 286.0, CY0 = 24.0, CY1 = 190.0;
constexpr double X0 = 14.0, X1 = 276.0, Y0 = 28.0, Y1 = 186.0;

/// A text of the drawing for a "{}" field: XML character data.  Control
/// characters, which XML cannot hold, become "?".
struct Xml {
  std::string_view t;
};

constexpr std::size_t misura(Xml x) { return 6 * x.t.size(); }  // "&quot;"

/// Cells of half a millimetre over the page that names already cover.
class Occupato {
 public:
  Occupato() : celle_(static_cast<std::size_t>(C * R), false) {}
  /// True, and the box taken, when no part of it is taken yet and it lies
  /// inside the frame.
  bool prendi(double x0, double y0, double x1, double y1) {
    if (x0 < CX0 || x1 > CX1 || y0 < CY0 || y1 > CY1)
      return false;
    const int c0 = cella(x0), c1 = cella(x1), r0 = cella(y0), r1 = cella(y1);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        if (celle_[indice(r, c)])
          return false;
    segna(x0, y0, x1, y1);
    return true;
  }
  /// Takes the part of the box that lies inside the frame.
  void segna(double x0, double y0, double x1, double y1) {
    const int c0 = cella(std::max(x0, CX0)), c1 = cella(std::min(x1, CX1));
    const int r0 = cella(std::max(y0, CY0)), r1 = cella(std::min(y1, CY1));
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        celle_[indice(r, c)] = true;
  }

 private:
  static constexpr int C = static_cast<int>(LARGO * 2);
  static constexpr int R = static_cast<int>(ALTO * 2);
  static int cella(double v) { return static_cast<int>(v * 2.0); }
  static std::size_t indice(int r, int c) {
    return static_cast<std::size_t>(r) * C + static_cast<std::size_t>(c);
  }
  std::vector<bool> celle_;
};

/// A round length for the scale bar: 1, 2 or 5 times a power of ten, at
/// most \a m.
double lunghezza_tonda(double m) {
  const double p = std::pow(10.0, std::floor(std::log10(m)));
  for (const double k : {5.0, 2.0})
    if (k * p <= m)
      return k * p;
  return p;
}

}  // namespace

}  // namespace zor

template <>
struct fmt::formatter<zor::Xml> {
  constexpr auto parse(format_parse_context& ctx) {
    if (ctx.begin() != ctx.end() && *ctx.begin() != '}')
      throw format_error("un testo del disegno si scrive {}");
    return ctx.begin();
  }
  template <typename Contesto>
  auto format(zor::Xml x, Contesto& ctx) const {
    auto out = ctx.out();
    for (const char c : x.t) {
      std::string_view v(&c, 1);
      switch (c) {
        case '&': v = "&amp;"; break;
        case '<': v = "&lt;"; break;
        case '>': v = "&gt;"; break;
        case '"': v = "&quot;"; break;
        default:
          if (static_cast<unsigned char>(c) < 0x20)
            v = "?";
      }
      out = std::copy(v.begin(), v.end(), out);
    }
    return out;
  }
};

namespace zor {

std::string svg_rilievo(const std::vector<StazioneCalcolata>& stazioni,
                        const std::vector<Ripetuto>& ripetuti,
                        double tolleranza, std::string_view titolo,
                        std::string_view data) {
  std::unordered_set<std::string_view> rossi;
  for (const Ripetuto& r : ripetuti)
    if (oltre(r, tolleranza))
      rossi.insert(r.nome);
  // The first station block of each name places that station.
  std::unordered_map<std::string_view, const StazioneCalcolata*> posto;
  for (const StazioneCalcolata& s : stazioni)
    posto.try_emplace(s.stazione->nome, &s);

  // The points drawn as dots: detail points, and sights to stations that
  // were never set up.  Excluded points are left out.
  const auto punto = [&](const Calcolato& c) {
    return c.rec->tipo == '.' ||
           ((c.rec->tipo == '<' || c.rec->tipo == '>') &&
            !posto.contains(c.rec->nome));
  };
  const auto finito = [](double e, double n) {
    return std::isfinite(e) && std::isfinite(n);
  };

  // The extent of the survey, and the scale that fits it in the area.
  double emin = std::numeric_limits<double>::infinity(), emax = -emin;
  double nmin = emin, nmax = -emin;
  std::size_t quanti = 0;
  const auto estendi = [&](double e, double n) {
    if (!finito(e, n))
      return;
    emin = std::min(emin, e);
    emax = std::max(emax, e);
    nmin = std::min(nmin, n);
    nmax = std::max(nmax, n);
  };
  for (const StazioneCalcolata& s : stazioni) {
    estendi(s.e, s.n);
    for (const Calcolato& c : s.calcolati)
      if (punto(c)) {
        estendi(c.e, c.n);
        ++quanti;
      }
  }
  if (emin > emax)  // nothing to draw
    emin = emax = nmin = nmax = 0.0;
  const double de = emax - emin, dn = nmax - nmin;
  double scala = 1.0;  // millimetres per metre
  if (de > 0.0 || dn > 0.0)
    scala = std::min(de > 0.0 ? (X1 - X0) / de : HUGE_VAL,
                     dn > 0.0 ? (Y1 - Y0) / dn : HUGE_VAL);
  if (!std::isfinite(scala) || scala <= 0.0)
    scala = 1.0;
  const double ox = (X0 + X1) / 2 - (emin + emax) / 2 * scala;
  const double oy = (Y0 + Y1) / 2 + (nmin + nmax) / 2 * scala;
  const auto x = [&](double e) { return ox + e * scala; };
  const auto y = [&](double n) { return oy - n * scala; };

  std::string s;
  s.reserve(256 + quanti * 64);
  accoda(s,
         FMT_COMPILE(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"297mm\" "
             "height=\"210mm\" viewBox=\"0 0 297 210\" "
             "font-family=\"Helvetica, Arial, sans-serif\">\n"
             "<rect x=\"0\" y=\"0\" width=\"297\" height=\"210\" "
             "fill=\"white\"/>\n"
             "<text x=\"12\" y=\"13\" font-size=\"5\" font-weight=\"bold\">{}"
             "</text>\n"
             "<text x=\"12\" y=\"19.5\" font-size=\"3\">Verifica del {}"
             "</text>\n"
             "<rect x=\"11\" y=\"24\" width=\"275\" height=\"166\" "
             "fill=\"none\" stroke=\"#b0b0b0\" stroke-width=\"0.2\"/>\n"),
         Xml{titolo}, Xml{data});

  // Traverse legs: every sight from a station to a station, once a pair.
  s += "<g stroke=\"#1f5fa8\" stroke-width=\"0.35\">\n";
  std::set<std::pair<std::string, std::string>> lati;
  for (const StazioneCalcolata& st : stazioni)
    for (const Calcolato& c : st.calcolati) {
      if (c.rec->tipo != '<' && c.rec->tipo != '>')
        continue;
      const std::string& a = st.stazione->nome;
      const std::string& b = c.rec->nome;
      if (a == b || !lati.insert(std::minmax(a, b)).second)
        continue;
      const auto p = posto.find(b);
      const double e = p == posto.end() ? c.e : p->second->e;
      const double n = p == posto.end() ? c.n : p->second->n;
      if (!finito(st.e, st.n) || !finito(e, n))
        continue;
      accoda(s,
             FMT_COMPILE("<line x1=\"{:.2f}\" y1=\"{:.2f}\" x2=\"{:.2f}\" "
                         "y2=\"{:.2f}\"/>\n"),
             x(st.e), y(st.n), x(e), y(n));
    }
  s += "</g>\n";

  // Dots: small ones when the points are many, so that they stay apart.
  const double raggio = quanti > 1000 ? 0.3 : 0.6;
  for (const bool rosso : {false, true}) {
    s += rosso ? "<g fill=\"#e00000\">\n" : "<g fill=\"black\">\n";
    for (const StazioneCalcolata& st : stazioni)
      for (const Calcolato& c : st.calcolati) {
        if (!punto(c) || rossi.contains(c.rec->nome) != rosso ||
            !finito(c.e, c.n))
          continue;
        accoda(s,
               FMT_COMPILE(
                   "<circle cx=\"{:.2f}\" cy=\"{:.2f}\" r=\"{:.2f}\"/>\n"),
               x(c.e), y(c.n), rosso ? raggio * 1.6 : raggio);
      }
    s += "</g>\n";
  }

  // Stations: triangles with a point at the top, filled red when they are
  // repeated points beyond the tolerance too.
  s += "<g stroke-width=\"0.3\">\n";
  for (const StazioneCalcolata& sc : stazioni) {
    const std::string& nome = sc.stazione->nome;
    const StazioneCalcolata* st = posto.at(nome);
    if (st != &sc || !finito(st->e, st->n))
      continue;
    const double cx = x(st->e), cy = y(st->n);
    const bool rosso = rossi.contains(nome);
    accoda(s,
           FMT_COMPILE("<polygon fill=\"{}\" stroke=\"{}\" "
                       "points=\"{:.2f},{:.2f} {:.2f},{:.2f} {:.2f},{:.2f}\"/>\n"),
           rosso ? "#e00000" : "white", rosso ? "#e00000" : "black", cx,
           cy - 1.6, cx - 1.4, cy + 0.9, cx + 1.4, cy + 0.9);
  }
  s += "</g>\n";

  // Names, where they fit: stations first, then the points beyond the
  // tolerance, then the others, each name once and over no other name.
  Occupato occupato;
  std::unordered_set<std::string_view> scritti;
  scritti.reserve(quanti + stazioni.size());
  const auto nome = [&](std::string& g, std::string_view t, double px,
                        double py, double dx, double corpo,
                        bool rosso = false) {
    std::size_t caratteri = 0;
    for (const char c : t)
      caratteri += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    const double lx = px + dx, ly = py + corpo * 0.35;
    const double largo = 0.62 * corpo * static_cast<double>(caratteri);
    if (!occupato.prendi(lx, ly - corpo * 0.8, lx + largo, ly + corpo * 0.2))
      return;
    accoda(g, FMT_COMPILE("<text x=\"{:.2f}\" y=\"{:.2f}\"{}>{}</text>\n"), lx,
           ly, rosso ? " fill=\"#e00000\"" : "", Xml{t});
  };
  std::string g;
  g += "<g font-size=\"2.6\" font-weight=\"bold\">\n";
  for (const StazioneCalcolata& st : stazioni)
    if (finito(st.e, st.n) && scritti.insert(st.stazione->nome).second)
      nome(g, st.stazione->nome, x(st.e), y(st.n), 1.8, 2.6,
           rossi.contains(st.stazione->nome));
  g += "</g>\n";
  // The names of the other points cover no station and no point: in a
  // crowd the dots speak.
  const auto segna_punti = [&] {
    for (const StazioneCalcolata& st : stazioni) {
      if (finito(st.e, st.n))
        occupato.segna(x(st.e) - 1.4, y(st.n) - 1.6, x(st.e) + 1.4,
                       y(st.n) + 0.9);
      for (const Calcolato& c : st.calcolati)
        if (punto(c) && finito(c.e, c.n))
          occupato.segna(x(c.e) - raggio, y(c.n) - raggio, x(c.e) + raggio,
                         y(c.n) + raggio);
    }
  };
  for (const bool rosso : {true, false}) {
    g += rosso ? "<g font-size=\"2\" fill=\"#e00000\">\n"
               : "<g font-size=\"2\">\n";
    for (const StazioneCalcolata& st : stazioni)
      for (const Calcolato& c : st.calcolati)
        if (punto(c) && rossi.contains(c.rec->nome) == rosso &&
            finito(c.e, c.n) && scritti.insert(c.rec->nome).second)
          nome(g, c.rec->nome, x(c.e), y(c.n), raggio + 0.6, 2.0);
    g += "</g>\n";
    if (rosso)
      segna_punti();
  }
  s += g;

  // Scale bar, at most 50 mm long, in two halves.
  const double metri = lunghezza_tonda(50.0 / scala);
  const double barra = metri * scala;
  accoda(s,
         FMT_COMPILE(
             "<g stroke=\"black\" stroke-width=\"0.25\">\n"
             "<rect x=\"12\" y=\"196\" width=\"{:.2f}\" height=\"1.5\" "
             "fill=\"black\"/>\n"
             "<rect x=\"{:.2f}\" y=\"196\" width=\"{:.2f}\" height=\"1.5\" "
             "fill=\"white\"/>\n"
             "</g>\n"
             "<g font-size=\"2.6\">\n"
             "<text x=\"12\" y=\"201.5\" text-anchor=\"middle\">0</text>\n"
             "<text x=\"{:.2f}\" y=\"201.5\" text-anchor=\"middle\">{} m"
             "</text>\n"
             "</g>\n"),
         barra / 2, 12 + barra / 2, barra / 2, 12 + barra, metri);

  // North arrow, in the heading's right corner.
  s += "<polygon points=\"280,9.5 276.5,20 280,17.5 283.5,20\" "
       "fill=\"black\"/>\n"
       "<text x=\"280\" y=\"8\" font-size=\"3.5\" font-weight=\"bold\" "
       "text-anchor=\"middle\">N</text>\n";

  // Legend.
  accoda(s,
         FMT_COMPILE(
             "<text x=\"285\" y=\"200\" font-size=\"2.6\" text-anchor=\"end\">"
             "triangoli: stazioni \u00B7 linee: lati della poligonale \u00B7 "
             "punti: dettagli \u00B7 <tspan fill=\"#e00000\">in rosso: ripetuti "
             "oltre {} m</tspan></text>\n"
             "</svg>\n"),
         numero(tolleranza, 3, 0));
  return s;
}

}  // namespace zor
