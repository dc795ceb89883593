// Carlson RW5 files, as field software on data collectors writes them.
#include "instrument/rw5.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "instrument/conversione.h"

namespace zor {

namespace {

bool lettera(char c) { return c >= 'A' && c <= 'Z'; }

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

// The station's backsight (BK) waits for a reading to it (BD, BR); when
// none comes before the first foresight or the station's end, it is stored
// with its circle reading: 0, since angles right count from the backsight,
// or its azimuth when the station's sights are azimuths.
class LettoreRw5 {
 public:
  void riserva(std::size_t byte) { m_.riserva_scarico(byte); }
  LettoreRw5(std::string_view nome, const UnitaScelte& scelte)
      : m_(nome),
        scelte_(scelte),
        ua_(scelte.angoli.value_or(UnitaAngolo::DMS)),
        ud_(scelte.distanze.value_or(UnitaDistanza::METRI)) {}

  void riga(std::string_view riga) {
    ++n_;
    m_.letta();
    if (riga.starts_with("--")) {
      commento(rifila(riga.substr(2)));
      return;
    }
    const Righe r = record(riga);
    if (r.tipo == "JB") {
      // The job's name, date and time: nothing the survey holds.
    } else if (r.tipo == "MO") {
      if (!modo(r)) {
        m_.scarta(n_, "unità sconosciute");
        return;
      }
      unita_ = DICHIARATE;
    } else if (r.tipo == "OC") {
      stazione(r);
    } else if (r.tipo == "LS") {
      altezze(r);
    } else if (r.tipo == "BK") {
      indietro(r);
    } else if (r.tipo == "SS" || r.tipo == "TR" || r.tipo == "BD" ||
               r.tipo == "BR" || r.tipo == "FD" || r.tipo == "FR") {
      battuta(r);
    } else if (r.tipo == "SP") {
      m_.coordinate();
      coordinate(r);
    } else {
      m_.scarta(n_, fmt::format("record {:.4} non convertito", r.tipo));
    }
  }

  Conversione fine() && {
    chiudi_stazione();
    std::string f = fmt::format("Carlson RW5, {}", testo_unita(ua_, ud_));
    if (unita_ == COMMENTATE)
      f += " (unità dalla riga MO commentata)";
    else if (unita_ == ASSENTI)
      f += scelte_.scelte() ? scelte_.nota()
                            : " (riga MO assente: unità presunte)";
    m_.formato(std::move(f));
    Conversione c = std::move(m_).fine(false);
    if (unita_ == ASSENTI && !scelte_.scelte())
      c.incerte = indizi_.incerte(true, true);
    return c;
  }

 private:
  // A commented-out MO line still tells the units the file was written in,
  // unless a live one does.
  void commento(std::string_view c) {
    if (c.starts_with("MO,") && unita_ != DICHIARATE && modo(record(c)))
      unita_ = COMMENTATE;
  }

  // MO's fields; false when one has a value not known.
  bool modo(const Righe& r) {
    const std::string_view un = val(r, "UN"), au = val(r, "AU"),
                           ad = val(r, "AD");
    if ((!un.empty() && un != "0" && un != "1" && un != "2") ||
        (!au.empty() && au != "0" && au != "1") ||
        (!ad.empty() && ad != "0" && ad != "1"))
      return false;
    if (!un.empty())
      ud_ = un == "1"   ? UnitaDistanza::METRI
            : un == "2" ? UnitaDistanza::PIEDI_US
                        : UnitaDistanza::PIEDI;
    if (!au.empty())
      ua_ = au == "1" ? UnitaAngolo::GON : UnitaAngolo::DMS;
    sud_ = ad == "1";
    return true;
  }

  void stazione(const Righe& r) {
    chiudi_stazione();
    if (val(r, "OP").empty()) {
      m_.scarta(n_, "stazione senza nome");
      return;
    }
    m_.stazione(std::string(val(r, "OP")), NESSUNO, n_);
    bool errato = false;
    const double n = lunghezza(val(r, "N"), errato),
                 e = lunghezza(val(r, "E"), errato),
                 q = lunghezza(val(r, "EL"), errato);
    if (!errato)
      m_.punto_noto(std::string(val(r, "OP")), e, n, q, {}, n_);
  }

  // A stored point: known, or, after a sight to it from this set-up, the
  // coordinates the collector computed for that sight.
  void coordinate(const Righe& r) {
    bool errato = false;
    const double n = lunghezza(val(r, "N"), errato),
                 e = lunghezza(val(r, "E"), errato),
                 q = lunghezza(val(r, "EL"), errato);
    if (!errato && !val(r, "PN").empty())
      m_.coordinate_lette(std::string(val(r, "PN")), e, n, q,
                          std::string(r.nota.substr(0, 20)), n_);
  }

  void altezze(const Righe& r) {
    bool errato = false;
    const double hi = lunghezza(val(r, "HI"), errato),
                 hr = lunghezza(val(r, "HR"), errato);
    if (errato) {
      m_.scarta(n_, "altezze non valide");
      return;
    }
    m_.altezza_strumento(hi, n_);
    m_.altezza_prisma(hr, n_);
  }

  void indietro(const Righe& r) {
    chiudi_stazione();
    bool errato = false;
    const double bs = angolo(val(r, "BS"), errato);
    if (errato || val(r, "BP").empty()) {
      m_.scarta(n_, "punto indietro senza nome o con azimut non valido");
      return;
    }
    // Its azimuth; the circle reading is decided when it is stored.
    const double az = std::isnan(bs) ? NESSUNO : giro(bs + (sud_ ? 200.0 : 0.0));
    m_.sospendi(std::string(val(r, "BP")), az, n_);
    if (!std::isnan(az))
      azimut_bk_ = {az, n_};
  }

  void battuta(const Righe& r) {
    bool errato = false;
    Osservazione o;
    o.nome = std::string(val(r, "FP"));
    o.riga = n_;
    o.codice = std::string(r.nota.substr(0, 20));
    o.indietro = r.tipo == "BD" || r.tipo == "BR";
    o.faccia2 = r.tipo == "BR" || r.tipo == "FR";
    if (o.nome.empty()) {
      m_.scarta(n_, "battuta senza nome del punto");
      return;
    }
    if (unita_ == ASSENTI) {
      for (const std::string_view c : {"AR", "AL", "AZ", "DR", "DL"})
        indizi_.hz(val(r, c));
      indizi_.v(val(r, "ZE"));
    }
    o.hz = direzione(r, errato);
    o.sd = lunghezza(val(r, "SD"), errato);
    o.hd = lunghezza(val(r, "HD"), errato);
    o.v = zenitale(r, o.sd, o.hd, errato);
    if (errato) {
      m_.scarta(n_, fmt::format("battuta a {} con valori non validi", o.nome));
      return;
    }
    if (o.indietro && m_.sospesa() && o.nome == m_.sospesa()->nome)
      m_.sospesa_letta();
    if (!o.indietro)
      orienta();
    m_.osservazione(std::move(o));
  }

  // Hz from whichever field the sight has: angle right or left, azimuth,
  // bearing, deflection right or left.
  double direzione(const Righe& r, bool& errato) {
    if (ha(r, "AR"))
      return angolo(val(r, "AR"), errato);
    if (ha(r, "AL"))
      return giro(400.0 - angolo(val(r, "AL"), errato));
    if (ha(r, "AZ")) {
      azimutale_ = true;
      return giro(angolo(val(r, "AZ"), errato) + (sud_ ? 200.0 : 0.0));
    }
    if (ha(r, "BR")) {
      azimutale_ = true;
      return giro(rilevamento(val(r, "BR"), errato));
    }
    if (ha(r, "DR"))
      return giro(200.0 + angolo(val(r, "DR"), errato));
    if (ha(r, "DL"))
      return giro(200.0 - angolo(val(r, "DL"), errato));
    return NESSUNO;
  }

  // V from the zenith angle, the vertical angle, or the height difference
  // with the distance.
  double zenitale(const Righe& r, double sd, double hd, bool& errato) {
    if (ha(r, "ZE"))
      return angolo(val(r, "ZE"), errato);
    if (ha(r, "VA"))
      return 100.0 - angolo(val(r, "VA"), errato);
    if (ha(r, "CE")) {
      const double dh = lunghezza(val(r, "CE"), errato);
      if (!std::isnan(dh) && !std::isnan(sd) && sd > 0.0 &&
          std::fabs(dh) <= sd)
        return std::acos(dh / sd) * 200.0 / std::numbers::pi;
      if (!std::isnan(dh) && !std::isnan(hd) && hd > 0.0)
        return 100.0 - std::atan2(dh, hd) * 200.0 / std::numbers::pi;
    }
    return NESSUNO;
  }

  // Before the first foresight, or at the station's end.  The set-up's
  // orientation is recorded then too: angles right count from the
  // backsight, whose azimuth is the correction; azimuths need none.
  void orienta() {
    if (Osservazione* o = m_.sospesa())
      o->hz = azimutale_ && !std::isnan(o->hz) ? o->hz : 0.0;
    m_.sospesa_via();
    if (azimut_bk_)
      m_.orientamento(azimutale_ ? 0.0 : azimut_bk_->first,
                      azimut_bk_->second);
    azimut_bk_.reset();
  }

  void chiudi_stazione() {
    orienta();
    azimutale_ = false;
  }

  double angolo(std::string_view t, bool& errato) const {
    const auto v = campo_gon(t, ua_);
    errato |= !v;
    return v ? *v : NESSUNO;
  }

  double lunghezza(std::string_view t, bool& errato) const {
    const auto v = campo_metri(t, ud_);
    errato |= !v;
    return v ? *v : NESSUNO;
  }

  // A bearing: N or S, the angle, E or W.
  double rilevamento(std::string_view t, bool& errato) const {
    if (t.size() < 3 || (t.front() != 'N' && t.front() != 'S') ||
        (t.back() != 'E' && t.back() != 'W')) {
      errato |= !t.empty();
      return NESSUNO;
    }
    const double a = angolo(t.substr(1, t.size() - 2), errato);
    if (t.front() == 'N')
      return t.back() == 'E' ? a : 400.0 - a;
    return t.back() == 'E' ? 200.0 - a : 200.0 + a;
  }

  Mappatura m_;
  const UnitaScelte scelte_;  // the units of a file without MO
  IndiziUnita indizi_;        // the angles read while no MO has come
  UnitaAngolo ua_;
  UnitaDistanza ud_;
  bool sud_ = false;  // azimuths from the south
  enum { ASSENTI, COMMENTATE, DICHIARATE } unita_ = ASSENTI;
  std::size_t n_ = 0;
  bool azimutale_ = false;  // the station's sights are azimuths
  // The backsight's azimuth and its line, until the set-up's orientation
  // is recorded.
  std::optional<std::pair<double, std::size_t>> azimut_bk_;
};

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

Conversione leggi_rw5(std::span<char> byte, std::string_view nome,
                      const UnitaScelte& scelte) {
  LettoreRw5 l(nome, scelte);
  l.riserva(byte.size());
  per_riga_ril(byte, [&](std::string_view r) {
    l.riga(r);
    return true;
  });
  return std::move(l).fine();
}

}  // namespace zor
