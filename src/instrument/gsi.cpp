// Leica GSI-8 and GSI-16 blocks, as Leica, Wild, GeoMax and Stonex
// instruments write them to a card or send them over the serial line.
#include "instrument/gsi.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "instrument/conversione.h"

namespace zor {

namespace {

// A GSI word, columns counted from 1 (GSI-8; GSI-16 has 16 data columns):
//   1-2   word index (WI); 5xx and 9xx take column 3 too
//   3-6   for WI 11 and 41 a block number; otherwise automatic index,
//         input mode and, in column 6, the unit ("." when not given)
//   7     sign
//   8-15  data, right-justified and zero-filled, text too
// Words are followed by one blank.
struct Parola {
  int wi;
  char unita;
  bool negativo;
  std::string_view dati;
};

bool cifra(char c) { return c >= '0' && c <= '9'; }

// The words of one block into \a out; false when the line is not a GSI
// block.
bool parole(std::string_view riga, bool& g16, std::vector<Parola>& out) {
  out.clear();
  if (riga.empty() || riga.find('=') != std::string_view::npos)
    return false;
  g16 = riga[0] == '*';
  if (g16)
    riga.remove_prefix(1);
  const std::size_t w = g16 ? 23 : 15;  // a word without its blank
  for (std::size_t i = 0; i < riga.size(); i += w + 1) {
    const std::string_view p = riga.substr(i, w);
    if (p.size() != w || (i + w < riga.size() && riga[i + w] != ' '))
      return false;
    if (!cifra(p[0]) || !cifra(p[1]) || (p[6] != '+' && p[6] != '-'))
      return false;
    for (std::size_t k = 2; k < 6; ++k)
      if (!cifra(p[k]) && p[k] != '.')
        return false;
    int wi = (p[0] - '0') * 10 + (p[1] - '0');
    // Three-digit indexes (ppm and prism constant, 5xx; 9xx) are not used.
    if ((p[0] == '5' || p[0] == '9') && cifra(p[2]))
      wi = -1;
    out.push_back({wi, p[5], p[6] == '-', p.substr(7)});
  }
  return !out.empty();
}

// An angle word in gon; NaN for a unit that is no angle or data that are
// no number.  Unit 4 is DDDMMSSs: 21437500 is 214 deg 37'50.0".
double angolo_parola(const Parola& p, UnitaAngolo& u) {
  const auto v = cifre(p.dati);
  if (!v)
    return NESSUNO;
  double gon;
  switch (p.unita) {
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
      if (std::isnan(gon))
        return NESSUNO;
      break;
    case '5':
      u = UnitaAngolo::MIL;
      gon = a_gon(static_cast<double>(*v) / 1e4, u);
      break;
    default:
      return NESSUNO;
  }
  return p.negativo ? -gon : gon;
}

// A length word in metres.  Units 0 and 6 are metres in mm and tenths of
// mm, 8 in hundredths of mm; 1 and 7 feet in thousandths and
// ten-thousandths, taken as international feet.
double lunghezza_parola(const Parola& p, UnitaDistanza& u) {
  const auto v = cifre(p.dati);
  if (!v)
    return NESSUNO;
  double m;
  const double x = static_cast<double>(*v);
  switch (p.unita) {
    case '0': u = UnitaDistanza::METRI; m = x / 1e3; break;
    case '6': u = UnitaDistanza::METRI; m = x / 1e4; break;
    case '8': u = UnitaDistanza::METRI; m = x / 1e5; break;
    case '1': u = UnitaDistanza::PIEDI; m = a_metri(x / 1e3, u); break;
    case '7': u = UnitaDistanza::PIEDI; m = a_metri(x / 1e4, u); break;
    default: return NESSUNO;
  }
  return p.negativo ? -m : m;
}

// One block a line.  A station comes as a code block (WI 41) followed by
// its info words, or as a block of the set-up's words (84-88) without Hz;
// a block with Hz is an observation.
class LettoreGsi {
 public:
  explicit LettoreGsi(std::string_view nome) : m_(nome) {}

  void riga(std::string_view riga) {
    ++n_;
    m_.letta();
    bool g16 = false;
    if (!parole(riga, g16, blocco_)) {
      m_.scarta(n_, "non è un blocco GSI");
      return;
    }
    (g16 ? sedici_ : otto_) = true;
    std::fill(std::begin(w_), std::end(w_), nullptr);
    for (const Parola& p : blocco_)
      if (p.wi >= 0)
        w_[p.wi] = &p;
    errato_ = false;
    if (w_[41])
      codice();
    else
      misura();
  }

  Conversione fine() && {
    m_.formato(u_.testo(fmt::format(
        "Leica GSI-{}", otto_ && sedici_ ? "8/16" : sedici_ ? "16" : "8")));
    return std::move(m_).fine(false);
  }

 private:
  // A code block of value 2 opens a station: name, height of the
  // instrument and of the target in the info words after it.  Any other
  // code block holds nothing the survey keeps.
  void codice() {
    if (cifre(w_[41]->dati) != 2)
      return;
    const std::string stazione = testo(42);
    const double ih = lunghezza(43), th = lunghezza(44);
    if (errato_ || stazione.empty()) {
      m_.scarta(n_, "stazione GSI con valori non validi");
      return;
    }
    m_.stazione(stazione, ih, n_);
    m_.altezza_prisma(th, n_);
  }

  void misura() {
    const std::string punto = testo(11);
    const double hz = angolo(21), v = angolo(22);
    const double sd = lunghezza(31), hd = lunghezza(32), th = lunghezza(87),
                 ih = lunghezza(88);
    if (errato_) {
      m_.scarta(n_, fmt::format("valore non numerico o unità sconosciuta "
                                "({})",
                                punto));
      return;
    }
    // A target height out of range discards the block's observation.
    const bool th_valida = m_.altezza_prisma(th, n_);
    if (!w_[21]) {
      senza_direzione(punto, ih);
      return;
    }
    // Instruments that write no station block give the instrument height
    // beside every observation.
    m_.altezza_strumento(ih, n_);
    if (!th_valida)
      return;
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

  // A block without Hz: a station set-up, a point of coordinates, or a
  // measurement that cannot be placed.
  void senza_direzione(const std::string& punto, double ih) {
    if (w_[84] || w_[85] || w_[86] || w_[88]) {
      if (punto.empty()) {
        m_.scarta(n_, "stazione GSI senza nome");
        return;
      }
      m_.stazione(punto, ih, n_);
    } else if (w_[81] || w_[82] || w_[83]) {
      m_.coordinate();
    } else if (w_[22] || w_[31] || w_[32]) {
      m_.scarta(n_, fmt::format("punto {} senza direzione Hz", punto));
    }
  }

  // Word \a wi as an angle, a length or text; NESSUNO or "" when the block
  // lacks it.  A value that cannot be read sets errato_.
  double angolo(int wi) {
    if (!w_[wi])
      return NESSUNO;
    UnitaAngolo ua = UnitaAngolo::GON;
    const double v = angolo_parola(*w_[wi], ua);
    errato_ |= std::isnan(v);
    if (!std::isnan(v))
      u_.nota(ua);
    return v;
  }

  double lunghezza(int wi) {
    if (!w_[wi])
      return NESSUNO;
    UnitaDistanza ud = UnitaDistanza::METRI;
    const double v = lunghezza_parola(*w_[wi], ud);
    errato_ |= std::isnan(v);
    if (!std::isnan(v))
      u_.nota(ud);
    return v;
  }

  std::string testo(int wi) const {
    return w_[wi] ? senza_zeri(w_[wi]->dati) : std::string();
  }

  Mappatura m_;
  UnitaViste u_;
  std::size_t n_ = 0;
  bool otto_ = false, sedici_ = false;  // GSI-8 and GSI-16 blocks came
  std::vector<Parola> blocco_;          // the words of the current line
  const Parola* w_[100] = {};           // the block's words by index
  bool errato_ = false;                 // a word of the block unreadable
};

}  // namespace

bool riconosce_gsi(std::string_view riga) {
  bool g16 = false;
  std::vector<Parola> p;
  return parole(riga, g16, p);
}

Conversione leggi_gsi(std::span<char> byte, std::string_view nome,
                      const UnitaScelte&) {
  LettoreGsi l(nome);
  per_riga_ril(byte, [&](std::string_view r) {
    l.riga(r);
    return true;
  });
  return std::move(l).fine();
}

}  // namespace zor
