// Zeiss M5 lines, as Zeiss Elta and Trimble M3 instruments record them and
// send them over the serial line.
#include "instrument/m5.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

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
  bool coordinate = false;
};

class LettoreM5 {
 public:
  explicit LettoreM5(std::string_view nome) : m_(nome) {}

  // False once the line "END" has come.
  bool riga(std::string_view r) {
    ++n_;
    m_.letta();
    if (r == "END")
      return false;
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
    else
      m_.scarta(n_, fmt::format("tipo di riga {} sconosciuto", tipo));
    return true;
  }

  Conversione fine() && {
    m_.formato(u_.testo("Zeiss M5"));
    return std::move(m_).fine(false);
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
      errore = fmt::format("valore {} non valido", tipo.empty() ? "?" : tipo);
      return false;
    };
    const auto sconosciuta = [&] {
      errore = fmt::format("unità \"{}\" sconosciuta per {}", unita, tipo);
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
  static bool assegna(std::string_view tipo, double x, Valori& val,
                      std::string& errore) {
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
      errore = fmt::format("angolo verticale {} non gestito", tipo);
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
      val.coordinate = true;
    }
    // The orientation (Om) and the height difference (h) have no place in
    // the survey.
    return true;
  }

  // A text line: "KN STAT" or "UN STAT" announce a station set-up; any
  // text line may carry the heights of instrument and target.
  void testo(std::string_view info, const Valori& val) {
    if (info.starts_with("KN STAT") || info.starts_with("UN STAT")) {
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
    const std::string nome(rifila(primo == std::string_view::npos
                                      ? info
                                      : info.substr(ultimo + 1)));
    const std::string codice(primo == std::string_view::npos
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
      m_.stazione(nome, ih, n_);
      m_.altezza_prisma(val.th, n_);
      return;
    }
    if (!hz) {
      if (val.coordinate)
        m_.coordinate();
      else if (!std::isnan(val.v) || !std::isnan(val.sd) ||
               !std::isnan(val.hd))
        m_.scarta(n_, fmt::format("punto {} senza direzione Hz",
                                  nome_in_nota(nome)));
      else
        altezze(val);
      return;
    }
    if (attesa_) {
      // Sights after a station announced but never named: a station of
      // their own, not the previous one's.
      std::string s = "STAZ";
      const auto preso = [&](const std::string& x) {
        return std::any_of(m_.record().begin(), m_.record().end(),
                           [&](const Record& r) { return r.nome == x; });
      };
      for (int k = 1; preso(s); ++k)
        s = fmt::format("STAZ{}", k);
      attesa_ = false;
      m_.stazione(s, ih_attesa_, n_);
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
    m_.osservazione(std::move(o));
  }

  Mappatura m_;
  std::size_t n_ = 0;
  bool attesa_ = false;  // a station announced, its point line to come
  double ih_attesa_ = NESSUNO;
  UnitaViste u_;  // every unit met, for the summary
};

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

Conversione leggi_m5(std::span<char> byte, std::string_view nome) {
  LettoreM5 l(nome);
  per_riga_ril(byte, [&](std::string_view r) { return l.riga(r); });
  return std::move(l).fine();
}

}  // namespace zor
