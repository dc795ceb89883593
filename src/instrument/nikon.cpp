// Nikon RAW V2.00 downloads, and those of the instruments that write the
// same records under another maker's name.
#include "instrument/nikon.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <fmt/format.h>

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

// A comment's text upper-cased, each run of blanks and tabs one blank and
// none at the ends: instruments write "TI INPUT", "TI  INPUT" and
// "TI\tINPUT" alike.
std::string commento_normale(std::string_view t) {
  std::string out;
  for (const char c : t) {
    if (c == ' ' || c == '\t') {
      if (!out.empty() && out.back() != ' ')
        out += ' ';
    } else {
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  if (!out.empty() && out.back() == ' ')
    out.pop_back();
  return out;
}

// The value after the word \a chiave in a comment as commento_normale
// gives it, a colon or an equals sign between them allowed: "TH 1.500",
// "IH=1.550", "HZ: 90.0000".  The word stands alone ("TH" is not read in
// "WIDTH"); empty when absent.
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
    return v.substr(0, v.find_first_of(" ,"));
  }
  return {};
}

// A height after the word \a chiave, in the file's unit \a u unless a
// unit follows the value, apart or joined: "IH 1.500 M", "IH 4.921FT".
// NESSUNO when absent; nullopt when it is no number.
std::optional<double> altezza_di(std::string_view co, std::string_view chiave,
                                 UnitaDistanza u) {
  std::string_view v = valore_di(co, chiave);
  if (v.empty())
    return NESSUNO;
  const auto fine = static_cast<std::size_t>(v.data() + v.size() - co.data());
  std::string_view dopo = co.substr(fine);
  if (dopo.starts_with(' '))
    dopo.remove_prefix(1);
  dopo = dopo.substr(0, dopo.find_first_of(" ,"));
  // The unit joined to the value, or else the word after it when that is a
  // unit; any other word is the next key.
  const auto unita = [](std::string_view w) -> std::optional<UnitaDistanza> {
    if (w == "M")
      return UnitaDistanza::METRI;
    if (w == "FT" || w == "FT." || w == "FEET" || w == "'")
      return UnitaDistanza::PIEDI;
    if (w == "USFT" || w == "SFT")
      return UnitaDistanza::PIEDI_US;
    return std::nullopt;
  };
  const std::size_t cifre = v.find_last_of("0123456789.");
  if (cifre != std::string_view::npos && cifre + 1 < v.size()) {
    const auto attaccata = unita(v.substr(cifre + 1));
    if (!attaccata)
      return std::nullopt;
    u = *attaccata;
    v = v.substr(0, cifre + 1);
  } else if (const auto staccata = unita(dopo)) {
    u = *staccata;
  }
  return campo_metri(v, u);
}

// A DDD.MMSS text whose minutes or seconds pass 60 is no such angle.
bool dms_possibile(std::string_view t) {
  return t.empty() || !std::isnan(dms_a_gon(t));
}

// The units, from the comments wherever they stand, or told from the
// values.
struct UnitaNikon {
  UnitaAngolo ua = UnitaAngolo::DMS;
  UnitaDistanza ud = UnitaDistanza::METRI;
  bool orizzonte = false;  // vertical angles from the horizon
  bool enz = false;        // coordinates east first ("Coord Order: ENZ")
  bool azimut = false;     // Hz readings are azimuths ("HA Raw data: Azimuth")
  std::string supposte;    // the summary's note on units not declared
  std::optional<UnitaIncerte> incerte;  // units not declared, none chosen
};

// Zenith angles near 90 are degrees, near 100 gon; degrees are DDD.MMSS
// unless minutes or seconds pass 60.
UnitaAngolo angoli_dai_valori(const std::vector<std::string_view>& righe,
                              IndiziUnita& indizi) {
  double gradi = 0.0, gon = 0.0;
  bool dms = true;
  std::vector<std::string_view> c;
  for (const std::string_view r : righe) {
    campi(r, c);
    const std::size_t in = c[0] == "SO" || c[0] == "CP" ? 1 : 0;
    if ((c[0] == "SS" || c[0] == "F1" || c[0] == "SO" || c[0] == "CP") &&
        c.size() > 5 + in) {
      const auto v = campo_numero(c[5 + in]);
      if (v && *v > 30.0 && *v < 170.0) {
        gradi += std::fabs(*v - 90.0);
        gon += std::fabs(*v - 100.0);
      }
      dms = dms && dms_possibile(c[4 + in]) && dms_possibile(c[5 + in]);
      indizi.hz(c[4 + in]);
      indizi.v(c[5 + in]);
    }
  }
  return gon < gradi ? UnitaAngolo::GON
         : dms       ? UnitaAngolo::DMS
                     : UnitaAngolo::GRADI;
}

UnitaNikon unita(const std::vector<std::string_view>& righe,
                 const UnitaScelte& scelte) {
  UnitaNikon u;
  bool ua_data = false, ud_data = false;
  for (const std::string_view r : righe) {
    if (!r.starts_with("CO,"))
      continue;
    const std::string co = maiuscole(r);
    if (const auto a = dopo(co, "ANGLE UNITS:"); !a.empty()) {
      ua_data = true;
      u.ua = a.starts_with("GON") || a.starts_with("GRAD") ? UnitaAngolo::GON
             : a.starts_with("DDD") || a.starts_with("DMS") ? UnitaAngolo::DMS
             : a.starts_with("MIL") ? UnitaAngolo::MIL
             : a.starts_with("DEG") || a.starts_with("DEC")
                 ? UnitaAngolo::GRADI
                 : (ua_data = false, u.ua);
    }
    if (const auto d = dopo(co, "DIST UNITS:"); !d.empty()) {
      ud_data = true;
      u.ud = d.starts_with("US") ? UnitaDistanza::PIEDI_US
             : d.starts_with("FE") || d.starts_with("FT")
                 ? UnitaDistanza::PIEDI
             : d.starts_with("MET") ? UnitaDistanza::METRI
                                    : (ud_data = false, u.ud);
    }
    if (const auto v = dopo(co, "VA:"); !v.empty())
      u.orizzonte = v.starts_with("HOR");
    if (const auto o = dopo(co, "COORD ORDER:"); !o.empty())
      u.enz = o.starts_with("ENZ");
    if (const auto h = dopo(co, "HA RAW DATA:"); !h.empty())
      u.azimut = h.starts_with("AZ");
  }
  IndiziUnita indizi;
  if (!ua_data)
    u.ua = scelte.angoli.value_or(angoli_dai_valori(righe, indizi));
  if (!ud_data && scelte.distanze)
    u.ud = *scelte.distanze;
  if ((!ua_data || !ud_data) && scelte.scelte())
    u.supposte = scelte.nota();
  else if (!ua_data || !ud_data)
    u.supposte = fmt::format(" (non dichiarate: {})",
                             !ua_data && !ud_data
                                 ? "angoli dedotti dai valori, distanze in "
                                   "metri"
                             : !ua_data ? "angoli dedotti dai valori"
                                        : "distanze in metri");
  if ((!ua_data || !ud_data) && !scelte.scelte())
    u.incerte = indizi.incerte(!ua_data, !ud_data);
  return u;
}

// The backsight circle of a station (ST) waits for the station's first
// shot: a shot to the backsight point is the backsight itself; otherwise
// the circle alone is stored.
//
// Instruments that write no ST record give the set-up in comments:
// "CO,TI INPUT th 1.500 ih 1.550", the heights of target and instrument
// (either may be missing, a unit may follow each value), and "CO,TI HOLD
// Hz 0.0000", the circle reading held on the backsight.  The survey has no
// place for a circle reading without its backsight's name: the summary
// gives it.  Each group of such comments after shots is a new set-up
// (often of another day): a station of its own, named as the mapping
// names the one it puts before the first shots, with the height of its
// own comments.  After an ST record they only complete that station.
class LettoreNikon {
 public:
  void riserva(std::size_t byte) { m_.riserva_scarico(byte); }
  /// \a righe: every line of the download, whose names a station put in
  /// must not take.
  LettoreNikon(std::string_view nome, UnitaNikon u,
               const std::vector<std::string_view>& righe)
      : m_(nome), u_(std::move(u)), righe_(righe) {}

  void riga(std::string_view riga) {
    ++n_;
    m_.letta();
    campi(riga, c_);
    const std::string_view tipo = c_[0];
    if (tipo.starts_with("*")) {
      ++stellati_;
    } else if (tipo == "CO") {
      commento(riga);
    } else if (tipo == "ST") {
      stazione();
    } else if (tipo == "SS" || tipo == "F1" || tipo == "F2" || tipo == "SO" ||
               tipo == "CP") {
      battuta(tipo);
    } else if (tipo == "UP" || tipo == "MP" || tipo == "CC" || tipo == "RE") {
      m_.coordinate();
      coordinate(tipo);
    } else {
      m_.scarta(n_, fmt::format("record {} sconosciuto",
                                 nome_in_nota(tipo.substr(0, 8))));
    }
  }

  Conversione fine() && {
    m_.sospesa_via();
    m_.formato(fmt::format("Nikon RAW V2.00, {}{}", testo_unita(u_.ua, u_.ud),
                           u_.supposte));
    Conversione out = std::move(m_).fine(false);
    out.incerte = u_.incerte;
    // After the station the mapping may have put before the first shots.
    const auto dopo = std::find_if(
        out.note.begin(), out.note.end(),
        [](const std::string& n) { return !n.starts_with("- STAZIONE"); });
    out.note.insert(dopo, aggiunte_.begin(), aggiunte_.end());
    if (!tenuti_.empty()) {
      out.note.push_back(fmt::format("{:<26}: {}", "- HZ TENUTO (HOLD)",
                                     tenuti_.size()));
      out.note.insert(out.note.end(), tenuti_.begin(), tenuti_.end());
    }
    if (stellati_ > 0)
      out.note.push_back(fmt::format("{:<26}: {}",
                                     "- RECORD CON * TRALASCIATI", stellati_));
    return out;
  }

 private:
  void commento(std::string_view riga) {
    // The comment's text, after the record type and its comma.
    const std::size_t virgola = riga.find(',');
    const std::string_view resto =
        virgola == std::string_view::npos ? std::string_view()
                                          : riga.substr(virgola + 1);
    const std::string co = commento_normale(resto);
    if (co.starts_with("TI INPUT")) {
      const auto th = altezza_di(co, "TH", u_.ud);
      const auto ih = altezza_di(co, "IH", u_.ud);
      if (!th || !ih) {
        m_.scarta(n_, "altezze non numeriche");
        return;
      }
      if (!std::isnan(*ih))
        impostazione();
      // An instrument height after the shots of an ST station would change
      // what they were measured with: it is not applied.
      if (!std::isnan(*ih) && battute_)
        m_.scarta(n_, "altezza strumentale dopo le battute della stazione");
      else
        m_.altezza_strumento(*ih, n_);
      m_.altezza_prisma(*th, n_);
    } else if (co.starts_with("TI HOLD")) {
      const auto hz = campo_gon(valore_di(co, "HZ"), u_.ua);
      if (!hz || std::isnan(*hz)) {
        m_.scarta(n_, "direzione Hz tenuta non numerica");
        return;
      }
      impostazione();
      tenuti_.push_back(
          fmt::format("    riga {}: Hz {:.4f} gon", n_, giro(*hz)));
    }
  }

  // A set-up comment.  After shots of a set-up made of comments, or of no
  // set-up at all, it opens the next set-up's station; before any shot it
  // belongs to the first set-up, whose station the mapping puts in.
  void impostazione() {
    if (!battute_ || da_st_)
      return;
    // The download's names are gathered for the first station put in.
    if (nomi_.empty()) {
      nomi_.emplace("STAZ");
      std::vector<std::string_view> c;
      for (const std::string_view r : righe_) {
        campi(r, c);
        if (c.size() > 1)
          nomi_.emplace(c[1]);
      }
    }
    std::string s;
    for (int k = static_cast<int>(aggiunte_.size()) + 1;
         s.empty() || nomi_.count(s); ++k)
      s = fmt::format("STAZ{}", k);
    nomi_.insert(s);
    m_.sospesa_via();
    m_.stazione(s, NESSUNO, n_);
    if (u_.azimut)
      m_.orientamento(0.0, n_);
    indietro_.clear();
    battute_ = false;
    aggiunte_.push_back(fmt::format("{:<26}: {} alla riga {} ({})",
                                    "- STAZIONE AGGIUNTA", s, n_,
                                    "impostazione nei commenti"));
  }

  void stazione() {
    m_.sospesa_via();
    if (c_.size() < 2 || c_[1].empty()) {
      m_.scarta(n_, "stazione senza nome");
      return;
    }
    const auto ih = campo_metri(c_.size() > 5 ? c_[5] : "", u_.ud);
    const auto circolo = campo_gon(c_.size() > 7 ? c_[7] : "", u_.ua);
    if (!ih || !circolo) {
      m_.scarta(n_, fmt::format("stazione {}: valore non numerico", c_[1]));
      return;
    }
    m_.stazione(std::string(c_[1]), *ih, n_);
    battute_ = false;
    da_st_ = true;
    indietro_ = c_.size() > 3 ? std::string(c_[3]) : std::string();
    if (!indietro_.empty() && !std::isnan(*circolo))
      m_.sospendi(indietro_, giro(*circolo), n_);
    // The backsight's azimuth less the circle set on it turns every circle
    // reading of the set-up into an azimuth.  When the comments say "HA Raw
    // data: Azimuth" the readings are azimuths already, the instrument
    // having been oriented on the backsight: the correction is 0, whatever
    // the circle field holds.  Taken both ways, a download whose ST gives
    // azimuth and circle apart places its shots on the coordinates the
    // instrument computed for them (CC) only with 0.
    const auto az = campo_gon(c_.size() > 6 ? c_[6] : "", u_.ua);
    if (u_.azimut)
      m_.orientamento(0.0, n_);
    else if (az && !std::isnan(*az) && !std::isnan(*circolo))
      m_.orientamento(*az - *circolo, n_);
  }

  // UP (uploaded) and MP (keyed) coordinates are known points; CC and RE,
  // which the instrument computed, are its coordinates of a point the
  // set-up has observed, or else a known point too.  North first unless
  // the comments say "Coord Order: ENZ".  Such a record was only ever
  // counted: an unreadable one is left at that.
  void coordinate(std::string_view tipo) {
    if (c_.size() < 6 || c_[1].empty())
      return;
    const auto a = campo_metri(c_[3], u_.ud);
    const auto b = campo_metri(c_[4], u_.ud);
    const auto q = campo_metri(c_[5], u_.ud);
    if (!a || !b || !q || std::isnan(*a) || std::isnan(*b))
      return;
    const double e = u_.enz ? *a : *b, n = u_.enz ? *b : *a;
    std::string codice(c_.size() > 6 ? c_[6] : std::string_view());
    if (tipo == "UP" || tipo == "MP")
      m_.punto_noto(std::string(c_[1]), e, n, *q, std::move(codice), n_);
    else
      m_.coordinate_lette(std::string(c_[1]), e, n, *q, std::move(codice),
                          n_);
  }

  void battuta(std::string_view tipo) {
    const std::size_t in = tipo == "SO" || tipo == "CP" ? 1 : 0;
    const auto campo = [&](std::size_t i) {
      return i < c_.size() ? c_[i] : std::string_view();
    };
    const auto th = campo_metri(campo(2 + in), u_.ud);
    const auto sd = campo_metri(campo(3 + in), u_.ud);
    const auto hz = campo_gon(campo(4 + in), u_.ua);
    const auto v = campo_gon(campo(5 + in), u_.ua);
    if (c_.size() < 6 + in || c_[1].empty() || !th || !sd || !hz || !v) {
      m_.scarta(n_, fmt::format("osservazione {} non valida",
                                 nome_in_nota(campo(1))));
      return;
    }
    Osservazione o;
    o.nome = std::string(c_[1]);
    o.th = *th;
    o.sd = *sd;
    o.hz = giro(*hz);
    o.v = u_.orizzonte && !std::isnan(*v) ? giro(100.0 - *v) : *v;
    // The time may be missing, the code standing in its place.
    const std::size_t t = 6 + in;
    if (c_.size() > t && !ora(c_[t]))
      o.codice = std::string(c_[t]);
    else if (c_.size() > t + 1)
      o.codice = std::string(c_[t + 1]);
    o.faccia2 = tipo == "F2" || faccia_due(o.v);
    o.riga = n_;
    m_.osservazione_dopo_indietro(std::move(o), indietro_);
    battute_ = true;
  }

  Mappatura m_;
  const UnitaNikon u_;
  std::size_t n_ = 0;
  std::vector<std::string_view> c_;  // the fields of the current line
  std::string indietro_;             // the current station's backsight
  std::vector<std::string> tenuti_;  // the summary's held circle readings
  bool battute_ = false;             // shots since the latest station
  bool da_st_ = false;               // the latest station is an ST record
  int stellati_ = 0;
  const std::vector<std::string_view>& righe_;
  std::unordered_set<std::string> nomi_;  // the download's point names
  std::vector<std::string> aggiunte_;     // the summary's stations put in
};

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

Conversione leggi_nikon(std::span<char> byte, std::string_view nome,
                        const UnitaScelte& scelte) {
  // The lines stand in \a byte, which outlives the reading: no copies.
  std::vector<std::string_view> righe;
  righe.reserve(byte.size() / 32 + 1);
  per_riga_ril(byte, [&](std::string_view r) {
    righe.push_back(r);
    return true;
  });
  LettoreNikon l(nome, unita(righe, scelte), righe);
  l.riserva(byte.size());
  for (const std::string_view r : righe)
    l.riga(r);
  return std::move(l).fine();
}

}  // namespace zor
