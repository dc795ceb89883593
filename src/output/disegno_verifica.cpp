// The drawing of command 18, built in steps: the sheet and its heading, the
// scale that fits the survey in the frame, the traverse legs, the dots, the
// stations, the names, the scale bar, the points it cannot place, the north
// arrow and the legend.
#include "output/disegno_verifica.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "base/formato.h"
#include "output/verifica.h"

namespace zor {

namespace {

// The sheet, in millimetres from its top left corner: A4 landscape.
constexpr double LARGO = 297.0, ALTO = 210.0;
// Where the texts of the heading and the scale bar start.
constexpr double MARGINE = 12.0;
// The heading: the baselines and sizes of the title and of the date.
constexpr double Y_TITOLO = 13.0, CORPO_TITOLO = 5.0;
constexpr double Y_DATA = 19.5, CORPO_DATA = 3.0;
// The frame between the heading and the scale bar, where names may go,
// and the area inside it that the points fill.
constexpr double CX0 = 11.0, CX1 = 286.0, CY0 = 24.0, CY1 = 190.0;
constexpr double X0 = 14.0, X1 = 276.0, Y0 = 28.0, Y1 = 186.0;
// The scale bar under the frame: its top, its thickness and its longest
// length; the baseline of its figures.
constexpr double Y_BARRA = 196.0, SPESSORE_BARRA = 1.5, BARRA_MASSIMA = 50.0;
constexpr double Y_CIFRE = 201.5;
// The size of the scale bar's figures and of the legend.
constexpr double CORPO_NOTE = 2.6;
// The north arrow in the heading's right corner: its axis, its tip, the
// notch of its tail and its tail's corners, half its width; the baseline
// and size of its "N".
constexpr double X_NORD = 280.0, Y_PUNTA = 9.5, Y_INCAVO = 17.5,
                 Y_CODA = 20.0, MEZZA_FRECCIA = 3.5;
constexpr double Y_N = 8.0, CORPO_N = 3.5;
// The legend's right end and baseline.
constexpr double X_LEGENDA = 285.0, Y_LEGENDA = 200.0;
// The baseline of the line that names the points not drawn.
constexpr double Y_FUORI = 206.0;
// The most names that line lists.
constexpr std::size_t FUORI_ELENCATI = 10;

// A station's triangle around its point: the top above it, half the base,
// the base below it.
constexpr double PUNTA = 1.6, MEZZA_BASE = 1.4, BASE = 0.9;
// The size of the names of stations and of points.
constexpr double CORPO_STAZIONI = 2.6, CORPO_PUNTI = 2.0;

/// A text of the drawing for a "{}" field: XML character data.  Control
/// characters (DEL among them), which XML cannot hold or a viewer would
/// show as nothing, become "?".
struct Xml {
  std::string_view t;
};

constexpr std::size_t misura(Xml x) { return 6 * x.t.size(); }  // "&quot;"

/// The farthest coordinate, in metres, that the sheet places: a million
/// kilometres, beyond any survey and near enough that a point's place on
/// the sheet keeps what the drawing shows.  From about 1e16 up the
/// survey's own differences are lost in its coordinates, and from 1e308
/// its scale overflows.  Infinities and NaN are never placed.
constexpr double LIMITE = 1e9;

bool collocabile(double e, double n) {
  return std::fabs(e) <= LIMITE && std::fabs(n) <= LIMITE;
}

/// What the drawing shows of a computation: where each station stands,
/// which names are red and which observations are dots.
class Figura {
 public:
  Figura(const std::vector<StazioneCalcolata>& stazioni,
         const std::vector<Ripetuto>& ripetuti, double tolleranza)
      : stazioni(stazioni) {
    for (const Ripetuto& r : ripetuti)
      if (r.oltre(tolleranza))
        rossi_.insert(r.nome);
    // The first station block of each name places that station.
    for (const StazioneCalcolata& s : stazioni)
      posto_.try_emplace(s.stazione->nome, &s);
    for (const StazioneCalcolata& s : stazioni)
      for (const Calcolato& c : s.calcolati)
        quanti += punto(c);
    // The stations and dots that the sheet cannot place, each name once.
    std::unordered_set<std::string_view> visti;
    const auto fuori = [&](const std::string& nome, double e, double n) {
      if (!collocabile(e, n) && visti.insert(nome).second)
        fuori_.push_back(&nome);
    };
    for (const StazioneCalcolata& s : stazioni) {
      if (posto(s.stazione->nome) == &s)
        fuori(s.stazione->nome, s.e, s.n);
      for (const Calcolato& c : s.calcolati)
        if (punto(c))
          fuori(c.rec->nome, c.e, c.n);
    }
  }

  const std::vector<StazioneCalcolata>& stazioni;
  std::size_t quanti = 0;  // the dots

  /// The points drawn as dots: detail points, and sights to stations that
  /// were never set up.  Excluded points are left out.
  bool punto(const Calcolato& c) const {
    return c.rec->tipo == '.' ||
           ((c.rec->tipo == '<' || c.rec->tipo == '>') &&
            !posto_.contains(c.rec->nome));
  }
  /// The station block that places \a nome; nullptr for a name never set up.
  const StazioneCalcolata* posto(const std::string& nome) const {
    const auto p = posto_.find(nome);
    return p == posto_.end() ? nullptr : p->second;
  }
  bool rosso(const std::string& nome) const { return rossi_.contains(nome); }
  /// Small dots when the points are many, so that they stay apart.
  double raggio() const { return quanti > 1000 ? 0.3 : 0.6; }
  /// The names of the stations and dots not drawn, as they come.
  const std::vector<const std::string*>& fuori() const { return fuori_; }

 private:
  std::unordered_set<std::string_view> rossi_;
  std::unordered_map<std::string_view, const StazioneCalcolata*> posto_;
  std::vector<const std::string*> fuori_;
};

/// Millimetres on the sheet from metres on the ground.
struct Scala {
  double mm = 1.0;  // millimetres per metre
  double ox = 0.0, oy = 0.0;
  double x(double e) const { return ox + e * mm; }
  double y(double n) const { return oy - n * mm; }
};

/// The scale that fits the extent of the stations and dots the sheet can
/// place in the area, the extent's middle at the area's middle.  A survey
/// of one place, or with nothing to place, is drawn at 1 mm a metre.
Scala scala_del_foglio(const Figura& f) {
  double emin = std::numeric_limits<double>::infinity(), emax = -emin;
  double nmin = emin, nmax = -emin;
  const auto estendi = [&](double e, double n) {
    if (!collocabile(e, n))
      return;
    emin = std::min(emin, e);
    emax = std::max(emax, e);
    nmin = std::min(nmin, n);
    nmax = std::max(nmax, n);
  };
  for (const StazioneCalcolata& s : f.stazioni) {
    estendi(s.e, s.n);
    for (const Calcolato& c : s.calcolati)
      if (f.punto(c))
        estendi(c.e, c.n);
  }
  if (emin > emax)  // nothing to draw
    emin = emax = nmin = nmax = 0.0;
  const double de = emax - emin, dn = nmax - nmin;
  Scala s;
  if (de > 0.0 || dn > 0.0)
    s.mm = std::min(de > 0.0 ? (X1 - X0) / de : HUGE_VAL,
                    dn > 0.0 ? (Y1 - Y0) / dn : HUGE_VAL);
  if (!std::isfinite(s.mm) || s.mm <= 0.0)
    s.mm = 1.0;
  s.ox = (X0 + X1) / 2 - (emin + emax) / 2 * s.mm;
  s.oy = (Y0 + Y1) / 2 + (nmin + nmax) / 2 * s.mm;
  return s;
}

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
          if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F')
            v = "?";
      }
      out = std::copy(v.begin(), v.end(), out);
    }
    return out;
  }
};

namespace zor {

namespace {

/// The document's start: the white sheet, the heading with \a titolo and
/// \a data, and the frame.
void foglio(Tampone& s, std::string_view titolo, std::string_view data) {
  accoda(s,
         FMT_COMPILE(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}mm\" "
             "height=\"{}mm\" viewBox=\"0 0 {} {}\" "
             "font-family=\"Helvetica, Arial, sans-serif\">\n"
             "<rect x=\"0\" y=\"0\" width=\"{}\" height=\"{}\" "
             "fill=\"white\"/>\n"
             "<text x=\"{}\" y=\"{}\" font-size=\"{}\" font-weight=\"bold\">{}"
             "</text>\n"
             "<text x=\"{}\" y=\"{}\" font-size=\"{}\">Verifica del {}"
             "</text>\n"
             "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" "
             "fill=\"none\" stroke=\"#b0b0b0\" stroke-width=\"0.2\"/>\n"),
         LARGO, ALTO, LARGO, ALTO, LARGO, ALTO, MARGINE, Y_TITOLO, CORPO_TITOLO,
         Xml{titolo}, MARGINE, Y_DATA, CORPO_DATA, Xml{data}, CX0, CY0,
         CX1 - CX0, CY1 - CY0);
}

/// The traverse legs: every sight from a station to a station, once a
/// pair, to where the sighted station stands when it was set up.
void lati(Tampone& s, const Figura& f, const Scala& sc) {
  s += "<g stroke=\"#1f5fa8\" stroke-width=\"0.35\">\n";
  std::set<std::pair<std::string, std::string>> fatti;
  for (const StazioneCalcolata& st : f.stazioni)
    for (const Calcolato& c : st.calcolati) {
      if (c.rec->tipo != '<' && c.rec->tipo != '>')
        continue;
      const std::string& a = st.stazione->nome;
      const std::string& b = c.rec->nome;
      if (a == b || !fatti.insert(std::minmax(a, b)).second)
        continue;
      const StazioneCalcolata* p = f.posto(b);
      const double e = p ? p->e : c.e;
      const double n = p ? p->n : c.n;
      if (!collocabile(st.e, st.n) || !collocabile(e, n))
        continue;
      accoda(s,
             FMT_COMPILE("<line x1=\"{:.2f}\" y1=\"{:.2f}\" x2=\"{:.2f}\" "
                         "y2=\"{:.2f}\"/>\n"),
             sc.x(st.e), sc.y(st.n), sc.x(e), sc.y(n));
    }
  s += "</g>\n";
}

/// The dots: black ones, then the red ones larger over them.
void punti(Tampone& s, const Figura& f, const Scala& sc) {
  const double raggio = f.raggio();
  for (const bool rosso : {false, true}) {
    s += rosso ? "<g fill=\"#e00000\">\n" : "<g fill=\"black\">\n";
    for (const StazioneCalcolata& st : f.stazioni)
      for (const Calcolato& c : st.calcolati) {
        if (!f.punto(c) || f.rosso(c.rec->nome) != rosso ||
            !collocabile(c.e, c.n))
          continue;
        accoda(
            s,
            FMT_COMPILE("<circle cx=\"{:.2f}\" cy=\"{:.2f}\" r=\"{:.2f}\"/>\n"),
            sc.x(c.e), sc.y(c.n), rosso ? raggio * 1.6 : raggio);
      }
    s += "</g>\n";
  }
}

/// The stations: triangles with a point at the top, filled red when they
/// are repeated points beyond the tolerance too.
void triangoli(Tampone& s, const Figura& f, const Scala& sc) {
  s += "<g stroke-width=\"0.3\">\n";
  for (const StazioneCalcolata& st : f.stazioni) {
    const std::string& nome = st.stazione->nome;
    if (f.posto(nome) != &st || !collocabile(st.e, st.n))
      continue;
    const double cx = sc.x(st.e), cy = sc.y(st.n);
    const bool rosso = f.rosso(nome);
    accoda(
        s,
        FMT_COMPILE("<polygon fill=\"{}\" stroke=\"{}\" "
                    "points=\"{:.2f},{:.2f} {:.2f},{:.2f} {:.2f},{:.2f}\"/>\n"),
        rosso ? "#e00000" : "white", rosso ? "#e00000" : "black", cx,
        cy - PUNTA, cx - MEZZA_BASE, cy + BASE, cx + MEZZA_BASE, cy + BASE);
  }
  s += "</g>\n";
}

/// The names, where they fit: stations first, then the points beyond the
/// tolerance, then the others, each name once and over no other name.
void nomi(Tampone& s, const Figura& f, const Scala& sc) {
  const double raggio = f.raggio();
  Occupato occupato;
  std::unordered_set<std::string_view> scritti;
  scritti.reserve(f.quanti + f.stazioni.size());
  // The name's box starts \a dx right of its point and stands on a
  // baseline a third of its size below it.
  const auto nome = [&](std::string_view t, double px, double py, double dx,
                        double corpo, bool rosso = false) {
    std::size_t caratteri = 0;
    for (const char c : t)
      caratteri += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    const double lx = px + dx, ly = py + corpo * 0.35;
    const double largo = 0.62 * corpo * static_cast<double>(caratteri);
    if (!occupato.prendi(lx, ly - corpo * 0.8, lx + largo, ly + corpo * 0.2))
      return;
    accoda(s, FMT_COMPILE("<text x=\"{:.2f}\" y=\"{:.2f}\"{}>{}</text>\n"), lx,
           ly, rosso ? " fill=\"#e00000\"" : "", Xml{t});
  };
  accoda(s, FMT_COMPILE("<g font-size=\"{}\" font-weight=\"bold\">\n"),
         CORPO_STAZIONI);
  for (const StazioneCalcolata& st : f.stazioni)
    if (collocabile(st.e, st.n) && scritti.insert(st.stazione->nome).second)
      nome(st.stazione->nome, sc.x(st.e), sc.y(st.n), 1.8, CORPO_STAZIONI,
           f.rosso(st.stazione->nome));
  s += "</g>\n";
  // The names of the other points cover no station and no point: in a
  // crowd the dots speak.
  const auto segna_punti = [&] {
    for (const StazioneCalcolata& st : f.stazioni) {
      if (collocabile(st.e, st.n))
        occupato.segna(sc.x(st.e) - MEZZA_BASE, sc.y(st.n) - PUNTA,
                       sc.x(st.e) + MEZZA_BASE, sc.y(st.n) + BASE);
      for (const Calcolato& c : st.calcolati)
        if (f.punto(c) && collocabile(c.e, c.n))
          occupato.segna(sc.x(c.e) - raggio, sc.y(c.n) - raggio,
                         sc.x(c.e) + raggio, sc.y(c.n) + raggio);
    }
  };
  for (const bool rosso : {true, false}) {
    if (rosso)
      accoda(s, FMT_COMPILE("<g font-size=\"{}\" fill=\"#e00000\">\n"),
             CORPO_PUNTI);
    else
      accoda(s, FMT_COMPILE("<g font-size=\"{}\">\n"), CORPO_PUNTI);
    for (const StazioneCalcolata& st : f.stazioni)
      for (const Calcolato& c : st.calcolati)
        if (f.punto(c) && f.rosso(c.rec->nome) == rosso &&
            collocabile(c.e, c.n) && scritti.insert(c.rec->nome).second)
          nome(c.rec->nome, sc.x(c.e), sc.y(c.n), raggio + 0.6, CORPO_PUNTI);
    s += "</g>\n";
    if (rosso)
      segna_punti();
  }
}

/// The scale bar: a round length of at most BARRA_MASSIMA on the sheet, in
/// two halves, black and white, with "0" and its length in metres.
void barra(Tampone& s, const Scala& sc) {
  const double metri = lunghezza_tonda(BARRA_MASSIMA / sc.mm);
  const double lungo = metri * sc.mm;
  accoda(
      s,
      FMT_COMPILE("<g stroke=\"black\" stroke-width=\"0.25\">\n"
                  "<rect x=\"{}\" y=\"{}\" width=\"{:.2f}\" height=\"{}\" "
                  "fill=\"black\"/>\n"
                  "<rect x=\"{:.2f}\" y=\"{}\" width=\"{:.2f}\" height=\"{}\" "
                  "fill=\"white\"/>\n"
                  "</g>\n"
                  "<g font-size=\"{}\">\n"
                  "<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">0</text>\n"
                  "<text x=\"{:.2f}\" y=\"{}\" text-anchor=\"middle\">{} m"
                  "</text>\n"
                  "</g>\n"),
      MARGINE, Y_BARRA, lungo / 2, SPESSORE_BARRA, MARGINE + lungo / 2, Y_BARRA,
      lungo / 2, SPESSORE_BARRA, CORPO_NOTE, MARGINE, Y_CIFRE, MARGINE + lungo,
      Y_CIFRE, metri);
}

/// The north arrow: a dart pointing up, its "N" above it.
void nord(Tampone& s) {
  accoda(s,
         FMT_COMPILE("<polygon points=\"{},{} {},{} {},{} {},{}\" "
                     "fill=\"black\"/>\n"
                     "<text x=\"{}\" y=\"{}\" font-size=\"{}\" "
                     "font-weight=\"bold\" text-anchor=\"middle\">N</text>\n"),
         X_NORD, Y_PUNTA, X_NORD - MEZZA_FRECCIA, Y_CODA, X_NORD, Y_INCAVO,
         X_NORD + MEZZA_FRECCIA, Y_CODA, X_NORD, Y_N, CORPO_N);
}

/// Under the scale bar, in red, the names of the stations and dots that the
/// sheet cannot place, the first FUORI_ELENCATI of them and how many more;
/// nothing when every one is drawn.
void non_disegnati(Tampone& s, const Figura& f) {
  if (f.fuori().empty())
    return;
  accoda(s,
         FMT_COMPILE("<text x=\"{}\" y=\"{}\" font-size=\"{}\" "
                     "fill=\"#e00000\">Non disegnati, coordinate fuori scala:"),
         MARGINE, Y_FUORI, CORPO_NOTE);
  const std::size_t elencati = std::min(f.fuori().size(), FUORI_ELENCATI);
  for (std::size_t i = 0; i < elencati; ++i)
    accoda(s, FMT_COMPILE(" {}"), Xml{*f.fuori()[i]});
  if (f.fuori().size() > elencati)
    accoda(s, FMT_COMPILE(" e altri {}"), f.fuori().size() - elencati);
  s += "</text>\n";
}

/// The legend, right-aligned under the frame, and the document's end.
/// With \a noti the red points include those compared with known points.
void legenda(Tampone& s, double tolleranza, bool noti) {
  accoda(s,
         FMT_COMPILE(
             "<text x=\"{}\" y=\"{}\" font-size=\"{}\" text-anchor=\"end\">"
             "triangoli: stazioni \u00B7 linee: lati della poligonale \u00B7 "
             "punti: dettagli \u00B7 <tspan fill=\"#e00000\">in rosso: ripetuti "
             "{}oltre {} m</tspan></text>\n"
             "</svg>\n"),
         X_LEGENDA, Y_LEGENDA, CORPO_NOTE,
         noti ? "o lontani dai punti noti " : "",
         numero_verifica(tolleranza, 3));
}

}  // namespace

std::string svg_rilievo(const std::vector<StazioneCalcolata>& stazioni,
                        const std::vector<Ripetuto>& ripetuti,
                        double tolleranza, std::string_view titolo,
                        std::string_view data, bool noti) {
  std::string testo;
  Tampone t([&](std::string_view b) { testo += b; });
  scrivi_svg_rilievo(stazioni, ripetuti, tolleranza, titolo, data, t, noti);
  t.svuota();
  return testo;
}

void scrivi_svg_rilievo(const std::vector<StazioneCalcolata>& stazioni,
                        const std::vector<Ripetuto>& ripetuti,
                        double tolleranza, std::string_view titolo,
                        std::string_view data, Tampone& s, bool noti) {
  const Figura figura(stazioni, ripetuti, tolleranza);
  const Scala scala = scala_del_foglio(figura);
  foglio(s, titolo, data);
  lati(s, figura, scala);
  punti(s, figura, scala);
  triangoli(s, figura, scala);
  nomi(s, figura, scala);
  barra(s, scala);
  non_disegnati(s, figura);
  nord(s);
  legenda(s, tolleranza, noti);
}

}  // namespace zor
