// Sokkia SDR33 and SDR2x downloads, as Sokkia, Nikon and Spectra
// Precision instruments write them to a file or send them over the serial
// line.
#include "instrument/sdr.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "formats/codepage.h"
#include "instrument/conversione.h"
#include "instrument/unita_incerte.h"

namespace zor {

namespace {

// Fixed columns, counted in bytes from 1; a full field touches the next,
// so a record is cut by column, never split on blanks.  Columns 1-2 are the
// record type, 3-4 its derivation (KI keyed, F1/F2 face 1/2, MC corrected,
// NM and others).  SDR33 ids take 16 columns and values 16; SDR2x ids 4 and
// values 10.  From column 5, with I the id width and W the value width:
//   00NM  header: 5-20 version (SDR33..., SDR20...), then the units in
//         fixed columns whatever the layout: 41 angle (1 degrees, 2 gon,
//         3 or 4 mil), 42 distance (1 m, 2 ft), 45 coordinate order
//   01    instrument: 51 vertical zero, 1 zenith, 2 horizon
//   02    station: name (I), three coordinates (3W), ih (W), description
//   03    target height (W) of the observations that follow
//   07    backsight: station (I), backsight (I), azimuth (W), circle (W)
//   08    coordinates: name (I), three coordinates (3W), description
//   09    observation: station (I), point (I), SD, V, Hz (W each),
//         description (16); D9 is one maker's spelling of it
//   10NM  job: 21 "1" when ids take 16 columns
//   13    notes, belonging to the record before
struct Tracciato {
  std::size_t id = 16, val = 16;
};

// Where column \a c (from 1) of \a r begins, in bytes; the line's size
// past its end.  A character of a file's text takes one column whatever
// the bytes of its UTF-8; a line as received has one byte a column.
std::size_t inizio_colonna(std::string_view r, std::size_t c) {
  std::size_t i = 0;
  for (std::size_t k = 1; k < c && i < r.size(); ++k)
    do
      ++i;
    while (i < r.size() && (static_cast<unsigned char>(r[i]) & 0xc0) == 0x80);
  return i;
}

// The text of columns [da, da + n) of \a r, counted from 1, trimmed;
// empty past the end of the line.
std::string_view colonne(std::string_view r, std::size_t da, std::size_t n) {
  const std::size_t i = inizio_colonna(r, da);
  if (i >= r.size())
    return {};
  return rifila(r.substr(i, inizio_colonna(r, da + n) - i));
}

char colonna(std::string_view r, std::size_t c) {
  const std::size_t i = inizio_colonna(r, c);
  return i < r.size() ? r[i] : ' ';
}

// The lines of the bytes, split at CR and at LF only.  As received, a byte
// above 127 (a date in another code page) is a character of its own and
// keeps its column, with bit 7 cleared; a file's text (\a testo) is UTF-8
// and keeps every bit.  A leading STX is dropped; the data end at an ETX,
// whose line carries a checksum, or at a Ctrl-Z.
std::vector<std::string_view> righe_sdr(std::span<char> byte, bool testo) {
  const char bit = testo ? '\xff' : '\x7f';
  std::vector<std::string_view> out;
  std::size_t inizio = 0;
  bool fine = false;
  for (std::size_t i = 0; i <= byte.size() && !fine; ++i) {
    const bool a_capo =
        i == byte.size() || byte[i] == '\r' || byte[i] == '\n';
    if (i < byte.size() && (byte[i] == '\x03' || byte[i] == '\x1a')) {
      fine = true;
    } else if (!a_capo) {
      byte[i] = static_cast<char>(byte[i] & bit);
      if (byte[i] == '\0' || (byte[i] == '\x02' && i == inizio)) {
        byte[i] = ' ';
        if (i == inizio)
          ++inizio;
      }
      continue;
    }
    const std::string_view r =
        rifila(std::string_view(byte.data() + inizio, i - inizio));
    if (!r.empty())
      out.push_back(r);
    inizio = i + 1;
  }
  return out;
}

// How every record reads: the header, the instrument and the job record
// decide it, wherever they stand.
struct Intestazione {
  Tracciato t;
  std::string versione = "SDR33";
  UnitaAngolo ua = UnitaAngolo::GRADI;
  UnitaDistanza ud = UnitaDistanza::METRI;
  bool orizzonte = false;  // vertical angles from the horizon
  bool enz = false;        // coordinates east, north, height (else NEZ)
  std::string dedotte;     // the summary's note on units not declared
  std::optional<UnitaIncerte> incerte;  // units not declared, none chosen
};

// A header's unit column left blank (or cut short) declares nothing: the
// units come from the surveyor's choice, else from the values.
Intestazione intestazione(const std::vector<std::string_view>& righe,
                          const UnitaScelte& scelte) {
  Intestazione h;
  bool trovata = false, angoli = false, distanze = false;
  for (const std::string_view r : righe) {
    if (r.starts_with("00NM") && !trovata) {
      trovata = true;
      const std::string_view v = colonne(r, 5, 16);
      if (v.starts_with("SDR2")) {
        h.versione = "SDR2x";
        h.t = {4, 10};
      }
      const char a = colonna(r, 41);
      angoli = a != ' ';
      h.ua = a == '2'               ? UnitaAngolo::GON
             : a == '3' || a == '4' ? UnitaAngolo::MIL
                                    : UnitaAngolo::GRADI;
      const char d = colonna(r, 42);
      distanze = d != ' ';
      h.ud = d == '2' ? UnitaDistanza::PIEDI : UnitaDistanza::METRI;
      h.enz = colonna(r, 45) == '2';
    } else if (r.starts_with("10NM") && colonna(r, 21) == '1') {
      h.t = {16, 16};
    } else if (r.starts_with("01")) {
      h.orizzonte = colonna(r, 51) == '2';
    }
  }
  if (angoli && distanze)
    return h;
  // Degrees in this family are decimal degrees.
  IndiziUnita indizi;
  for (const std::string_view r : righe) {
    if (!r.starts_with("09") && !r.starts_with("D9"))
      continue;
    indizi.v(colonne(r, 5 + 2 * h.t.id + h.t.val, h.t.val));
    indizi.hz(colonne(r, 5 + 2 * h.t.id + 2 * h.t.val, h.t.val));
  }
  const UnitaIncerte u = indizi.incerte(!angoli, !distanze,
                                        UnitaAngolo::GRADI);
  if (!angoli)
    h.ua = scelte.angoli.value_or(u.angoli_proposti);
  if (!distanze)
    h.ud = scelte.distanze.value_or(u.distanze_proposte);
  if (scelte.scelte()) {
    h.dedotte = scelte.nota();
    return h;
  }
  h.incerte = u;
  h.dedotte = fmt::format(
      " ({}: {})",
      trovata ? "non dichiarate" : "intestazione assente",
      !angoli && !distanze ? "angoli dedotti dai valori, distanze in metri"
      : !angoli            ? "angoli dedotti dai valori"
                           : "distanze in metri");
  return h;
}

// A backsight (07) waits for the station's first observation: measured to
// the same point, that observation is the backsight and the circle set on
// it adds nothing; otherwise the backsight is stored with its circle alone.
class LettoreSdr {
 public:
  void riserva(std::size_t byte) { m_.riserva_scarico(byte); }
  LettoreSdr(std::string_view nome, Intestazione h)
      : m_(nome), h_(std::move(h)) {}

  void riga(std::string_view r) {
    ++n_;
    m_.letta();
    const std::string_view tipo = r.substr(0, 2);
    if (tipo == "02") {
      stazione(r);
    } else if (tipo == "03") {
      altezza_prisma(r);
    } else if (tipo == "07") {
      indietro(r);
    } else if (tipo == "08") {
      coordinate(r);
    } else if (tipo == "09" || tipo == "D9") {
      osservazione(r);
    } else if (tipo == "11") {
      m_.scarta(n_, "osservazione ridotta (azimut, distanza orizzontale) non "
                    "convertita");
    } else if (tipo.size() < 2 ||
               !std::isalnum(static_cast<unsigned char>(tipo[0])) ||
               !std::isdigit(static_cast<unsigned char>(tipo[1]))) {
      m_.scarta(n_, "non è un record SDR");
    }
  }

  Conversione fine() && {
    m_.sospesa_via();
    m_.formato(fmt::format("Sokkia {}, {}{}", h_.versione,
                           testo_unita(h_.ua, h_.ud), h_.dedotte));
    Conversione c = std::move(m_).fine(false);
    c.incerte = h_.incerte;
    return c;
  }

 private:
  // Value field \a k (from 0) after \a ids id fields.
  std::string_view valore(std::string_view r, std::size_t ids,
                          std::size_t k) const {
    return colonne(r, 5 + ids * h_.t.id + k * h_.t.val, h_.t.val);
  }

  void stazione(std::string_view r) {
    m_.sospesa_via();
    const std::string_view s = colonne(r, 5, h_.t.id);
    const auto ih = campo_metri(valore(r, 1, 3), h_.ud);
    if (s.empty() || !ih) {
      m_.scarta(n_, s.empty() ? "stazione SDR senza nome"
                              : "altezza strumento non numerica");
      return;
    }
    m_.stazione(std::string(s), *ih, n_);
    stazione_ = true;
    indietro_.clear();
    // A set-up on no coordinates writes them blank or as zeros.
    const auto [e, n, q] = terna(r);
    if (!std::isnan(e) && !std::isnan(n) && (e != 0.0 || n != 0.0 || q != 0.0))
      m_.punto_noto(std::string(s), e, n, q, {}, n_);
  }

  // The three coordinates after the name, in the header's order; NESSUNO
  // where a field is blank or no number.
  std::tuple<double, double, double> terna(std::string_view r) const {
    double v[3];
    for (std::size_t k = 0; k < 3; ++k) {
      const auto x = campo_metri(valore(r, 1, k), h_.ud);
      v[k] = x ? *x : NESSUNO;
    }
    return h_.enz ? std::tuple(v[0], v[1], v[2]) : std::tuple(v[1], v[0], v[2]);
  }

  // A keyed 08 is a known point; another after an observation of its
  // point in the same set-up is what the instrument computed for it.
  void coordinate(std::string_view r) {
    m_.coordinate();
    const std::string_view p = colonne(r, 5, h_.t.id);
    const auto [e, n, q] = terna(r);
    // Such a record was only ever counted: an unreadable one is left at
    // that, as before.
    if (p.empty() || std::isnan(e) || std::isnan(n))
      return;
    std::string codice(colonne(r, 5 + h_.t.id + 3 * h_.t.val, 16));
    if (r.substr(2, 2) == "KI")
      m_.punto_noto(std::string(p), e, n, q, std::move(codice), n_);
    else
      m_.coordinate_lette(std::string(p), e, n, q, std::move(codice), n_);
  }

  void altezza_prisma(std::string_view r) {
    const auto th = campo_metri(valore(r, 0, 0), h_.ud);
    if (!th || std::isnan(*th)) {
      m_.scarta(n_, "altezza prisma non numerica");
      return;
    }
    m_.altezza_prisma(*th, n_);
  }

  void indietro(std::string_view r) {
    m_.sospesa_via();
    const std::string_view p = colonne(r, 5 + h_.t.id, h_.t.id);
    const auto circolo = campo_gon(valore(r, 2, 1), h_.ua);
    if (p.empty() || !circolo) {
      m_.scarta(n_, "punto indietro senza nome o cerchio non numerico");
      return;
    }
    indietro_ = std::string(p);
    if (!std::isnan(*circolo))
      m_.sospendi(indietro_, giro(*circolo), n_);
    // The azimuth less the circle set on the same line turns every circle
    // reading of the set-up into an azimuth.
    const auto az = campo_gon(valore(r, 2, 0), h_.ua);
    if (az && !std::isnan(*az) && !std::isnan(*circolo))
      m_.orientamento(*az - *circolo, n_);
  }

  void osservazione(std::string_view r) {
    const std::string_view s = colonne(r, 5, h_.t.id);
    const std::string_view p = colonne(r, 5 + h_.t.id, h_.t.id);
    const auto sd = campo_metri(valore(r, 2, 0), h_.ud);
    const auto v = campo_gon(valore(r, 2, 1), h_.ua);
    const auto hz = campo_gon(valore(r, 2, 2), h_.ua);
    if (p.empty() || !sd || !v || !hz) {
      m_.scarta(n_,
                fmt::format("osservazione {} non valida", nome_in_nota(p)));
      return;
    }
    // Observations before any station name theirs in the record.
    if (!stazione_ && !s.empty()) {
      m_.stazione(std::string(s), NESSUNO, n_);
      stazione_ = true;
    }
    // A line may be shorter than its record type and derivation.
    const std::string_view derivazione = r.size() > 2 ? r.substr(2, 2) : "";
    Osservazione o;
    o.nome = std::string(p);
    o.hz = giro(*hz);
    o.v = *v;
    if (h_.orizzonte && !std::isnan(o.v))
      o.v = giro(100.0 - o.v);
    o.sd = *sd;
    o.codice = std::string(
        colonne(r, 5 + 2 * h_.t.id + 3 * h_.t.val, 16));
    o.faccia2 = derivazione == "F2" || faccia_due(o.v);
    o.riga = n_;
    m_.osservazione_dopo_indietro(std::move(o), indietro_);
  }

  Mappatura m_;
  const Intestazione h_;
  std::size_t n_ = 0;
  bool stazione_ = false;
  std::string indietro_;  // the current station's backsight point
};

}  // namespace

bool riconosce_sdr(std::string_view riga) {
  return riga.starts_with("00NM") && riga.substr(4).starts_with("SDR");
}

Conversione leggi_sdr(std::span<char> byte, std::string_view nome,
                      const UnitaScelte& scelte) {
  // A file's text comes decoded, behind a byte-order mark.
  const bool testo =
      std::string_view(byte.data(), byte.size()).starts_with(BOM_UTF8);
  const std::vector<std::string_view> righe =
      righe_sdr(testo ? byte.subspan(BOM_UTF8.size()) : byte, testo);
  LettoreSdr l(nome, intestazione(righe, scelte));
  l.riserva(byte.size());
  for (const std::string_view r : righe)
    l.riga(r);
  return std::move(l).fine();
}

}  // namespace zor
