// Topcon GTS memory downloads, as the older GTS instruments send them over
// the serial line.
#include "instrument/topcon_gts.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "formats/codepage.h"
#include "instrument/conversione.h"

namespace zor {

namespace {

bool cifra(char c) { return c >= '0' && c <= '9'; }

// \a n digits from \a pos of \a s as a whole number.
std::optional<long long> cifre_da(std::string_view s, std::size_t pos,
                                  std::size_t n) {
  if (pos + n > s.size())
    return std::nullopt;
  return cifre(s.substr(pos, n));
}

// Seven digits of an angle with its letter: "g" gon x 10^4, "d" DDDMMSS.
double angolo(long long v, char lettera, UnitaViste& u) {
  if (lettera == 'g') {
    u.nota(UnitaAngolo::GON);
    return static_cast<double>(v) / 1e4;
  }
  if (lettera == 'd') {
    const double gon = dms_a_gon(static_cast<double>(v / 10000),
                                 static_cast<double>((v / 100) % 100),
                                 static_cast<double>(v % 100));
    if (!std::isnan(gon))
      u.nota(UnitaAngolo::DMS);
    return gon;
  }
  return NESSUNO;
}

// A distance in thousandths with its letter: "m" metres, "f" feet.
double distanza(long long v, bool negativo, char lettera, UnitaViste& u) {
  UnitaDistanza ud;
  if (lettera == 'm')
    ud = UnitaDistanza::METRI;
  else if (lettera == 'f')
    ud = UnitaDistanza::PIEDI;
  else
    return NESSUNO;
  u.nota(ud);
  const double d = a_metri(static_cast<double>(v) / 1e3, ud);
  return negativo ? -d : d;
}

bool segno(char c) { return c == '+' || c == '-'; }

// A measurement with distance, after its " ?":
//   +SSSSSSSSuVVVVVVV+HHHHHHHa+DDDDDDDDt...
// SD in thousandths, its unit letter, V, sign and Hz, their angle letter,
// sign and HD; what follows HD is not used.  False when the layout is not
// there.
bool misura(std::string_view s, Osservazione& o, UnitaViste& u) {
  const auto sd = cifre_da(s, 1, 8), v = cifre_da(s, 10, 7),
             hz = cifre_da(s, 18, 7);
  if (s.size() < 26 || !segno(s[0]) || !sd || !v || !segno(s[17]) || !hz)
    return false;
  o.v = angolo(*v, s[25], u);
  o.hz = angolo(*hz, s[25], u);
  if (s[17] == '-')
    o.hz = -o.hz;
  o.sd = distanza(*sd, s[0] == '-', s[9], u);
  if (std::isnan(o.v) || std::isnan(o.hz) || std::isnan(o.sd))
    return false;
  if (const auto hd = cifre_da(s, 27, 8); hd && segno(s[26]))
    o.hd = distanza(*hd, s[26] == '-', s[9], u);
  return true;
}

// Angles only, after its " <": V, sign and Hz, the angle letter, with a
// sign before V allowed (no source gives this layout; it is the distance
// measurement's without the distance).
bool solo_angoli(std::string_view s, Osservazione& o, UnitaViste& u) {
  if (!s.empty() && segno(s[0]))
    s.remove_prefix(1);
  const auto v = cifre_da(s, 0, 7), hz = cifre_da(s, 8, 7);
  if (s.size() < 16 || !v || !segno(s[7]) || !hz)
    return false;
  o.v = angolo(*v, s[15], u);
  o.hz = angolo(*hz, s[15], u);
  if (s[7] == '-')
    o.hz = -o.hz;
  return !std::isnan(o.v) && !std::isnan(o.hz);
}

// The items' characters: bit 7 cleared unless they are a file's text
// (\a testo, UTF-8), STX ... ETX framing and the four
// checksum digits before ETX removed, line ends and NULs dropped, up to EOT
// or Ctrl-Z.  Blanks stay: a measurement item opens with one, and it may
// stand at the end of a block.
std::string dati_memoria(std::span<const char> byte, bool testo) {
  const char bit = testo ? '\xff' : '\x7f';
  std::string dati;
  dati.reserve(byte.size());
  std::size_t blocco = std::string::npos;  // where the open block's data begin
  for (const char b : byte) {
    const char c = static_cast<char>(b & bit);
    if (c == '\x04' || c == '\x1a')
      break;
    if (c == '\x02') {
      blocco = dati.size();
    } else if (c == '\x03') {
      if (blocco != std::string::npos && dati.size() - blocco >= 4 &&
          std::all_of(dati.end() - 4, dati.end(), cifra))
        dati.resize(dati.size() - 4);
      blocco = std::string::npos;
    } else if (c != '\r' && c != '\n' && c != '\0') {
      dati += c;
    }
  }
  return dati;
}

// A station waits for its instrument height, a measurement for its code and
// target height: each is stored when an item of another kind comes.
class LettoreGts {
 public:
  void riserva(std::size_t byte) { m_.riserva_scarico(byte); }
  explicit LettoreGts(std::string_view nome) : m_(nome) {}

  // One item, leading blanks removed but for the measurement's own.
  void voce(std::string_view voce) {
    ++n_;
    m_.letta();
    voce_ = voce;
    const std::string_view testo = voce.substr(1);
    const std::string t(rifila(testo));
    switch (voce[0]) {
      case '\'':
        stazione(t);
        break;
      case '(':
        break;  // the station's code
      case ')':
        altezza_strumento(t);
        break;
      case '+':
        chiudi();
        punto_ = t;
        if (t.empty())
          scarta("punto senza nome");
        break;
      case '?':
      case '<':
        misurazione(voce[0], testo);
        break;
      case 'W':
        chiudi();
        m_.coordinate();
        break;
      case '*':
        if (misurato_)
          misurato_->codice = t;
        break;
      case ',':
        altezza_prisma(t);
        break;
      default:
        scarta("voce sconosciuta");
    }
  }

  Conversione fine() && {
    chiudi();
    m_.formato(u_.testo("Topcon GTS (memoria)"));
    return std::move(m_).fine(false);
  }

 private:
  void scarta(std::string_view motivo) {
    m_.scarta(0, fmt::format("voce {} ({:.20}): {}", n_, voce_, motivo));
  }

  // A number item; NaN when it holds none.
  static double numero(std::string_view t) {
    const auto v = campo_numero(t);
    return v ? *v : NESSUNO;
  }

  void stazione(const std::string& t) {
    chiudi();
    if (t.empty()) {
      scarta("stazione senza nome");
      return;
    }
    stazione_ = t;
    ih_ = NESSUNO;
    riga_stazione_ = n_;
  }

  void altezza_strumento(std::string_view t) {
    const double h = numero(t);
    if (std::isnan(h))
      scarta("altezza strumentale non valida");
    else if (!stazione_.empty())
      ih_ = h;
    else
      m_.altezza_strumento(h, n_);
  }

  void misurazione(char tipo, std::string_view testo) {
    chiudi();
    if (punto_.empty()) {
      scarta("misura senza punto");
      return;
    }
    Osservazione o;
    o.nome = punto_;
    o.riga = n_;
    if (!(tipo == '?' ? misura(testo, o, u_) : solo_angoli(testo, o, u_))) {
      scarta("misura non leggibile");
      return;
    }
    misurato_ = std::move(o);
  }

  void altezza_prisma(std::string_view t) {
    const double h = numero(t);
    if (std::isnan(h))
      scarta("altezza del prisma non valida");
    else if (misurato_)
      misurato_->th = h;
    else
      m_.altezza_prisma(h, n_);
  }

  void chiudi() {
    if (misurato_) {
      misurato_->faccia2 = faccia_due(misurato_->v);
      m_.osservazione(std::move(*misurato_));
    }
    misurato_.reset();
    if (!stazione_.empty())
      m_.stazione(std::move(stazione_), ih_, riga_stazione_);
    stazione_.clear();
  }

  Mappatura m_;
  UnitaViste u_;
  std::size_t n_ = 0;       // items, from 1
  std::string_view voce_;   // the current item, for a discarded one's note
  std::string punto_;       // the target of the measurements to come
  std::optional<Osservazione> misurato_;  // waits for its code and height
  std::string stazione_;    // waits for its height
  double ih_ = NESSUNO;
  std::size_t riga_stazione_ = 0;
};

}  // namespace

bool riconosce_topcon(std::string_view riga) {
  return riga.size() >= 2 && riga[0] == '_' &&
         (riga[1] == '\'' || riga[1] == '+' || riga[1] == ' ');
}

Conversione leggi_topcon(std::span<char> byte, std::string_view nome,
                         const UnitaScelte&) {
  // A file's text comes decoded, behind a byte-order mark.
  const bool testo =
      std::string_view(byte.data(), byte.size()).starts_with(BOM_UTF8);
  const std::string dati =
      dati_memoria(testo ? byte.subspan(BOM_UTF8.size()) : byte, testo);
  LettoreGts l(nome);
  l.riserva(byte.size());
  std::string_view resto = dati;
  while (!resto.empty()) {
    const std::size_t fine = resto.find('_');
    std::string_view voce = resto.substr(0, fine);
    resto = fine == std::string_view::npos ? std::string_view()
                                            : resto.substr(fine + 1);
    voce = voce.substr(std::min(voce.size(), voce.find_first_not_of(' ')));
    if (!rifila(voce).empty())
      l.voce(voce);
  }
  return std::move(l).fine();
}

}  // namespace zor
