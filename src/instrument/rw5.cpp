// Carlson RW5 files, as field software on data collectors writes them.
#include "instrument/rw5.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/numeri.h"
#include "instrument/conversione.h"

namespace zor {

namespace {

bool lettera(char c) { return c >= 'A' && c <= 'Z'; }

// Into [0, 400).
double giro(double a) {
  a = std::fmod(a, 400.0);
  return a < 0.0 ? a + 400.0 : a;
}

struct Campo {
  std::string_view codice, valore;
};

// The fields of one record after its type, and the note after "--".
struct Righe {
  std::string_view tipo;
  std::vector<Campo> campi;
  std::string_view nota;
};

// The code of a field is its first one or two capital letters ("N 5000.0"
// and "E 2000.0" have one and a blank).
Campo campo(std::string_view f) {
  std::size_t n = 0;
  while (n < f.size() && n < 2 && lettera(f[n]))
    ++n;
  return {f.substr(0, n), rifila(f.substr(n))};
}

Righe record(std::string_view riga) {
  Righe r;
  const std::size_t virgola = riga.find(',');
  r.tipo = rifila(riga.substr(0, virgola));
  std::string_view resto = virgola == std::string_view::npos
                               ? std::string_view()
                               : riga.substr(virgola + 1);
  while (!resto.empty()) {
    const std::string_view f = rifila(resto);
    if (f.starts_with("--")) {
      r.nota = rifila(f.substr(2));
      break;
    }
    const std::size_t v = resto.find(',');
    r.campi.push_back(campo(rifila(resto.substr(0, v))));
    if (v == std::string_view::npos)
      break;
    resto.remove_prefix(v + 1);
  }
  return r;
}

// The value of code \a c; "" when the record has none.
std::string_view val(const Righe& r, std::string_view c) {
  for (const Campo& f : r.campi)
    if (f.codice == c)
      return f.valore;
  return {};
}

bool ha(const Righe& r, std::string_view c) {
  return std::any_of(r.campi.begin(), r.campi.end(),
                     [&](const Campo& f) { return f.codice == c; });
}

constexpr std::pair<std::string_view, std::string_view> FIRME[] = {
    {"JB", "NM"}, {"MO", "AD"}, {"MO", "UN"}, {"OC", "OP"}, {"LS", "HI"},
    {"LS", "HR"}, {"BK", "OP"}, {"SS", "OP"}, {"TR", "OP"}, {"BD", "OP"},
    {"BR", "OP"}, {"FD", "OP"}, {"FR", "OP"}, {"SP", "PN"}};

}  // namespace

bool riconosce_rw5(std::string_view riga) {
  if (riga.starts_with("--"))
    return riga.size() > 2;
  if (riga.size() < 5 || riga[2] != ',')
    return false;
  const std::string_view tipo = riga.substr(0, 2), codice = riga.substr(3, 2);
  if (!std::any_of(std::begin(FIRME), std::end(FIRME), [&](const auto& f) {
        return f.first == tipo && f.second == codice;
      }))
    return false;
  // A sight names its point in the field after the station: a point of
  // another format's sight may be called "OP...".
  return codice != "OP" || tipo == "OC" || tipo == "BK" ||
         riga.find(",FP") != std::string_view::npos;
}

Conversione leggi_rw5(std::span<char> byte, std::string_view nome) {
  Mappatura m(nome);
  UnitaAngolo ua = UnitaAngolo::DMS;
  UnitaDistanza ud = UnitaDistanza::METRI;
  bool sud = false;
  enum { ASSENTI, COMMENTATE, DICHIARATE } unita = ASSENTI;
  std::size_t n = 0;
  // The station's backsight, stored with its circle reading when no
  // reading to it comes.
  std::string indietro;
  double azimut = NESSUNO;
  std::size_t riga_indietro = 0;
  bool letto_indietro = false, azimutale = false;
  // Before the first foresight, or at the station's end.
  const auto orienta = [&] {
    if (!indietro.empty() && !letto_indietro) {
      Osservazione o;
      o.nome = indietro;
      // Angles right count from the backsight; azimuths give it its own.
      o.hz = azimutale && !std::isnan(azimut) ? azimut : 0.0;
      o.indietro = true;
      o.riga = riga_indietro;
      m.osservazione(std::move(o));
    }
    indietro.clear();
    azimut = NESSUNO;
    letto_indietro = false;
  };
  const auto chiudi_stazione = [&] {
    orienta();
    azimutale = false;
  };
  const auto angolo = [&](std::string_view t, bool& errato) {
    if (t.empty())
      return NESSUNO;
    const double v = testo_a_gon(t, ua);
    errato |= std::isnan(v);
    return v;
  };
  const auto lunghezza = [&](std::string_view t, bool& errato) {
    if (t.empty())
      return NESSUNO;
    const auto x = leggi_numero(t);
    errato |= !x;
    return x ? a_metri(*x, ud) : NESSUNO;
  };
  // A bearing: N or S, the angle, E or W.
  const auto rilevamento = [&](std::string_view t, bool& errato) {
    if (t.size() < 3 || (t.front() != 'N' && t.front() != 'S') ||
        (t.back() != 'E' && t.back() != 'W')) {
      errato |= !t.empty();
      return NESSUNO;
    }
    const double a = angolo(t.substr(1, t.size() - 2), errato);
    if (t.front() == 'N')
      return t.back() == 'E' ? a : 400.0 - a;
    return t.back() == 'E' ? 200.0 - a : 200.0 + a;
  };
  // MO's fields; false when one has a value not known.
  const auto modo = [&](const Righe& r) {
    const std::string_view un = val(r, "UN"), au = val(r, "AU"),
                           ad = val(r, "AD");
    if ((!un.empty() && un != "0" && un != "1" && un != "2") ||
        (!au.empty() && au != "0" && au != "1") ||
        (!ad.empty() && ad != "0" && ad != "1"))
      return false;
    if (!un.empty())
      ud = un == "1" ? UnitaDistanza::METRI
           : un == "2" ? UnitaDistanza::PIEDI_US
                       : UnitaDistanza::PIEDI;
    if (!au.empty())
      ua = au == "1" ? UnitaAngolo::GON : UnitaAngolo::DMS;
    sud = ad == "1";
    return true;
  };
  per_riga_ril(byte, [&](std::string_view riga) {
    ++n;
    m.letta();
    if (riga.starts_with("--")) {
      // A commented-out MO line still tells the units the file was written
      // in, unless a live one does.
      const std::string_view c = rifila(riga.substr(2));
      if (c.starts_with("MO,") && unita != DICHIARATE) {
        if (modo(record(c)))
          unita = COMMENTATE;
      }
      return true;
    }
    const Righe r = record(riga);
    bool errato = false;
    if (r.tipo == "JB") {
      // The job's name, date and time: nothing the survey holds.
    } else if (r.tipo == "MO") {
      if (!modo(r)) {
        m.scarta(n, "unità sconosciute");
        return true;
      }
      unita = DICHIARATE;
    } else if (r.tipo == "OC") {
      chiudi_stazione();
      if (val(r, "OP").empty()) {
        m.scarta(n, "stazione senza nome");
        return true;
      }
      m.stazione(std::string(val(r, "OP")), NESSUNO, n);
    } else if (r.tipo == "LS") {
      const double hi = lunghezza(val(r, "HI"), errato),
                   hr = lunghezza(val(r, "HR"), errato);
      if (errato) {
        m.scarta(n, "altezze non valide");
        return true;
      }
      m.altezza_strumento(hi, n);
      m.altezza_prisma(hr, n);
    } else if (r.tipo == "BK") {
      chiudi_stazione();
      const double bs = angolo(val(r, "BS"), errato);
      if (errato || val(r, "BP").empty()) {
        m.scarta(n, "punto indietro senza nome o con azimut non valido");
        return true;
      }
      indietro = std::string(val(r, "BP"));
      azimut = std::isnan(bs) ? NESSUNO : giro(bs + (sud ? 200.0 : 0.0));
      riga_indietro = n;
    } else if (r.tipo == "SS" || r.tipo == "TR" || r.tipo == "BD" ||
               r.tipo == "BR" || r.tipo == "FD" || r.tipo == "FR") {
      Osservazione o;
      o.nome = std::string(val(r, "FP"));
      o.riga = n;
      o.codice = std::string(r.nota.substr(0, 20));
      o.indietro = r.tipo == "BD" || r.tipo == "BR";
      o.faccia2 = r.tipo == "BR" || r.tipo == "FR";
      if (o.nome.empty()) {
        m.scarta(n, "battuta senza nome del punto");
        return true;
      }
      if (ha(r, "AR")) {
        o.hz = angolo(val(r, "AR"), errato);
      } else if (ha(r, "AL")) {
        o.hz = giro(400.0 - angolo(val(r, "AL"), errato));
      } else if (ha(r, "AZ")) {
        o.hz = giro(angolo(val(r, "AZ"), errato) + (sud ? 200.0 : 0.0));
        azimutale = true;
      } else if (ha(r, "BR")) {
        o.hz = giro(rilevamento(val(r, "BR"), errato));
        azimutale = true;
      } else if (ha(r, "DR")) {
        o.hz = giro(200.0 + angolo(val(r, "DR"), errato));
      } else if (ha(r, "DL")) {
        o.hz = giro(200.0 - angolo(val(r, "DL"), errato));
      }
      o.sd = lunghezza(val(r, "SD"), errato);
      o.hd = lunghezza(val(r, "HD"), errato);
      if (ha(r, "ZE")) {
        o.v = angolo(val(r, "ZE"), errato);
      } else if (ha(r, "VA")) {
        o.v = 100.0 - angolo(val(r, "VA"), errato);
      } else if (ha(r, "CE")) {
        // The height difference with the distance gives the zenith angle.
        const double dh = lunghezza(val(r, "CE"), errato);
        if (!std::isnan(dh) && !std::isnan(o.sd) && o.sd > 0.0 &&
            std::fabs(dh) <= o.sd)
          o.v = std::acos(dh / o.sd) * 200.0 / std::numbers::pi;
        else if (!std::isnan(dh) && !std::isnan(o.hd) && o.hd > 0.0)
          o.v = 100.0 - std::atan2(dh, o.hd) * 200.0 / std::numbers::pi;
      }
      if (errato) {
        m.scarta(n, fmt::format("battuta a {} con valori non validi", o.nome));
        return true;
      }
      if (o.indietro && o.nome == indietro)
        letto_indietro = true;
      if (!o.indietro)
        orienta();
      m.osservazione(std::move(o));
    } else if (r.tipo == "SP") {
      m.coordinate();
    } else {
      m.scarta(n, fmt::format("record {:.4} non convertito", r.tipo));
    }
    return true;
  });
  chiudi_stazione();
  std::string f = fmt::format("Carlson RW5, angoli in {}, distanze in {}",
                              testo_unita(ua), testo_unita(ud));
  if (unita == COMMENTATE)
    f += " (unità dalla riga MO commentata)";
  else if (unita == ASSENTI)
    f += " (riga MO assente: unità presunte)";
  m.formato(std::move(f));
  return std::move(m).fine(false);
}

}  // namespace zor
