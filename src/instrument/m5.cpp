// Zeiss M5 lines, as Zeiss Elta and Trimble M3 instruments record them and
// send them over the serial line.
#include "instrument/m5.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "formats/codepage.h"
#include "instrument/conversione.h"

namespace zor {

namespace {

// An M5 line, 119 bytes, columns counted from 1; blanks are significant,
// so every field is cut by column:
//   1-6     "For M5" (or "For_M5"), then "|"
//   8-16    "Adr" and the line's address (12-16), then "|"
//   18-20   line type: "PIn" a point, "TI" a text
//   22-48   information block: the code and the point name of a point
//           line, blank-separated with the name last; the text of a text
//           line.  Then "|".
//   50-71, 73-94, 96-117   three value blocks, each followed by "|": the
//           value's type (2 characters), the value (14), its unit (4),
//           blank-separated
//   119     error flag: blank when the instrument found nothing wrong
// Lines saved after a download lose their trailing blanks: a short line
// has empty blocks.
constexpr std::size_t TIPO = 17, INFORMAZIONI = 21, LARGHEZZA_INFO = 27;
constexpr std::size_t BLOCCHI[3] = {49, 72, 95};
constexpr std::size_t LARGHEZZA_BLOCCO = 22;
constexpr std::size_t ERRORE = 118;

bool separatore(std::size_t i) {
  return i == 6 || i == 16 || i == 48 || i == 71 || i == 94 || i == 117;
}

std::string_view colonne(std::string_view riga, std::size_t da,
                         std::size_t n) {
  return da < riga.size() ? riga.substr(da, n) : std::string_view();
}

// What the values of one line say, in gon and metres; NESSUNO when absent.
struct Valori {
  double hz = NESSUNO, v = NESSUNO, sd = NESSUNO, hd = NESSUNO;
  double th = NESSUNO, ih = NESSUNO;
  // Coordinates: X north, Y east, Z height, as the Zeiss recorders write
  // them.
  double x = NESSUNO, y = NESSUNO, z = NESSUNO;
  bool coordinate = false;
  bool om = false;  // the line records an orientation (Om)
};

class LettoreM5 {
 public:
  void riserva(std::size_t byte) { m_.riserva_scarico(byte); }
  explicit LettoreM5(std::string_view nome) : m_(nome) {}

  // False once the line "END" has come.
  bool riga(std::string_view r) {
    ++n_;
    m_.letta();
    if (r == "END")
      return false;
    // A file read in gives its lines as UTF-8, where an accented letter
    // takes more than one byte: columns are counted in characters, on the
    // line in the survey's code page, one byte each, and the texts cut
    // from it are turned back.
    cp437_ = !ascii(r);
    if (cp437_) {
      riga_cp437_ = a_cp437(r);
      r = riga_cp437_;
    }
    if (!riconosce_m5(r)) {
      m_.scarta(n_, "non è una riga M5");
      return true;
    }
    // A separator out of place, or missing: a byte lost or added on the
    // line, and no column after it can be trusted.
    for (std::size_t i = 0; i < r.size() && i < ERRORE; ++i)
      if ((r[i] == '|') != separatore(i)) {
        m_.scarta(n_, "colonne fuori posto");
        return true;
      }
    if (r.size() > ERRORE && r[ERRORE] != ' ') {
      m_.scarta(n_, "misura segnalata errata dallo strumento");
      return true;
    }
    Valori val;
    std::string errore;
    for (const std::size_t b : BLOCCHI)
      if (!blocco(colonne(r, b, LARGHEZZA_BLOCCO), val, errore)) {
        m_.scarta(n_, errore);
        return true;
      }
    const std::string_view tipo = rifila(colonne(r, TIPO, 3));
    const std::string_view info =
        rifila(colonne(r, INFORMAZIONI, LARGHEZZA_INFO));
    if (tipo == "TI")
      testo(info, val);
    else if (tipo.size() == 3 && tipo.starts_with("PI"))
      punto(info, val);
    else {
      m_.scarta(n_, fmt::format("tipo di riga {} sconosciuto", testo(tipo)));
      return true;
    }
    if (val.om)
      orientata(n_);
    return true;
  }

  Conversione fine() && {
    if (!tenute_.empty())
      stazione_aggiunta();
    m_.formato(u_.testo("Zeiss M5"));
    Conversione c = std::move(m_).fine(false);
    // The stations put in here come first among the notes, where the one
    // the mapping puts before the first sights would stand.
    c.note.insert(c.note.begin(), aggiunte_.begin(), aggiunte_.end());
    return c;
  }

 private:
  // One value block into \a val; false, with the reason, when it holds
  // something other than a known type, a number and its unit.
  bool blocco(std::string_view b, Valori& val, std::string& errore) {
    const std::string_view tipo =
        rifila(b.substr(0, std::min<std::size_t>(2, b.size())));
    const std::string_view resto = rifila(b.size() > 2 ? b.substr(2) : "");
    if (tipo.empty() && resto.empty())
      return true;
    const std::size_t spazio = resto.find_last_of(' ');
    const std::string_view numero = spazio == std::string_view::npos
                                        ? resto
                                        : rifila(resto.substr(0, spazio));
    const std::string_view unita =
        spazio == std::string_view::npos ? "" : resto.substr(spazio + 1);
    const bool angolo = tipo == "Hz" || tipo.starts_with("V") || tipo == "Om";
    const bool lunghezza = tipo == "SD" || tipo == "HD" || tipo == "h" ||
                           tipo == "th" || tipo == "ih" || tipo == "X" ||
                           tipo == "Y" || tipo == "Z";
    // Values the survey has no place for, whatever they hold.
    if (!angolo && !lunghezza)
      return true;
    const auto non_valido = [&] {
      errore = fmt::format("valore {} non valido",
                           tipo.empty() ? "?" : testo(tipo));
      return false;
    };
    const auto sconosciuta = [&] {
      errore = fmt::format("unità \"{}\" sconosciuta per {}", testo(unita),
                           testo(tipo));
      return false;
    };
    double x;
    if (angolo) {
      UnitaAngolo u;
      if (unita == "gon" || unita == "grd")
        u = UnitaAngolo::GON;
      else if (unita == "deg")
        u = UnitaAngolo::GRADI;
      else if (unita == "DMS")
        u = UnitaAngolo::DMS;
      else if (unita == "mil")
        u = UnitaAngolo::MIL;
      else
        return sconosciuta();
      x = testo_a_gon(numero, u);
      if (!std::isfinite(x))
        return non_valido();
      u_.nota(u);
    } else {
      UnitaDistanza u;
      if (unita == "m")
        u = UnitaDistanza::METRI;
      else if (unita == "ft")
        u = UnitaDistanza::PIEDI;
      else
        return sconosciuta();
      const auto n = campo_metri(numero, u);
      if (!n || !std::isfinite(*n))
        return non_valido();
      x = *n;
      u_.nota(u);
    }
    return assegna(tipo, x, val, errore);
  }

  // Value \a x of type \a tipo, in gon or metres, into \a val; false, with
  // the reason, for a vertical angle that cannot be told.
  bool assegna(std::string_view tipo, double x, Valori& val,
               std::string& errore) const {
    if (tipo == "Hz") {
      val.hz = x;
    } else if (tipo == "V1") {
      val.v = x;
    } else if (tipo == "V3") {
      // A height angle, 0 at the horizon: the zenith angle is its
      // complement, reduced into [0, 400) so that face II stays past 200.
      val.v = giro(100.0 - x);
    } else if (tipo.starts_with("V")) {
      // Other vertical references are not known well enough to be turned
      // into zenith angles: the line is refused rather than misread.
      errore = fmt::format("angolo verticale {} non gestito", testo(tipo));
      return false;
    } else if (tipo == "SD") {
      val.sd = x;
    } else if (tipo == "HD") {
      val.hd = x;
    } else if (tipo == "th") {
      val.th = x;
    } else if (tipo == "ih") {
      val.ih = x;
    } else if (tipo == "X" || tipo == "Y" || tipo == "Z") {
      (tipo == "X" ? val.x : tipo == "Y" ? val.y : val.z) = x;
      val.coordinate = true;
    } else if (tipo == "Om") {
      val.om = true;
    }
    // The height difference (h) has no place in the survey.
    return true;
  }

  // An orientation (Om) recorded at line \a riga, on the station's line, its
  // orientation target's or a text line of the set-up: the instrument was
  // oriented, and the Hz readings of the set-up are azimuths already.  The
  // value is the correction the instrument applied, not one to apply
  // again: taken both ways, the coordinates the instrument computed for
  // the set-up's sights (X, Y, Z lines) come back only with a correction
  // of 0.  Before the station's line it waits for that line.
  void orientata(std::size_t riga) {
    if (attesa_)
      om_ = riga;
    else
      m_.orientamento(0.0, riga);
  }

  // A text line: "KN STAT" or "UN STAT" announce a station set-up; any
  // text line may carry the heights of instrument and target.
  void testo(std::string_view info, const Valori& val) {
    if (info.starts_with("KN STAT") || info.starts_with("UN STAT")) {
      // Orientation sights of a set-up whose station line never came keep
      // a station of their own.
      if (!tenute_.empty())
        stazione_aggiunta();
      om_ = 0;
      attesa_ = true;
      ih_attesa_ = NESSUNO;
    }
    altezze(val);
  }

  void altezze(const Valori& val) {
    m_.altezza_prisma(val.th, n_);
    if (std::isnan(val.ih))
      return;
    if (attesa_)
      ih_attesa_ = val.ih;
    else
      m_.altezza_strumento(val.ih, n_);
  }

  void punto(std::string_view info, const Valori& val) {
    // The name is the last word of the block (trimmed), the code the
    // first when there are two or more.
    const std::size_t primo = info.find(' '), ultimo = info.rfind(' ');
    const std::string nome = testo(rifila(
        primo == std::string_view::npos ? info : info.substr(ultimo + 1)));
    const std::string codice = testo(primo == std::string_view::npos
                                         ? std::string_view()
                                         : info.substr(0, primo));
    const bool hz = !std::isnan(val.hz);
    if (!hz && (codice == "S" || (attesa_ && codice != "A"))) {
      if (nome.empty()) {
        m_.scarta(n_, "stazione senza nome");
        return;
      }
      const double ih = std::isnan(val.ih) ? ih_attesa_ : val.ih;
      attesa_ = false;
      // A station line with coordinates: the station's known point.
      m_.punto_noto(nome, val.y, val.x, val.z, {}, n_);
      m_.stazione(nome, ih, n_);
      tenute_via();
      m_.altezza_prisma(val.th, n_);
      return;
    }
    if (!hz) {
      // A line of coordinates: the instrument's of a point this set-up
      // has observed, otherwise a known point.
      if (val.coordinate) {
        m_.coordinate();
        m_.coordinate_lette(nome, val.y, val.x, val.z, codice, n_);
      } else if (!std::isnan(val.v) || !std::isnan(val.sd) ||
                 !std::isnan(val.hd)) {
        m_.scarta(n_, fmt::format("punto {} senza direzione Hz",
                                  nome_in_nota(nome)));
      } else {
        altezze(val);
      }
      return;
    }
    Osservazione o;
    o.nome = nome;
    o.hz = val.hz;
    o.v = val.v;
    o.sd = val.sd;
    o.hd = val.hd;
    o.th = val.th;
    o.indietro = codice == "A";
    if (!o.indietro)
      o.codice = codice;
    // No flag says the face: a zenith angle past 200 gon is face II.
    o.faccia2 = faccia_due(o.v);
    o.riga = n_;
    if (attesa_ && o.indietro) {
      // The instrument may write the orientation target before the
      // station's own line: it waits for that line.
      tenute_.push_back(std::move(o));
      return;
    }
    if (attesa_)
      stazione_aggiunta();
    m_.osservazione(std::move(o));
  }

  // Sights after a station announced but never named: a station of their
  // own, not the previous one's, before the first of them; the summary
  // says so.
  void stazione_aggiunta() {
    std::string s = "STAZ";
    const auto preso = [&](const std::string& x) {
      return std::any_of(m_.record().begin(), m_.record().end(),
                         [&](const Record& r) { return r.nome == x; }) ||
             std::any_of(tenute_.begin(), tenute_.end(),
                         [&](const Osservazione& o) { return o.nome == x; });
    };
    for (int k = 1; preso(s); ++k)
      s = fmt::format("STAZ{}", k);
    const std::size_t riga = tenute_.empty() ? n_ : tenute_.front().riga;
    attesa_ = false;
    m_.stazione(s, ih_attesa_, riga);
    aggiunte_.push_back(fmt::format(
        "{:<26}: {} prima della riga {} (stazione annunciata senza nome)",
        "- STAZIONE AGGIUNTA", s, riga));
    tenute_via();
  }

  // The orientation sights held for the station just stored, and the
  // orientation recorded before it.
  void tenute_via() {
    if (om_ != 0)
      m_.orientamento(0.0, std::exchange(om_, 0));
    for (Osservazione& o : tenute_)
      m_.osservazione(std::move(o));
    tenute_.clear();
  }

  // Text cut from the current line, as UTF-8.
  std::string testo(std::string_view t) const {
    return cp437_ ? da_cp437(t) : std::string(t);
  }

  Mappatura m_;
  std::size_t n_ = 0;
  bool cp437_ = false;       // the current line is in code page 437
  std::string riga_cp437_;  // ... and this is it
  bool attesa_ = false;  // a station announced, its point line to come
  double ih_attesa_ = NESSUNO;
  std::size_t om_ = 0;  // line of an Om before the station's line, or 0
  // Orientation sights read while the station's line is still to come.
  std::vector<Osservazione> tenute_;
  std::vector<std::string> aggiunte_;  // the summary's stations put in
  UnitaViste u_;  // every unit met, for the summary
};

// The blank-separated words of \a t.
std::vector<std::string_view> parole(std::string_view t) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < t.size()) {
    if (t[i] == ' ' || t[i] == '\t') {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < t.size() && t[j] != ' ' && t[j] != '\t')
      ++j;
    out.push_back(t.substr(i, j - i));
    i = j;
  }
  return out;
}

// The coordinates of one record of the older recorders: the words after
// the name and code, "X", "Y", "Z" each followed by its value and, maybe,
// its unit ("m" or "ft").  X is north, Y east.  False when the record
// holds no readable X and Y.
bool coordinate_zeiss(const std::vector<std::string_view>& w,
                      std::size_t da, double& n, double& e, double& q) {
  n = e = q = NESSUNO;
  for (std::size_t k = da; k + 1 < w.size(); ++k) {
    if (w[k] != "X" && w[k] != "Y" && w[k] != "Z")
      continue;
    const bool piedi = k + 2 < w.size() && w[k + 2] == "ft";
    const auto v = campo_metri(
        w[k + 1], piedi ? UnitaDistanza::PIEDI : UnitaDistanza::METRI);
    if (!v || std::isnan(*v))
      continue;
    (w[k] == "X" ? n : w[k] == "Y" ? e : q) = *v;
  }
  return !std::isnan(n) && !std::isnan(e);
}

}  // namespace

bool riconosce_m5(std::string_view riga) {
  return riga.starts_with("For M5|") || riga.starts_with("For_M5");
}

bool riconosce_r5(std::string_view riga) { return riga.starts_with("For R5|"); }

bool riconosce_r4(std::string_view riga) { return riga.starts_with("For R4|"); }

bool riconosce_rec500(std::string_view riga) {
  return riga.size() > 5 &&
         std::all_of(riga.begin(), riga.begin() + 4,
                     [](char c) { return c >= '0' && c <= '9'; }) &&
         riga[4] == ' ';
}

Conversione leggi_zeiss_coordinate(std::span<char> byte,
                                   std::string_view nome,
                                   std::string_view formato) {
  Mappatura m(nome);
  std::size_t n = 0;
  const bool rec500 = formato == "Zeiss REC 500";
  per_riga_ril(byte, [&](std::string_view r) {
    ++n;
    m.letta();
    if (r == "END")
      return false;
    std::string nome_punto, codice;
    std::string valori;  // the value fields, which w looks into
    std::vector<std::string_view> w;
    std::size_t da = 0;
    if (rec500) {
      // Address, point number, code, then the values.
      w = parole(r);
      if (w.size() < 2 || !riconosce_rec500(r)) {
        m.scarta(n, "non è una riga REC 500");
        return true;
      }
      nome_punto = std::string(w[1]);
      if (w.size() > 2 && w[2] != "X" && w[2] != "Y" && w[2] != "Z") {
        codice = std::string(w[2]);
        da = 3;
      } else {
        da = 2;
      }
    } else {
      // "For R5|Adr NNNN|" (R4 has no address), then the kind of record,
      // a blank, a 3-character code and a 4-character point number, then
      // one field a value.
      std::vector<std::string_view> campi;
      std::string_view resto = r;
      for (std::size_t k; (k = resto.find('|')) != std::string_view::npos;
           resto.remove_prefix(k + 1))
        campi.push_back(resto.substr(0, k));
      campi.push_back(resto);
      const std::size_t tipo = formato == "Zeiss R5" ? 2 : 1;
      if (campi.size() <= tipo || campi[tipo].size() < 3) {
        m.scarta(n, "riga senza tipo di record");
        return true;
      }
      const std::string_view t = campi[tipo];
      if (!t.starts_with("KR"))
        return true;  // texts and the rest: nothing the survey keeps
      codice = std::string(rifila(t.substr(3, 3)));
      nome_punto = std::string(rifila(t.size() > 6 ? t.substr(6) : ""));
      for (std::size_t k = tipo + 1; k < campi.size(); ++k)
        (valori += ' ') += campi[k];
      w = parole(valori);
      if (nome_punto.empty()) {
        m.scarta(n, "punto senza nome");
        return true;
      }
    }
    double x, y, z;
    if (!coordinate_zeiss(w, da, x, y, z)) {
      m.scarta(n, fmt::format("punto {} senza coordinate X e Y leggibili",
                              nome_in_nota(nome_punto)));
      return true;
    }
    m.coordinate();
    m.punto_noto(nome_punto, y, x, z, codice, n);
    return true;
  });
  m.formato(std::string(formato));
  return std::move(m).fine(false);
}

Conversione leggi_m5(std::span<char> byte, std::string_view nome,
                     const UnitaScelte&) {
  LettoreM5 l(nome);
  l.riserva(byte.size());
  per_riga_ril(byte, [&](std::string_view r) { return l.riga(r); });
  return std::move(l).fine();
}

}  // namespace zor
