// Topcon GTS downloads: the memory format the older GTS instruments send
// over the serial line, and the GTS-7 text format.
#include "instrument/topcon.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/numeri.h"
#include "instrument/conversione.h"

namespace zor {

namespace {

bool cifra(char c) { return c >= '0' && c <= '9'; }

// \a n digits from \a pos of \a s as a whole number.
std::optional<long long> cifre(std::string_view s, std::size_t pos,
                               std::size_t n) {
  if (pos + n > s.size())
    return std::nullopt;
  long long v = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    if (!cifra(s[i]))
      return std::nullopt;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

// Every unit met, each kind in first-seen order, for the summary.
struct Unita {
  std::vector<std::string_view> angoli, distanze;
  void nota(std::vector<std::string_view>& v, std::string_view u) {
    if (std::find(v.begin(), v.end(), u) == v.end())
      v.push_back(u);
  }
  std::string testo(std::string f) const {
    if (!angoli.empty())
      f += fmt::format(", angoli in {}", fmt::join(angoli, "/"));
    if (!distanze.empty())
      f += fmt::format(", distanze in {}", fmt::join(distanze, "/"));
    return f;
  }
};

// ---- memory format -------------------------------------------------------

// Seven digits of an angle with its letter: "g" gon x 10^4, "d" DDDMMSS.
double angolo_memoria(long long v, char lettera, Unita& u) {
  if (lettera == 'g') {
    u.nota(u.angoli, testo_unita(UnitaAngolo::GON));
    return static_cast<double>(v) / 1e4;
  }
  if (lettera == 'd') {
    const long long gradi = v / 10000, primi = (v / 100) % 100,
                    secondi = v % 100;
    if (primi > 59 || secondi > 59)
      return NESSUNO;
    u.nota(u.angoli, testo_unita(UnitaAngolo::DMS));
    return (static_cast<double>(gradi) + static_cast<double>(primi) / 60.0 +
            static_cast<double>(secondi) / 3600.0) *
           10.0 / 9.0;
  }
  return NESSUNO;
}

// A distance in thousandths with its letter: "m" metres, "f" feet.
double distanza_memoria(long long v, bool negativo, char lettera, Unita& u) {
  UnitaDistanza ud;
  if (lettera == 'm')
    ud = UnitaDistanza::METRI;
  else if (lettera == 'f')
    ud = UnitaDistanza::PIEDI;
  else
    return NESSUNO;
  u.nota(u.distanze, testo_unita(ud));
  const double d = a_metri(static_cast<double>(v) / 1e3, ud);
  return negativo ? -d : d;
}

// A measurement with distance, after its " ?":
//   +SSSSSSSSuVVVVVVV+HHHHHHHa+DDDDDDDDt...
// SD in thousandths, its unit letter, V, sign and Hz, their angle letter,
// sign and HD; what follows HD is not used.  False when the layout is not
// there.
bool misura(std::string_view s, Osservazione& o, Unita& u) {
  const auto sd = cifre(s, 1, 8), v = cifre(s, 10, 7), hz = cifre(s, 18, 7);
  if (s.size() < 26 || (s[0] != '+' && s[0] != '-') || !sd || !v ||
      (s[17] != '+' && s[17] != '-') || !hz)
    return false;
  o.v = angolo_memoria(*v, s[25], u);
  o.hz = angolo_memoria(*hz, s[25], u);
  if (s[17] == '-')
    o.hz = -o.hz;
  o.sd = distanza_memoria(*sd, s[0] == '-', s[9], u);
  if (std::isnan(o.v) || std::isnan(o.hz) || std::isnan(o.sd))
    return false;
  if (const auto hd = cifre(s, 27, 8); hd && (s[26] == '+' || s[26] == '-'))
    o.hd = distanza_memoria(*hd, s[26] == '-', s[9], u);
  return true;
}

// Angles only, after its " <": V, sign and Hz, the angle letter, with a
// sign before V allowed (no source gives this layout; it is the distance
// measurement's without the distance).
bool solo_angoli(std::string_view s, Osservazione& o, Unita& u) {
  if (!s.empty() && (s[0] == '+' || s[0] == '-'))
    s.remove_prefix(1);
  const auto v = cifre(s, 0, 7), hz = cifre(s, 8, 7);
  if (s.size() < 16 || !v || (s[7] != '+' && s[7] != '-') || !hz)
    return false;
  o.v = angolo_memoria(*v, s[15], u);
  o.hz = angolo_memoria(*hz, s[15], u);
  if (s[7] == '-')
    o.hz = -o.hz;
  return !std::isnan(o.v) && !std::isnan(o.hz);
}

// The items' characters: bit 7 cleared, STX ... ETX framing and the four
// checksum digits before ETX removed, line ends and NULs dropped, up to EOT
// or Ctrl-Z.  Blanks stay: a measurement item opens with one, and it may
// stand at the end of a block.
std::string dati_memoria(std::span<const char> byte) {
  std::string dati;
  dati.reserve(byte.size());
  std::size_t blocco = std::string::npos;  // where the open block's data begin
  for (const char b : byte) {
    const char c = static_cast<char>(b & 0x7f);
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

// ---- GTS-7 ---------------------------------------------------------------

std::vector<std::string_view> valori(std::string_view s) {
  std::vector<std::string_view> v;
  for (;;) {
    const std::size_t virgola = s.find(',');
    v.push_back(rifila(s.substr(0, virgola)));
    if (virgola == std::string_view::npos)
      return v;
    s.remove_prefix(virgola + 1);
  }
}

std::string_view valore(const std::vector<std::string_view>& v,
                        std::size_t i) {
  return i < v.size() ? v[i] : std::string_view();
}

constexpr std::string_view PAROLE_GTS7[] = {"STN", "BKB", "BS",    "FS", "SS",
                                            "HV",  "SD",  "HD", "UNITS", "XYZ"};

// Read and not used: job data, atmosphere, control points, notes, offsets,
// missing-line and free-station results.
constexpr std::string_view IGNORATE_GTS7[] = {
    "JOB", "DATE", "NAME", "INST",   "SCALE",  "ATMOS",
    "CTL", "NOTE", "MLM",  "OFFSET", "RES_OBS"};

template <std::size_t N>
bool tra(std::string_view p, const std::string_view (&elenco)[N]) {
  return std::find(std::begin(elenco), std::end(elenco), p) != std::end(elenco);
}

}  // namespace

bool riconosce_topcon(std::string_view riga) {
  return riga.size() >= 2 && riga[0] == '_' &&
         (riga[1] == '\'' || riga[1] == '+' || riga[1] == ' ');
}

Conversione leggi_topcon(std::span<char> byte, std::string_view nome) {
  const std::string dati = dati_memoria(byte);
  Mappatura m(nome);
  Unita u;
  std::size_t n = 0;  // items, from 1
  std::string punto;  // the target of the measurements to come
  std::optional<Osservazione> misurato;  // waits for its code and height
  std::string stazione;
  double ih = NESSUNO;
  std::size_t riga_stazione = 0;
  const auto chiudi_stazione = [&] {
    if (!stazione.empty())
      m.stazione(std::move(stazione), ih, riga_stazione);
    stazione.clear();
  };
  const auto chiudi_misura = [&] {
    if (misurato) {
      misurato->faccia2 = misurato->v > 200.0;
      m.osservazione(std::move(*misurato));
    }
    misurato.reset();
  };
  const auto numero = [](std::string_view t) {
    const auto v = leggi_numero(rifila(t));
    return v ? *v : NESSUNO;
  };
  std::string_view resto = dati;
  while (!resto.empty()) {
    const std::size_t fine = resto.find('_');
    std::string_view voce = resto.substr(0, fine);
    resto = fine == std::string_view::npos ? std::string_view()
                                            : resto.substr(fine + 1);
    voce = voce.substr(std::min(voce.size(), voce.find_first_not_of(' ')));
    if (rifila(voce).empty())
      continue;
    ++n;
    m.letta();
    const std::string_view testo = voce.substr(1);
    const std::string t(rifila(testo));
    const auto scarta = [&](std::string_view motivo) {
      m.scarta(0, fmt::format("voce {} ({:.20}): {}", n, voce, motivo));
    };
    switch (voce[0]) {
      case '\'':
        chiudi_misura();
        chiudi_stazione();
        if (t.empty()) {
          scarta("stazione senza nome");
          break;
        }
        stazione = t;
        ih = NESSUNO;
        riga_stazione = n;
        break;
      case '(':
        break;  // the station's code
      case ')': {
        const double h = numero(t);
        if (std::isnan(h))
          scarta("altezza strumentale non valida");
        else if (!stazione.empty())
          ih = h;
        else
          m.altezza_strumento(h, n);
        break;
      }
      case '+':
        chiudi_misura();
        chiudi_stazione();
        punto = t;
        if (t.empty())
          scarta("punto senza nome");
        break;
      case '?':
      case '<': {
        chiudi_misura();
        chiudi_stazione();
        Osservazione o;
        o.nome = punto;
        o.riga = n;
        if (punto.empty()) {
          scarta("misura senza punto");
          break;
        }
        if (!(voce[0] == '?' ? misura(testo, o, u) : solo_angoli(testo, o, u))) {
          scarta("misura non leggibile");
          break;
        }
        misurato = std::move(o);
        break;
      }
      case 'W':
        chiudi_misura();
        chiudi_stazione();
        m.coordinate();
        break;
      case '*':
        if (misurato)
          misurato->codice = t;
        break;
      case ',': {
        const double h = numero(t);
        if (std::isnan(h))
          scarta("altezza del prisma non valida");
        else if (misurato)
          misurato->th = h;
        else
          m.altezza_prisma(h, n);
        break;
      }
      default:
        scarta("voce sconosciuta");
    }
  }
  chiudi_misura();
  chiudi_stazione();
  m.formato(u.testo("Topcon GTS (memoria)"));
  return std::move(m).fine(false);
}

bool riconosce_gts7(std::string_view riga) {
  if (riga.starts_with("GTS-7"))
    return true;
  const std::size_t spazio = riga.find(' ');
  return spazio != std::string_view::npos &&
         tra(riga.substr(0, spazio), PAROLE_GTS7);
}

Conversione leggi_gts7(std::span<char> byte, std::string_view nome) {
  Mappatura m(nome);
  Unita u;
  UnitaAngolo ua = UnitaAngolo::GON;
  UnitaDistanza ud = UnitaDistanza::METRI;
  bool dichiarate = false;
  std::size_t n = 0;
  std::string_view prima;  // keyword of the line before
  // The target of the readings to come.
  struct Bersaglio {
    std::string nome, codice;
    double th = NESSUNO;
    bool indietro = false;
    std::size_t riga = 0;
    int letture = 0;
  };
  std::optional<Bersaglio> b;
  // The station's backsight: its circle reading is stored when no reading
  // to it comes.
  std::string indietro;
  double cerchio = NESSUNO;
  std::size_t riga_indietro = 0;
  bool letto_indietro = false;
  const auto chiudi_bersaglio = [&] {
    if (b && b->letture == 0)
      m.scarta(b->riga, fmt::format("punto {} senza letture", b->nome));
    b.reset();
  };
  // Before the first foresight, or at the station's end.
  const auto orienta = [&] {
    if (!indietro.empty() && !letto_indietro && !std::isnan(cerchio)) {
      Osservazione o;
      o.nome = indietro;
      o.hz = cerchio;
      o.indietro = true;
      o.riga = riga_indietro;
      m.osservazione(std::move(o));
    }
    indietro.clear();
    cerchio = NESSUNO;
  };
  const auto chiudi_stazione = [&] {
    chiudi_bersaglio();
    orienta();
  };
  const auto angolo = [&](std::string_view t, bool& errato) {
    if (t.empty())
      return NESSUNO;
    const double v = testo_a_gon(t, ua);
    if (std::isnan(v))
      errato = true;
    else
      u.nota(u.angoli, testo_unita(ua));
    return v;
  };
  const auto lunghezza = [&](std::string_view t, bool& errato) {
    if (t.empty())
      return NESSUNO;
    const auto x = leggi_numero(t);
    if (!x) {
      errato = true;
      return NESSUNO;
    }
    u.nota(u.distanze, testo_unita(ud));
    return a_metri(*x, ud);
  };
  per_riga_ril(byte, [&](std::string_view riga) {
    ++n;
    m.letta();
    const std::size_t spazio = riga.find(' ');
    const std::string_view parola = riga.substr(0, spazio);
    const auto v = valori(spazio == std::string_view::npos
                              ? std::string_view()
                              : rifila(riga.substr(spazio)));
    const std::string_view precedente = prima;
    prima = parola;
    bool errato = false;
    if (parola == "UNITS") {
      const std::string_view d = valore(v, 0), a = valore(v, 1);
      if ((d != "M" && d != "F") || (a != "D" && a != "G")) {
        m.scarta(n, "unità sconosciute");
        return true;
      }
      ud = d == "M" ? UnitaDistanza::METRI : UnitaDistanza::PIEDI;
      ua = a == "D" ? UnitaAngolo::DMS : UnitaAngolo::GON;
      dichiarate = true;
    } else if (parola == "STN") {
      chiudi_stazione();
      const double ih = lunghezza(valore(v, 1), errato);
      if (errato || valore(v, 0).empty()) {
        m.scarta(n, "stazione senza nome o con altezza non valida");
        return true;
      }
      m.stazione(std::string(valore(v, 0)), ih, n);
    } else if (parola == "BKB") {
      chiudi_bersaglio();
      const double c = angolo(valore(v, 2), errato);
      if (errato || valore(v, 0).empty()) {
        m.scarta(n, "punto indietro senza nome o con angolo non valido");
        return true;
      }
      indietro = std::string(valore(v, 0));
      cerchio = c;
      riga_indietro = n;
      letto_indietro = false;
    } else if (parola == "BS" || parola == "FS" || parola == "SS") {
      chiudi_bersaglio();
      if (parola != "BS")
        orienta();
      const double th = lunghezza(valore(v, 1), errato);
      if (errato || valore(v, 0).empty()) {
        m.scarta(n, "punto senza nome o con altezza non valida");
        return true;
      }
      b = Bersaglio{std::string(valore(v, 0)), std::string(valore(v, 2)), th,
                    parola == "BS", n, 0};
    } else if (parola == "HV" || parola == "SD" || parola == "HD") {
      if (!b) {
        m.scarta(n, "letture senza punto");
        return true;
      }
      ++b->letture;  // a bad reading is discarded on its own
      Osservazione o;
      o.nome = b->nome;
      o.codice = b->codice;
      o.th = b->th;
      o.indietro = b->indietro;
      o.riga = n;
      o.hz = angolo(valore(v, 0), errato);
      if (parola == "HD") {
        o.hd = lunghezza(valore(v, 1), errato);
        const double dh = lunghezza(valore(v, 2), errato);
        // The height difference gives the zenith angle.
        if (!std::isnan(dh) && !std::isnan(o.hd) && o.hd > 0.0)
          o.v = 100.0 - std::atan2(dh, o.hd) * 200.0 / std::numbers::pi;
      } else {
        o.v = angolo(valore(v, 1), errato);
        if (parola == "SD")
          o.sd = lunghezza(valore(v, 2), errato);
      }
      if (errato) {
        m.scarta(n, fmt::format("letture di {} non valide", b->nome));
        return true;
      }
      o.faccia2 = !std::isnan(o.v) && o.v > 200.0;
      letto_indietro |= b->indietro;
      m.osservazione(std::move(o));
    } else if (parola == "XYZ") {
      if (precedente != "STN" && precedente != "BKB")
        m.coordinate();
    } else if (!parola.starts_with("GTS") && !tra(parola, IGNORATE_GTS7)) {
      m.scarta(n, fmt::format("riga {:.12} sconosciuta", parola));
    }
    return true;
  });
  chiudi_stazione();
  std::string f = u.testo("Topcon GTS-7");
  if (!dichiarate)
    f += " (unità non dichiarate)";
  m.formato(std::move(f));
  return std::move(m).fine(false);
}

}  // namespace zor
