// Sokkia SDR33 and SDR2x downloads, as Sokkia, Nikon and Spectra
// Precision instruments write them to a file or send them over the serial
// line.
#include "instrument/sdr.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/numeri.h"
#include "instrument/conversione.h"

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

// The text of columns [da, da + n) of \a r, counted from 1, trimmed;
// empty past the end of the line.
std::string_view colonne(std::string_view r, std::size_t da, std::size_t n) {
  if (da - 1 >= r.size())
    return {};
  return rifila(r.substr(da - 1, n));
}

char colonna(std::string_view r, std::size_t c) {
  return c - 1 < r.size() ? r[c - 1] : ' ';
}

// A value field: NESSUNO when blank; false when it holds no number.
bool numero(std::string_view t, double& v) {
  v = NESSUNO;
  if (t.empty())
    return true;
  const auto n = leggi_numero(t);
  if (!n)
    return false;
  v = *n;
  return true;
}

// Into [0, 400).
double giro(double a) {
  a = std::fmod(a, 400.0);
  return a < 0.0 ? a + 400.0 : a;
}

// The lines of the bytes as received, split at CR and at LF only: a byte
// above 127 (a date in another code page) is a character of its own and
// keeps its column, with bit 7 cleared.  A leading STX is dropped; the data
// end at an ETX, whose line carries a checksum, or at a Ctrl-Z.
std::vector<std::string_view> righe_sdr(std::span<char> byte) {
  std::vector<std::string_view> out;
  std::size_t inizio = 0;
  bool fine = false;
  for (std::size_t i = 0; i <= byte.size() && !fine; ++i) {
    const bool a_capo =
        i == byte.size() || byte[i] == '\r' || byte[i] == '\n';
    if (i < byte.size() && (byte[i] == '\x03' || byte[i] == '\x1a')) {
      fine = true;
    } else if (!a_capo) {
      byte[i] = static_cast<char>(byte[i] & 0x7f);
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

}  // namespace

bool riconosce_sdr(std::string_view riga) {
  return riga.starts_with("00NM") && riga.substr(4).starts_with("SDR");
}

Conversione leggi_sdr(std::span<char> byte, std::string_view nome) {
  const std::vector<std::string_view> righe = righe_sdr(byte);

  // The header, the instrument and the job record decide how every other
  // record reads, wherever they stand.
  Tracciato t;
  std::string versione = "SDR33";
  UnitaAngolo ua = UnitaAngolo::GRADI;
  UnitaDistanza ud = UnitaDistanza::METRI;
  bool intestazione = false, orizzonte = false;
  for (const std::string_view r : righe) {
    if (r.starts_with("00NM") && !intestazione) {
      intestazione = true;
      const std::string_view v = colonne(r, 5, 16);
      if (v.starts_with("SDR2")) {
        versione = "SDR2x";
        t = {4, 10};
      }
      const char a = colonna(r, 41);
      ua = a == '2'               ? UnitaAngolo::GON
           : a == '3' || a == '4' ? UnitaAngolo::MIL
                                  : UnitaAngolo::GRADI;
      ud = colonna(r, 42) == '2' ? UnitaDistanza::PIEDI : UnitaDistanza::METRI;
    } else if (r.starts_with("10NM") && colonna(r, 21) == '1') {
      t = {16, 16};
    } else if (r.starts_with("01")) {
      orizzonte = colonna(r, 51) == '2';
    }
  }
  std::string dedotte;
  if (!intestazione) {
    // No header: zenith angles near 90 are degrees, near 100 gon.
    double gradi = 0.0, gon = 0.0;
    for (const std::string_view r : righe) {
      double v;
      if ((r.starts_with("09") || r.starts_with("D9")) &&
          numero(colonne(r, 5 + 2 * t.id + t.val, t.val), v) && !std::isnan(v) &&
          v > 30.0 && v < 170.0) {
        gradi += std::fabs(v - 90.0);
        gon += std::fabs(v - 100.0);
      }
    }
    ua = gon < gradi ? UnitaAngolo::GON : UnitaAngolo::GRADI;
    dedotte = " (intestazione assente: angoli dedotti dai valori, distanze "
              "in metri)";
  }

  Mappatura m(nome);
  const auto angolo = [&](double v) {
    return std::isnan(v) ? v : a_gon(v, ua);
  };
  const auto metri = [&](double v) {
    return std::isnan(v) ? v : a_metri(v, ud);
  };
  const std::size_t id = t.id, w = t.val;

  // A backsight waits for the station's first observation: measured to the
  // same point, that observation is the backsight and the circle set on it
  // adds nothing; otherwise the backsight is stored with its circle alone.
  bool stazione = false;
  std::string indietro;  // the current station's backsight point
  Osservazione sospesa;
  bool in_sospeso = false;
  const auto sospesa_via = [&] {
    if (in_sospeso)
      m.osservazione(std::move(sospesa));
    in_sospeso = false;
  };

  std::size_t n = 0;
  for (const std::string_view r : righe) {
    ++n;
    m.letta();
    const std::string_view tipo = r.substr(0, 2);
    // A line may be shorter than its record type and derivation.
    const std::string_view derivazione = r.size() > 2 ? r.substr(2, 2) : "";
    if (tipo == "02") {
      sospesa_via();
      const std::string_view s = colonne(r, 5, id);
      double ih;
      if (s.empty() || !numero(colonne(r, 5 + id + 3 * w, w), ih)) {
        m.scarta(n, s.empty() ? "stazione SDR senza nome"
                              : "altezza strumento non numerica");
        continue;
      }
      m.stazione(std::string(s), metri(ih), n);
      stazione = true;
      indietro.clear();
    } else if (tipo == "03") {
      double th;
      if (!numero(colonne(r, 5, w), th) || std::isnan(th)) {
        m.scarta(n, "altezza prisma non numerica");
        continue;
      }
      m.altezza_prisma(metri(th), n);
    } else if (tipo == "07") {
      sospesa_via();
      const std::string_view p = colonne(r, 5 + id, id);
      double circolo;
      if (p.empty() || !numero(colonne(r, 5 + 2 * id + w, w), circolo)) {
        m.scarta(n, "punto indietro senza nome o cerchio non numerico");
        continue;
      }
      indietro = std::string(p);
      if (!std::isnan(circolo)) {
        sospesa = Osservazione{};
        sospesa.nome = indietro;
        sospesa.hz = giro(angolo(circolo));
        sospesa.indietro = true;
        sospesa.riga = n;
        in_sospeso = true;
      }
    } else if (tipo == "08") {
      m.coordinate();
    } else if (tipo == "09" || tipo == "D9") {
      const std::string_view s = colonne(r, 5, id);
      const std::string_view p = colonne(r, 5 + id, id);
      double sd, v, hz;
      if (p.empty() || !numero(colonne(r, 5 + 2 * id, w), sd) ||
          !numero(colonne(r, 5 + 2 * id + w, w), v) ||
          !numero(colonne(r, 5 + 2 * id + 2 * w, w), hz)) {
        m.scarta(n, fmt::format("osservazione {} non valida", p));
        continue;
      }
      // Observations before any station name theirs in the record.
      if (!stazione && !s.empty()) {
        m.stazione(std::string(s), NESSUNO, n);
        stazione = true;
      }
      Osservazione o;
      o.nome = std::string(p);
      o.hz = std::isnan(hz) ? hz : giro(angolo(hz));
      o.v = angolo(v);
      if (orizzonte && !std::isnan(o.v))
        o.v = giro(100.0 - o.v);
      o.sd = metri(sd);
      o.codice = std::string(colonne(r, 5 + 2 * id + 3 * w, 16));
      o.faccia2 = derivazione == "F2" || (!std::isnan(o.v) && o.v > 200.0);
      o.indietro = !indietro.empty() && o.nome == indietro;
      o.riga = n;
      if (in_sospeso && o.indietro)
        in_sospeso = false;
      sospesa_via();
      m.osservazione(std::move(o));
    } else if (tipo == "11") {
      m.scarta(n, "osservazione ridotta (azimut, distanza orizzontale) non "
                  "convertita");
    } else if (tipo.size() < 2 || !std::isalnum(static_cast<unsigned char>(tipo[0])) ||
               !std::isdigit(static_cast<unsigned char>(tipo[1]))) {
      m.scarta(n, "non è un record SDR");
    }
  }
  sospesa_via();
  m.formato(fmt::format("Sokkia {}, angoli in {}, distanze in {}{}", versione,
                        testo_unita(ua), testo_unita(ud), dedotte));
  return std::move(m).fine(false);
}

}  // namespace zor
