// Nikon RAW V2.00 downloads, and those of the instruments that write the
// same records under another maker's name.
#include "instrument/nikon.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/numeri.h"
#include "base/testo.h"
#include "instrument/conversione.h"

namespace zor {

namespace {

// One record a line, comma-separated, fields by position; an empty field
// keeps its place:
//   CO,text                              comment; the units live here
//   ST,stn,(id),bs,(id),ih,bs azimuth,bs circle
//   F1|F2,pt,th,SD,Hz,V,time             set-up shots on face 1 and 2
//   SS,pt,th,SD,Hz,V,time,code           observation
//   SO|CP,pt,(extra),th,SD,Hz,V,time,code
//   UP|MP|CC|RE,pt,(id),3 coordinates,code
// The time may be missing, with the code in its place; a starred record
// (*SS) is repeated later without the star.
void campi(std::string_view r, std::vector<std::string_view>& out) {
  out.clear();
  for (;;) {
    const std::size_t v = r.find(',');
    out.push_back(rifila(r.substr(0, v)));
    if (v == std::string_view::npos)
      return;
    r.remove_prefix(v + 1);
  }
}

std::string maiuscole(std::string_view t) {
  std::string out(t);
  for (char& c : out)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// "hh:mm:ss": digits and colons only, at least one colon.
bool ora(std::string_view t) {
  return t.find(':') != std::string_view::npos &&
         std::all_of(t.begin(), t.end(), [](char c) {
           return c == ':' || (c >= '0' && c <= '9');
         });
}

// The word after \a chiave in an upper-cased comment; empty when absent.
std::string_view dopo(std::string_view co, std::string_view chiave) {
  const std::size_t k = co.find(chiave);
  if (k == std::string_view::npos)
    return {};
  std::string_view v = spazi_via(co.substr(k + chiave.size()));
  return v.substr(0, v.find_first_of(" ,\t"));
}

// Into [0, 400).
double giro(double a) {
  a = std::fmod(a, 400.0);
  return a < 0.0 ? a + 400.0 : a;
}

// The value after the word \a chiave in an upper-cased comment, a colon or
// an equals sign between them allowed: "TH 1.500", "IH=1.550", "HZ:
// 90.0000".  The word stands alone ("TH" is not read in "WIDTH"); empty
// when absent.
std::string_view valore_di(std::string_view co, std::string_view chiave) {
  for (std::size_t k = co.find(chiave); k != std::string_view::npos;
       k = co.find(chiave, k + 1)) {
    const std::size_t fine = k + chiave.size();
    if ((k > 0 && co[k - 1] != ' ' && co[k - 1] != ',') ||
        (fine < co.size() && co[fine] != ' ' && co[fine] != ':' &&
         co[fine] != '='))
      continue;
    std::string_view v = co.substr(fine);
    while (!v.empty() && (v[0] == ' ' || v[0] == ':' || v[0] == '='))
      v.remove_prefix(1);
    return v.substr(0, v.find_first_of(" ,\t"));
  }
  return {};
}

// A DDD.MMSS text whose minutes or seconds pass 59 is no such angle.
bool dms_possibile(std::string_view t) {
  return t.empty() || !std::isnan(dms_a_gon(t));
}

}  // namespace

bool riconosce_nikon(std::string_view riga) {
  if (riga.starts_with("CO,")) {
    const std::string m = maiuscole(riga);
    return m.find("RAW DATA") != std::string::npos ||
           m.find("NIKON RAW") != std::string::npos;
  }
  if (!riga.starts_with("ST,") && !riga.starts_with("SS,"))
    return false;
  // Another collector's SS record opens its second field with "OP".
  std::vector<std::string_view> c;
  campi(riga, c);
  return c.size() >= 6 && !c[1].empty() && !c[1].starts_with("OP") &&
         c[1].find(' ') == std::string_view::npos;
}

Conversione leggi_nikon(std::span<char> byte, std::string_view nome) {
  std::vector<std::string> righe;
  per_riga_ril(byte, [&](std::string_view r) {
    righe.emplace_back(r);
    return true;
  });

  // Units from the comments, wherever they stand.
  bool ua_data = false, ud_data = false, orizzonte = false;
  UnitaAngolo ua = UnitaAngolo::DMS;
  UnitaDistanza ud = UnitaDistanza::METRI;
  for (const std::string& r : righe) {
    if (!r.starts_with("CO,"))
      continue;
    const std::string co = maiuscole(r);
    if (const auto a = dopo(co, "ANGLE UNITS:"); !a.empty()) {
      ua_data = true;
      ua = a.starts_with("GON") || a.starts_with("GRAD") ? UnitaAngolo::GON
           : a.starts_with("DDD") || a.starts_with("DMS") ? UnitaAngolo::DMS
           : a.starts_with("MIL")                         ? UnitaAngolo::MIL
           : a.starts_with("DEG") || a.starts_with("DEC") ? UnitaAngolo::GRADI
                                                          : (ua_data = false, ua);
    }
    if (const auto d = dopo(co, "DIST UNITS:"); !d.empty()) {
      ud_data = true;
      ud = d.starts_with("US")    ? UnitaDistanza::PIEDI_US
           : d.starts_with("FE") || d.starts_with("FT") ? UnitaDistanza::PIEDI
           : d.starts_with("MET") ? UnitaDistanza::METRI
                                  : (ud_data = false, ud);
    }
    if (const auto v = dopo(co, "VA:"); !v.empty())
      orizzonte = v.starts_with("HOR");
  }
  std::string supposte;
  if (!ua_data) {
    // Zenith angles near 90 are degrees, near 100 gon; degrees are
    // DDD.MMSS unless minutes or seconds pass 59.
    double gradi = 0.0, gon = 0.0;
    bool dms = true;
    std::vector<std::string_view> c;
    for (const std::string& r : righe) {
      campi(r, c);
      const std::size_t in = c[0] == "SO" || c[0] == "CP" ? 1 : 0;
      if ((c[0] == "SS" || c[0] == "F1" || c[0] == "SO" || c[0] == "CP") &&
          c.size() > 5 + in) {
        const auto v = leggi_numero(c[5 + in]);
        if (v && *v > 30.0 && *v < 170.0) {
          gradi += std::fabs(*v - 90.0);
          gon += std::fabs(*v - 100.0);
        }
        dms = dms && dms_possibile(c[4 + in]) && dms_possibile(c[5 + in]);
      }
    }
    ua = gon < gradi ? UnitaAngolo::GON
         : dms       ? UnitaAngolo::DMS
                     : UnitaAngolo::GRADI;
  }
  if (!ua_data || !ud_data)
    supposte = fmt::format(" (non dichiarate: {})",
                           !ua_data && !ud_data ? "angoli dedotti dai valori, "
                                                  "distanze in metri"
                           : !ua_data ? "angoli dedotti dai valori"
                                      : "distanze in metri");

  Mappatura m(nome);
  const auto angolo = [&](std::string_view t, double& gon) {
    gon = NESSUNO;
    if (t.empty())
      return true;
    gon = testo_a_gon(t, ua);
    return !std::isnan(gon);
  };
  const auto metri = [&](std::string_view t, double& m) {
    m = NESSUNO;
    if (t.empty())
      return true;
    const auto v = leggi_numero(t);
    if (v)
      m = a_metri(*v, ud);
    return v.has_value();
  };

  // The backsight circle waits for the station's first shot: a shot to the
  // backsight point is the backsight itself; otherwise the circle alone is
  // stored.
  std::string indietro;
  Osservazione sospesa;
  bool in_sospeso = false;
  const auto sospesa_via = [&] {
    if (in_sospeso)
      m.osservazione(std::move(sospesa));
    in_sospeso = false;
  };

  // Instruments that write no ST record give the set-up in comments:
  // "CO,TI INPUT th 1.500 ih 1.550", the heights of target and instrument
  // (either may be missing), and "CO,TI HOLD Hz 0.0000", the circle
  // reading held on the backsight.  The survey has no place for a circle
  // reading without its backsight's name: the summary gives it.
  std::vector<std::string> tenuti;
  bool battute = false;  // shots since the latest station

  int stellati = 0;
  std::size_t n = 0;
  std::vector<std::string_view> c;  // the fields of the current line
  for (const std::string& riga : righe) {
    ++n;
    m.letta();
    campi(riga, c);
    const std::string_view tipo = c[0];
    if (tipo.starts_with("*")) {
      ++stellati;
    } else if (tipo == "CO") {
      // The comment's text, after the record type and its comma.
      const std::size_t virgola = riga.find(',');
      const std::string co = maiuscole(
          virgola == std::string::npos
              ? std::string_view()
              : rifila(std::string_view(riga).substr(virgola + 1)));
      if (co.starts_with("TI INPUT")) {
        double th, ih;
        if (!metri(valore_di(co, "TH"), th) ||
            !metri(valore_di(co, "IH"), ih)) {
          m.scarta(n, "altezze non numeriche");
          continue;
        }
        // An instrument height after the station's shots would change
        // what they were measured with: it is not applied.
        if (!std::isnan(ih) && battute)
          m.scarta(n, "altezza strumentale dopo le battute della stazione");
        else
          m.altezza_strumento(ih, n);
        m.altezza_prisma(th, n);
      } else if (co.starts_with("TI HOLD")) {
        double hz;
        if (!angolo(valore_di(co, "HZ"), hz) || std::isnan(hz)) {
          m.scarta(n, "direzione Hz tenuta non numerica");
          continue;
        }
        tenuti.push_back(
            fmt::format("    riga {}: Hz {:.4f} gon", n, giro(hz)));
      }
    } else if (tipo == "ST") {
      sospesa_via();
      double ih, circolo;
      if (c.size() < 2 || c[1].empty()) {
        m.scarta(n, "stazione senza nome");
        continue;
      }
      if (!metri(c.size() > 5 ? c[5] : "", ih) ||
          !angolo(c.size() > 7 ? c[7] : "", circolo)) {
        m.scarta(n, fmt::format("stazione {}: valore non numerico", c[1]));
        continue;
      }
      m.stazione(std::string(c[1]), ih, n);
      battute = false;
      indietro = c.size() > 3 ? std::string(c[3]) : std::string();
      if (!indietro.empty() && !std::isnan(circolo)) {
        sospesa = Osservazione{};
        sospesa.nome = indietro;
        sospesa.hz = giro(circolo);
        sospesa.indietro = true;
        sospesa.riga = n;
        in_sospeso = true;
      }
    } else if (tipo == "SS" || tipo == "F1" || tipo == "F2" || tipo == "SO" ||
               tipo == "CP") {
      const std::size_t in = tipo == "SO" || tipo == "CP" ? 1 : 0;
      Osservazione o;
      double v;
      if (c.size() < 6 + in || c[1].empty() || !metri(c[2 + in], o.th) ||
          !metri(c[3 + in], o.sd) || !angolo(c[4 + in], o.hz) ||
          !angolo(c[5 + in], v)) {
        m.scarta(n, fmt::format("osservazione {} non valida",
                                c.size() > 1 ? c[1] : ""));
        continue;
      }
      o.nome = std::string(c[1]);
      if (!std::isnan(o.hz))
        o.hz = giro(o.hz);
      o.v = orizzonte && !std::isnan(v) ? giro(100.0 - v) : v;
      // The time may be missing, the code standing in its place.
      const std::size_t t = 6 + in;
      if (c.size() > t && !ora(c[t]))
        o.codice = std::string(c[t]);
      else if (c.size() > t + 1)
        o.codice = std::string(c[t + 1]);
      o.faccia2 = tipo == "F2" || (!std::isnan(o.v) && o.v > 200.0);
      o.indietro = !indietro.empty() && o.nome == indietro;
      o.riga = n;
      if (in_sospeso && o.indietro)
        in_sospeso = false;
      sospesa_via();
      m.osservazione(std::move(o));
      battute = true;
    } else if (tipo == "UP" || tipo == "MP" || tipo == "CC" || tipo == "RE") {
      m.coordinate();
    } else {
      m.scarta(n, fmt::format("record {} sconosciuto", tipo.substr(0, 8)));
    }
  }
  sospesa_via();
  m.formato(fmt::format("Nikon RAW V2.00, angoli in {}, distanze in {}{}",
                        testo_unita(ua), testo_unita(ud), supposte));
  Conversione out = std::move(m).fine(false);
  if (!tenuti.empty()) {
    out.note.push_back(fmt::format("{:<26}: {}", "- HZ TENUTO (HOLD)",
                                   tenuti.size()));
    out.note.insert(out.note.end(), tenuti.begin(), tenuti.end());
  }
  if (stellati > 0)
    out.note.push_back(fmt::format("{:<26}: {}", "- RECORD CON * TRALASCIATI",
                                   stellati));
  return out;
}

}  // namespace zor
