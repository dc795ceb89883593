// Leica GSI-8 and GSI-16 blocks, as Leica, Wild, GeoMax and Stonex
// instruments write them to a card or send them over the serial line.
#include "instrument/gsi.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/numeri.h"
#include "instrument/conversione.h"
#include "instrument/unita_incerte.h"

namespace zor {

namespace {

// A GSI word, columns counted from 1 (GSI-8; GSI-16 has 16 data columns
// and its block starts with "*"):
//   1-2   word index (WI); 5xx and 9xx take column 3 too
//   3-6   the information field: for WI 11 and 41 a block number;
//         otherwise automatic index, input mode and, in column 6, the unit
//         ("." when not given)
//   7     sign
//   8-15  data, right-justified and zero-filled, text too
// Words are followed by one blank.
//
// Instruments and the programs between them and us do not always keep the
// widths.  A word whose information field is shorter or longer than four
// characters ("86..+00000100") is read from the sign that follows its
// index and information characters, its data running to the next blank;
// data of any width are taken as they come, and so are several blanks
// between words.  A piece of the line that is no word at all is reported
// and the block's other words are read.
struct Parola {
  int wi;                 // -1 for a three-digit index, not used
  std::string_view info;  // columns 3-6 as written
  bool negativo;
  std::string_view dati;
  std::string_view testo;  // the whole word, for the summary
};

// The words of one line, what of it was no word, and whether it is a
// block of the standard shape, words of the standard width one blank
// apart and nothing else (the shape that tells the format).
struct BloccoGsi {
  bool g16 = false;
  bool regolare = true;
  std::vector<Parola> parole;
  std::vector<std::string_view> estranei;
};

bool cifra(char c) { return c >= '0' && c <= '9'; }
bool informativo(char c) { return cifra(c) || c == '.'; }
bool segno(char c) { return c == '+' || c == '-'; }

// A two-digit index, or -1 for the three-digit ones (ppm and prism
// constant, 5xx; 9xx), which nothing here uses.  \a p holds at least two
// digits.
int indice(std::string_view p, std::size_t& dopo) {
  dopo = 2;
  if ((p[0] == '5' || p[0] == '9') && p.size() > 2 && cifra(p[2])) {
    dopo = 3;
    return -1;
  }
  return (p[0] - '0') * 10 + (p[1] - '0');
}

// A word of the standard width \a w at the start of \a p.
std::optional<Parola> parola_regolare(std::string_view p, std::size_t w) {
  if (p.size() < w)
    return std::nullopt;
  p = p.substr(0, w);
  if (!cifra(p[0]) || !cifra(p[1]) || !segno(p[6]))
    return std::nullopt;
  for (std::size_t k = 2; k < 6; ++k)
    if (!informativo(p[k]))
      return std::nullopt;
  std::size_t dopo = 2;
  const int wi = indice(p, dopo);
  return Parola{wi, p.substr(2, 4), p[6] == '-', p.substr(7), p};
}

// A word of any width: index, information characters, sign, data.
std::optional<Parola> parola_libera(std::string_view t) {
  if (t.size() < 3 || !cifra(t[0]) || !cifra(t[1]))
    return std::nullopt;
  std::size_t k = 2;
  const int wi = indice(t, k);
  const std::size_t inizio = k;
  while (k < t.size() && informativo(t[k]))
    ++k;
  if (k >= t.size() || !segno(t[k]))
    return std::nullopt;
  return Parola{wi, t.substr(inizio, k - inizio), t[k] == '-',
                t.substr(k + 1), t};
}

// The words of \a riga into \a b; a line with "=" is no block (the label
// family's lines hold one), and holds no word.
void leggi_blocco(std::string_view riga, BloccoGsi& b) {
  b.parole.clear();
  b.estranei.clear();
  b.regolare = true;
  if (riga.empty() || riga.find('=') != std::string_view::npos) {
    b.regolare = false;
    return;
  }
  b.g16 = riga[0] == '*';
  if (b.g16)
    riga.remove_prefix(1);
  const std::size_t w = b.g16 ? 23 : 15;  // a word without its blank
  std::size_t i = 0;
  while (i < riga.size()) {
    if (riga[i] == ' ') {
      // One blank after each word, none before the first.
      if (i == 0 || riga[i - 1] == ' ')
        b.regolare = false;
      ++i;
      continue;
    }
    // The standard width first: zero-filled data may hold blanks.
    const bool intera =
        i + w <= riga.size() && (i + w == riga.size() || riga[i + w] == ' ');
    if (const auto p = intera ? parola_regolare(riga.substr(i), w)
                              : std::nullopt) {
      b.parole.push_back(*p);
      i += w;
      continue;
    }
    b.regolare = false;
    const std::size_t fine = std::min(riga.find(' ', i), riga.size());
    const std::string_view t = riga.substr(i, fine - i);
    if (const auto p = parola_libera(t))
      b.parole.push_back(*p);
    else
      b.estranei.push_back(t);
    i = fine;
  }
  if (b.parole.empty())
    b.regolare = false;
}

// The unit character of a word: column 6, the last of the information
// field.  A field of another width says its unit only when every other
// character of it is a point ("..0", ".."): '?' otherwise, a unit no value
// is read in.
char unita_parola(const Parola& p) {
  if (p.info.empty())
    return '.';
  if (p.info.size() == 4)
    return p.info[3];
  for (std::size_t k = 0; k + 1 < p.info.size(); ++k)
    if (p.info[k] != '.')
      return '?';
  return p.info.back();
}

// Why a word's unit does not fit its value.
std::string unita_errata(char u, std::string_view valore) {
  if (u == '?')
    return "campo informativo di larghezza irregolare, unità incerta";
  return fmt::format("unità {} non è di {}", u, valore);
}

// An angle word in gon; NESSUNO, with the reason in \a errore, for a unit
// that is no angle or data that are no number.  Unit 4 is DDDMMSSs:
// 21437500 is 214 deg 37'50.0"; seconds and minutes of 60, the
// instrument's rounding, are the next minute and degree.
double angolo_parola(const Parola& p, char unita, UnitaAngolo& u,
                     std::string& errore) {
  const auto v = cifre(p.dati);
  if (!v) {
    errore = "dati non numerici";
    return NESSUNO;
  }
  double gon;
  switch (unita) {
    case '2':
      u = UnitaAngolo::GON;
      gon = static_cast<double>(*v) / 1e5;
      break;
    case '3':
      u = UnitaAngolo::GRADI;
      gon = a_gon(static_cast<double>(*v) / 1e5, u);
      break;
    case '4':
      u = UnitaAngolo::DMS;
      gon = dms_a_gon(static_cast<double>(*v / 100000),
                      static_cast<double>((*v / 1000) % 100),
                      static_cast<double>((*v / 10) % 100) +
                          static_cast<double>(*v % 10) / 10.0);
      if (std::isnan(gon)) {
        errore = "primi o secondi oltre 60";
        return NESSUNO;
      }
      break;
    case '5':
      u = UnitaAngolo::MIL;
      gon = a_gon(static_cast<double>(*v) / 1e4, u);
      break;
    default:
      errore = unita_errata(unita, "un angolo");
      return NESSUNO;
  }
  return p.negativo ? -gon : gon;
}

// A length in metres from digits \a x in unit \a unita: 0 and 6 are metres
// in mm and tenths of mm, 8 in hundredths of mm; 1 and 7 feet in
// thousandths and ten-thousandths, taken as international feet.  NESSUNO
// for any other unit.
double lunghezza_in(double x, char unita, UnitaDistanza& u) {
  switch (unita) {
    case '0': u = UnitaDistanza::METRI; return x / 1e3;
    case '6': u = UnitaDistanza::METRI; return x / 1e4;
    case '8': u = UnitaDistanza::METRI; return x / 1e5;
    case '1': u = UnitaDistanza::PIEDI; return a_metri(x / 1e3, u);
    case '7': u = UnitaDistanza::PIEDI; return a_metri(x / 1e4, u);
    default: return NESSUNO;
  }
}

// A length word in metres; NESSUNO, with the reason in \a errore, for a
// unit that is no length or data that are no number.
double lunghezza_parola(const Parola& p, char unita, UnitaDistanza& u,
                        std::string& errore) {
  const auto v = cifre(p.dati);
  if (!v) {
    errore = "dati non numerici";
    return NESSUNO;
  }
  const double m = lunghezza_in(static_cast<double>(*v), unita, u);
  if (std::isnan(m)) {
    errore = unita_errata(unita, "una lunghezza");
    return NESSUNO;
  }
  return p.negativo ? -m : m;
}

// A height in an information word of a set-up's code block (43, 44).  The
// instrument writes what the surveyor keyed: digits in the unit of column
// 6 when it names a length; without a unit, millimetres as the length
// words' default, or metres when the value is written with a point
// ("1.550").
double altezza_info(const Parola& p, UnitaDistanza& u, std::string& errore) {
  const char unita = unita_parola(p);
  const std::string_view d = rifila(p.dati);
  if (d.find('.') != std::string_view::npos) {
    const auto m = leggi_numero(d);
    if (!m || !std::isfinite(*m)) {
      errore = "altezza non numerica";
      return NESSUNO;
    }
    u = UnitaDistanza::METRI;
    return p.negativo ? -*m : *m;
  }
  const auto v = cifre(d);
  if (!v) {
    errore = "altezza non numerica";
    return NESSUNO;
  }
  double m = lunghezza_in(static_cast<double>(*v), unita, u);
  if (std::isnan(m))
    m = lunghezza_in(static_cast<double>(*v), '0', u);
  return p.negativo ? -m : m;
}

// Coordinates a block gives, in metres: a station's own (84-86) or those
// the instrument computed for the point it measured (81-83).  NESSUNO
// where the block lacks one.
struct Coordinate {
  std::string nome;
  double e = NESSUNO, n = NESSUNO, q = NESSUNO;
  bool stazione = false;
  std::size_t riga = 0;
};

// One block a line.  A set-up comes in one of the ways GSI has:
//   - a station block: the station's name (11) with its coordinates
//     (84-86) or instrument height (88), no Hz and nothing measured; the
//     target height (87) may stand beside them.  Instruments that write
//     88 on every block make a sight without Hz look like one: a block
//     with V (22) or a distance (31, 32) is a sight, discarded;
//   - a code block (41) of the set-up: the surveyor's code list names the
//     code (2, 21, ... it varies), and the information words after it are
//     the station's name (42), the instrument height (43) and the target
//     height (44).  A code block of value 2 is a set-up whatever it holds
//     beside; one of any other value is when it holds a name in 42, a
//     height in 43 and no information word but 44.  Other code blocks
//     carry the codes of points and hold nothing the survey keeps;
//   - none at all: the instrument height (88) beside every observation.
// Every set-up is a station of its own, even the same one written twice
// in a row: the sights after a set-up are the later one's.  A block with
// a point name (11) and Hz (21) is an observation; one with target
// coordinates (81-83) and no Hz a point of coordinates, a known point of
// the download.
//
// What the download knows goes beside the survey: a station block's
// coordinates (84-86) are the station's known point; 81-83 beside an
// observation are what the instrument computed for its point, a check.
// A station block with an orientation correction (25) was oriented on the
// instrument, and the Hz readings after it are azimuths already: the
// instrument applied 25 before writing them, so the set-up's recorded
// orientation is 0 and 25 is never added again.  The sample below, read
// both ways against the coordinates the instrument computed, agrees only
// when the readings are taken as they are.
//
// A word whose unit column is "." says no unit.  Its digits are read in
// the unit the surveyor chose for the download; before a choice, as gon
// and millimetres, and the conversion says the units are uncertain, with
// a proposal from the angles' values, so that the question is asked
// before anything is stored.
class LettoreGsi {
 public:
  void riserva(std::size_t byte) { m_.riserva_scarico(byte); }
  LettoreGsi(std::string_view nome, const UnitaScelte& scelte)
      : m_(nome), scelte_(scelte) {}

  void riga(std::string_view riga) {
    ++n_;
    m_.letta();
    leggi_blocco(riga, blocco_);
    if (blocco_.parole.empty()) {
      m_.scarta(n_, "non è un blocco GSI");
      return;
    }
    (blocco_.g16 ? sedici_ : otto_) = true;
    std::fill(std::begin(w_), std::end(w_), nullptr);
    for (const Parola& p : blocco_.parole)
      if (p.wi >= 0)
        w_[p.wi] = &p;
    guasti_.clear();
    for (const std::string_view t : blocco_.estranei)
      guasti_.push_back(fmt::format("\"{:.24}\" non è una parola GSI", t));
    if (w_[41])
      codice();
    else
      misura();
    // Words that could not be read, of a block whose other words were
    // kept.
    for (const std::string& g : guasti_)
      m_.valore_scartato(n_, g);
  }

  Conversione fine() && {
    std::string f = u_.testo(fmt::format(
        "Leica GSI-{}", otto_ && sedici_ ? "8/16" : sedici_ ? "16" : "8"));
    const bool incerte = angoli_incerti_ || distanze_incerti_;
    if (incerte || (scelte_.scelte() && (angoli_scelti_ || distanze_scelte_)))
      f += scelte_.scelte() ? scelte_.nota() : " (unità non indicate)";
    m_.formato(std::move(f));
    Conversione c = std::move(m_).fine(false);
    if (incerte)
      c.incerte =
          indizi_.incerte(angoli_incerti_, distanze_incerti_, UnitaAngolo::DMS);
    return c;
  }

 private:
  void codice() {
    const bool due = cifre(w_[41]->dati) == 2;
    bool altre = false;
    for (int wi = 45; wi <= 49; ++wi)
      altre = altre || w_[wi];
    const std::string nome = testo(42);
    if (!due && (nome.empty() || !w_[43] || altre))
      return;
    const std::size_t guasti = guasti_.size();
    const double ih = altezza(43), th = altezza(44);
    if (!due && std::isnan(ih)) {
      // No height in 43: the code of a point, whose information words
      // are no values of ours.
      guasti_.resize(guasti);
      return;
    }
    if (nome.empty()) {
      scarta("stazione GSI senza nome");
      return;
    }
    m_.stazione(nome, ih, n_);
    m_.altezza_prisma(th, n_);
  }

  void misura() {
    const std::string punto = testo(11);
    // A target height out of range discards the block's observation.
    const bool th_valida = m_.altezza_prisma(lunghezza(87), n_);
    if (!w_[21]) {
      senza_direzione(punto);
      return;
    }
    const double hz = angolo(21);
    const double v = angolo(22);
    const double sd = lunghezza(31), hd = lunghezza(32);
    // Instruments that write no station block give the instrument height
    // beside every observation.  One out of range is left out, the sight
    // kept.
    const double ih = lunghezza(88);
    if (m_.altezza_registrabile(ih))
      m_.altezza_strumento(ih, n_);
    else
      guasti_.push_back(fmt::format("altezza strumentale {} fuori scala", ih));
    coordinate(punto, 81, false);
    if (!th_valida)
      return;
    if (std::isnan(hz)) {
      scarta(fmt::format("punto {} senza direzione Hz leggibile",
                         nome_in_nota(punto)));
      return;
    }
    Osservazione o;
    o.nome = punto;
    o.hz = hz;
    o.v = v;
    o.sd = sd;
    o.hd = hd;
    o.codice = testo(71);
    o.faccia2 = faccia_due(v);
    o.riga = n_;
    m_.osservazione(std::move(o));
  }

  // A block without Hz: a measurement that cannot be placed (even with the
  // instrument height written beside it, as on every block), a station
  // set-up, or a point of coordinates.
  void senza_direzione(const std::string& punto) {
    if (w_[22] || w_[31] || w_[32]) {
      scarta(fmt::format("punto {} senza direzione Hz", nome_in_nota(punto)));
    } else if (w_[84] || w_[85] || w_[86] || w_[88]) {
      const double ih = lunghezza(88);
      const double correzione = angolo(25);
      coordinate(punto, 84, true);
      if (punto.empty()) {
        scarta("stazione GSI senza nome");
        return;
      }
      m_.stazione(punto, ih, n_);
      if (!std::isnan(correzione))
        m_.orientamento(0.0, n_);
    } else if (w_[81] || w_[82] || w_[83]) {
      coordinate(punto, 81, false);
      m_.coordinate();
    }
  }

  // The coordinates of words \a primo to primo + 2 (81-83 or 84-86), when
  // the block has any.
  void coordinate(const std::string& nome, int primo, bool stazione) {
    if (!w_[primo] && !w_[primo + 1] && !w_[primo + 2])
      return;
    Coordinate c;
    c.nome = nome;
    c.e = lunghezza(primo);
    c.n = lunghezza(primo + 1);
    c.q = lunghezza(primo + 2);
    c.stazione = stazione;
    c.riga = n_;
    consegna(c);
  }

  // A station's coordinates are its known point, unless all three are
  // zero: a set-up on no coordinates writes them so.  Target coordinates
  // beside an observation are the instrument's computed ones; alone in a
  // block, a known point with the block's code.
  void consegna(const Coordinate& c) {
    if (c.stazione) {
      if (c.e != 0.0 || c.n != 0.0 || (!std::isnan(c.q) && c.q != 0.0))
        m_.punto_noto(c.nome, c.e, c.n, c.q, {}, c.riga);
    } else if (w_[21]) {
      m_.coordinate_strumento(c.nome, c.e, c.n, c.q, c.riga);
    } else {
      m_.punto_noto(c.nome, c.e, c.n, c.q, testo(71), c.riga);
    }
  }

  // Discards the block with \a motivo, followed by its words that could
  // not be read.
  void scarta(std::string motivo) {
    for (const std::string& g : guasti_)
      motivo += "; " + g;
    guasti_.clear();
    m_.scarta(n_, motivo);
  }

  // Word \a wi as an angle or a length, in gon and metres; NESSUNO when
  // the block lacks it or it cannot be read, which is noted among the
  // block's unreadable words.
  double angolo(int wi) {
    if (!w_[wi])
      return NESSUNO;
    UnitaAngolo ua = UnitaAngolo::GON;
    std::string errore;
    char unita = unita_parola(*w_[wi]);
    if (unita == '.') {
      if (scelte_.angoli) {
        unita = *scelte_.angoli == UnitaAngolo::GRADI ? '3'
                : *scelte_.angoli == UnitaAngolo::DMS ? '4'
                : *scelte_.angoli == UnitaAngolo::MIL ? '5'
                                                      : '2';
        angoli_scelti_ = true;
      } else {
        // Gon, DDD.MMSS and decimal degrees all write their digits with
        // five decimals.
        const auto d = cifre(w_[wi]->dati);
        const std::string t =
            d ? fmt::format("{}.{:05}", *d / 100000, *d % 100000) : "";
        wi == 22 ? indizi_.v(t) : indizi_.hz(t);
        angoli_incerti_ = true;
        unita = '2';
      }
    }
    const double v = angolo_parola(*w_[wi], unita, ua, errore);
    nota(wi, v, errore);
    if (!std::isnan(v))
      u_.nota(ua);
    return v;
  }

  double lunghezza(int wi) {
    if (!w_[wi])
      return NESSUNO;
    UnitaDistanza ud = UnitaDistanza::METRI;
    std::string errore;
    char unita = unita_parola(*w_[wi]);
    if (unita == '.') {
      if (scelte_.distanze) {
        unita = *scelte_.distanze == UnitaDistanza::METRI ? '0' : '1';
        distanze_scelte_ = true;
      } else {
        distanze_incerti_ = true;
        unita = '0';
      }
    }
    const double v = lunghezza_parola(*w_[wi], unita, ud, errore);
    nota(wi, v, errore);
    if (!std::isnan(v))
      u_.nota(ud);
    return v;
  }

  // A height in an information word of a set-up's code block.
  double altezza(int wi) {
    if (!w_[wi])
      return NESSUNO;
    UnitaDistanza ud = UnitaDistanza::METRI;
    std::string errore;
    const double v = altezza_info(*w_[wi], ud, errore);
    nota(wi, v, errore);
    if (!std::isnan(v))
      u_.nota(ud);
    return v;
  }

  void nota(int wi, double v, const std::string& errore) {
    if (std::isnan(v))
      guasti_.push_back(
          fmt::format("parola {:.24}: {}", w_[wi]->testo, errore));
  }

  std::string testo(int wi) const {
    return w_[wi] ? senza_zeri(w_[wi]->dati) : std::string();
  }

  Mappatura m_;
  UnitaViste u_;
  const UnitaScelte scelte_;  // the units of words that give none
  IndiziUnita indizi_;        // the values of angle words without a unit
  bool angoli_incerti_ = false, distanze_incerti_ = false;
  bool angoli_scelti_ = false, distanze_scelte_ = false;
  std::size_t n_ = 0;
  bool otto_ = false, sedici_ = false;  // GSI-8 and GSI-16 blocks came
  BloccoGsi blocco_;                    // the words of the current line
  const Parola* w_[100] = {};           // the block's words by index
  std::vector<std::string> guasti_;     // the block's unreadable words
};

}  // namespace

bool riconosce_gsi(std::string_view riga) {
  BloccoGsi b;
  leggi_blocco(riga, b);
  return b.regolare;
}

Conversione leggi_gsi_righe(const Righe& righe, std::size_t byte,
                            std::string_view nome, const UnitaScelte& scelte) {
  LettoreGsi l(nome, scelte);
  l.riserva(byte);
  righe([&](std::string_view r) {
    l.riga(r);
    return true;
  });
  return std::move(l).fine();
}

Conversione leggi_gsi(std::span<char> byte, std::string_view nome,
                      const UnitaScelte& scelte) {
  return leggi_gsi_righe([&](const auto& riga) { per_riga_ril(byte, riga); },
                         byte.size(), nome, scelte);
}

}  // namespace zor
