// Leica GSI-8 and GSI-16 blocks, as Leica, Wild, GeoMax and Stonex
// instruments write them to a card or send them over the serial line.
#include "instrument/gsi.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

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

std::optional<long long> intero(std::string_view d) {
  if (d.empty() || d.size() > 18)
    return std::nullopt;
  long long v = 0;
  for (char c : d) {
    if (!cifra(c))
      return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// An angle word in gon; NaN for a unit that is no angle or data that are
// no number.  Unit 4 is DDDMMSSs: 21437500 is 214 deg 37'50.0".
double angolo(const Parola& p, UnitaAngolo& u) {
  const auto v = intero(p.dati);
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
    case '4': {
      u = UnitaAngolo::DMS;
      const long long decimi = *v % 10, secondi = (*v / 10) % 100,
                      primi = (*v / 1000) % 100, gradi = *v / 100000;
      if (primi > 59 || secondi > 59)
        return NESSUNO;
      gon = (static_cast<double>(gradi) + static_cast<double>(primi) / 60.0 +
             (static_cast<double>(secondi) + static_cast<double>(decimi) / 10.0) /
                 3600.0) *
            10.0 / 9.0;
      break;
    }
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
double lunghezza(const Parola& p, UnitaDistanza& u) {
  const auto v = intero(p.dati);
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

}  // namespace

bool riconosce_gsi(std::string_view riga) {
  bool g16 = false;
  std::vector<Parola> p;
  return parole(riga, g16, p);
}

Conversione leggi_gsi(std::span<char> byte, std::string_view nome) {
  Mappatura m(nome);
  std::size_t n = 0;
  bool otto = false, sedici = false;
  // Every unit met, each kind in first-seen order, for the summary.
  std::vector<std::string_view> angoli, distanze;
  const auto nota = [](std::vector<std::string_view>& v, std::string_view u) {
    if (std::find(v.begin(), v.end(), u) == v.end())
      v.push_back(u);
  };
  std::vector<Parola> blocco;  // the words of the current line
  per_riga_ril(byte, [&](std::string_view riga) {
    ++n;
    m.letta();
    bool g16 = false;
    if (!parole(riga, g16, blocco)) {
      m.scarta(n, "non è un blocco GSI");
      return true;
    }
    (g16 ? sedici : otto) = true;
    const Parola* w[100] = {};
    for (const Parola& p : blocco)
      if (p.wi >= 0)
        w[p.wi] = &p;
    UnitaAngolo ua = UnitaAngolo::GON;
    UnitaDistanza ud = UnitaDistanza::METRI;
    bool errato = false;
    const auto ang = [&](int wi) {
      if (!w[wi])
        return NESSUNO;
      const double v = angolo(*w[wi], ua);
      errato |= std::isnan(v);
      if (!std::isnan(v))
        nota(angoli, testo_unita(ua));
      return v;
    };
    const auto lun = [&](int wi) {
      if (!w[wi])
        return NESSUNO;
      const double v = lunghezza(*w[wi], ud);
      errato |= std::isnan(v);
      if (!std::isnan(v))
        nota(distanze, testo_unita(ud));
      return v;
    };
    const auto testo = [&](int wi) {
      return w[wi] ? senza_zeri(w[wi]->dati) : std::string();
    };

    // A code block of value 2 opens a station: name, height of the
    // instrument and of the target in the info words after it.
    if (w[41]) {
      if (intero(w[41]->dati) != 2)
        return true;  // another code block: nothing the survey holds
      const std::string stazione = testo(42);
      const double ih = lun(43), th = lun(44);
      if (errato || stazione.empty()) {
        m.scarta(n, "stazione GSI con valori non validi");
        return true;
      }
      m.stazione(stazione, ih, n);
      m.altezza_prisma(th, n);
      return true;
    }
    const std::string punto = testo(11);
    const double hz = ang(21), v = ang(22);
    const double sd = lun(31), hd = lun(32), th = lun(87), ih = lun(88);
    if (errato) {
      m.scarta(n, fmt::format("valore non numerico o unità sconosciuta "
                              "({})", punto));
      return true;
    }
    // A target height out of range discards the block's observation.
    const bool th_valida = m.altezza_prisma(th, n);
    if (!w[21]) {
      if (w[84] || w[85] || w[86] || w[88]) {
        if (punto.empty()) {
          m.scarta(n, "stazione GSI senza nome");
          return true;
        }
        m.stazione(punto, ih, n);
      } else if (w[81] || w[82] || w[83]) {
        m.coordinate();
      } else if (w[22] || w[31] || w[32]) {
        m.scarta(n, fmt::format("punto {} senza direzione Hz", punto));
      }
      return true;
    }
    // Instruments that write no station block give the instrument height
    // beside every observation.
    m.altezza_strumento(ih, n);
    if (!th_valida)
      return true;
    Osservazione o;
    o.nome = punto;
    o.hz = hz;
    o.v = v;
    o.sd = sd;
    o.hd = hd;
    o.codice = testo(71);
    // No word says the face: a zenith angle past 200 gon is face II.
    o.faccia2 = !std::isnan(v) && v > 200.0;
    o.riga = n;
    m.osservazione(std::move(o));
    return true;
  });
  std::string f = fmt::format("Leica GSI-{}",
                              otto && sedici ? "8/16" : sedici ? "16" : "8");
  if (!angoli.empty())
    f += fmt::format(", angoli in {}", fmt::join(angoli, "/"));
  if (!distanze.empty())
    f += fmt::format(", distanze in {}", fmt::join(distanze, "/"));
  m.formato(std::move(f));
  return std::move(m).fine(false);
}

}  // namespace zor
