// Topcon GTS-7 text downloads.
#include "instrument/gts7.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "instrument/conversione.h"

namespace zor {

namespace {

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

constexpr std::string_view PAROLE[] = {"STN", "BKB", "BS",    "FS", "SS",
                                       "HV",  "SD",  "HD", "UNITS", "XYZ"};

// Read and not used: job data, atmosphere, control points, notes, offsets,
// missing-line and free-station results.
constexpr std::string_view IGNORATE[] = {
    "JOB", "DATE", "NAME", "INST",   "SCALE",  "ATMOS",
    "CTL", "NOTE", "MLM",  "OFFSET", "RES_OBS"};

template <std::size_t N>
bool tra(std::string_view p, const std::string_view (&elenco)[N]) {
  return std::find(std::begin(elenco), std::end(elenco), p) != std::end(elenco);
}

// The station's backsight (BKB) waits, with its circle reading, for a
// reading to it (a BS target); it is stored before the first foresight or
// at the station's end when none came.
class LettoreGts7 {
 public:
  void riserva(std::size_t byte) { m_.riserva_scarico(byte); }
  LettoreGts7(std::string_view nome, const UnitaScelte& scelte)
      : m_(nome),
        scelte_(scelte),
        ua_(scelte.angoli.value_or(UnitaAngolo::GON)),
        ud_(scelte.distanze.value_or(UnitaDistanza::METRI)) {}

  void riga(std::string_view riga) {
    ++n_;
    m_.letta();
    const std::size_t spazio = riga.find(' ');
    const std::string_view parola = riga.substr(0, spazio);
    const auto v = valori(spazio == std::string_view::npos
                              ? std::string_view()
                              : rifila(riga.substr(spazio)));
    const std::string_view precedente = std::exchange(prima_, parola);
    if (parola == "UNITS") {
      unita(v);
    } else if (parola == "STN") {
      stazione(v);
    } else if (parola == "BKB") {
      indietro(v);
    } else if (parola == "BS" || parola == "FS" || parola == "SS") {
      bersaglio(parola, v);
    } else if (parola == "HV" || parola == "SD" || parola == "HD") {
      lettura(parola, v);
    } else if (parola == "XYZ") {
      coordinate(precedente, v);
    } else if (parola == "CTL") {
      controllo_ = std::string(valore(v, 0));
    } else if (!parola.starts_with("GTS") && !tra(parola, IGNORATE)) {
      m_.scarta(n_, fmt::format("riga {:.12} sconosciuta", parola));
    }
  }

  Conversione fine() && {
    chiudi_stazione();
    std::string f = u_.testo("Topcon GTS-7");
    if (!dichiarate_)
      f += scelte_.scelte() ? scelte_.nota() : " (unità non dichiarate)";
    m_.formato(std::move(f));
    Conversione c = std::move(m_).fine(false);
    if (!dichiarate_ && !scelte_.scelte())
      c.incerte = indizi_.incerte(true, true);
    return c;
  }

 private:
  // The target of the readings to come.
  struct Bersaglio {
    std::string nome, codice;
    double th = NESSUNO;
    bool indietro = false;
    std::size_t riga = 0;
    int letture = 0;
  };

  // XYZ gives the coordinates of what the line before named: the station
  // set up, the backsight, a control point, or, after readings, the target
  // as the instrument computed it.  Elsewhere it names no point and is
  // only counted, as is a control point's.
  void coordinate(std::string_view precedente,
                  const std::vector<std::string_view>& v) {
    const bool letture =
        precedente == "HV" || precedente == "SD" || precedente == "HD";
    const bool controllo = precedente == "CTL" && !controllo_.empty();
    if (precedente != "STN" && precedente != "BKB")
      m_.coordinate();
    if (precedente != "STN" && precedente != "BKB" && !controllo &&
        !(letture && b_))
      return;
    bool errato = false;
    const double e = lunghezza(valore(v, 0), errato),
                 n = lunghezza(valore(v, 1), errato),
                 q = lunghezza(valore(v, 2), errato);
    if (errato)
      return;
    if (letture)
      m_.coordinate_strumento(b_->nome, e, n, q, n_);
    else if (controllo)
      m_.punto_noto(controllo_, e, n, q, {}, n_);
    else
      m_.punto_noto(precedente == "STN" ? stazione_ : indietro_, e, n, q, {},
                    n_);
  }

  void unita(const std::vector<std::string_view>& v) {
    const std::string_view d = valore(v, 0), a = valore(v, 1);
    if ((d != "M" && d != "F") || (a != "D" && a != "G")) {
      m_.scarta(n_, "unità sconosciute");
      return;
    }
    ud_ = d == "M" ? UnitaDistanza::METRI : UnitaDistanza::PIEDI;
    ua_ = a == "D" ? UnitaAngolo::DMS : UnitaAngolo::GON;
    dichiarate_ = true;
  }

  void stazione(const std::vector<std::string_view>& v) {
    chiudi_stazione();
    bool errato = false;
    const double ih = lunghezza(valore(v, 1), errato);
    if (errato || valore(v, 0).empty()) {
      m_.scarta(n_, "stazione senza nome o con altezza non valida");
      return;
    }
    m_.stazione(std::string(valore(v, 0)), ih, n_);
    stazione_ = std::string(valore(v, 0));
  }

  void indietro(const std::vector<std::string_view>& v) {
    chiudi_bersaglio();
    bool errato = false;
    const double cerchio = angolo(valore(v, 2), errato);
    if (errato || valore(v, 0).empty()) {
      m_.scarta(n_, "punto indietro senza nome o con angolo non valido");
      return;
    }
    // A backsight named again replaces the one before, stored or not.
    m_.sospesa_letta();
    if (!std::isnan(cerchio))
      m_.sospendi(std::string(valore(v, 0)), cerchio, n_);
    indietro_ = std::string(valore(v, 0));
    // The bearing less the circle set on the backsight turns the set-up's
    // circle readings into azimuths.
    const double azimut = angolo(valore(v, 1), errato);
    if (!errato && !std::isnan(azimut) && !std::isnan(cerchio))
      m_.orientamento(azimut - cerchio, n_);
  }

  void bersaglio(std::string_view parola,
                 const std::vector<std::string_view>& v) {
    chiudi_bersaglio();
    if (parola != "BS")
      m_.sospesa_via();
    bool errato = false;
    const double th = lunghezza(valore(v, 1), errato);
    if (errato || valore(v, 0).empty()) {
      m_.scarta(n_, "punto senza nome o con altezza non valida");
      return;
    }
    b_ = Bersaglio{std::string(valore(v, 0)), std::string(valore(v, 2)), th,
                   parola == "BS", n_, 0};
  }

  void lettura(std::string_view parola,
               const std::vector<std::string_view>& v) {
    if (!b_) {
      m_.scarta(n_, "letture senza punto");
      return;
    }
    ++b_->letture;  // a bad reading is discarded on its own
    bool errato = false;
    Osservazione o;
    o.nome = b_->nome;
    o.codice = b_->codice;
    o.th = b_->th;
    o.indietro = b_->indietro;
    o.riga = n_;
    if (!dichiarate_) {
      indizi_.hz(valore(v, 0));
      if (parola != "HD")
        indizi_.v(valore(v, 1));
    }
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
      m_.scarta(n_, fmt::format("letture di {} non valide", b_->nome));
      return;
    }
    o.faccia2 = faccia_due(o.v);
    if (b_->indietro)
      m_.sospesa_letta();
    m_.osservazione(std::move(o));
  }

  void chiudi_bersaglio() {
    if (b_ && b_->letture == 0)
      m_.scarta(b_->riga, fmt::format("punto {} senza letture", b_->nome));
    b_.reset();
  }

  void chiudi_stazione() {
    chiudi_bersaglio();
    m_.sospesa_via();
  }

  // A field in the units declared; NESSUNO when blank, NaN with \a errato
  // set when it holds no such value.
  double angolo(std::string_view t, bool& errato) {
    const auto v = campo_gon(t, ua_);
    if (!v) {
      errato = true;
      return NESSUNO;
    }
    if (!std::isnan(*v))
      u_.nota(ua_);
    return *v;
  }

  double lunghezza(std::string_view t, bool& errato) {
    const auto v = campo_metri(t, ud_);
    if (!v) {
      errato = true;
      return NESSUNO;
    }
    if (!std::isnan(*v))
      u_.nota(ud_);
    return *v;
  }

  Mappatura m_;
  UnitaViste u_;
  const UnitaScelte scelte_;  // the units of a download without UNITS
  IndiziUnita indizi_;        // the angles read before any UNITS
  UnitaAngolo ua_;
  UnitaDistanza ud_;
  bool dichiarate_ = false;
  std::size_t n_ = 0;
  std::string_view prima_;  // keyword of the line before
  // Names of the set-up, its backsight and the latest control point.
  std::string stazione_, indietro_, controllo_;
  std::optional<Bersaglio> b_;
};

}  // namespace

bool riconosce_gts7(std::string_view riga) {
  if (riga.starts_with("GTS-7"))
    return true;
  const std::size_t spazio = riga.find(' ');
  return spazio != std::string_view::npos && tra(riga.substr(0, spazio), PAROLE);
}

Conversione leggi_gts7(std::span<char> byte, std::string_view nome,
                       const UnitaScelte& scelte) {
  LettoreGts7 l(nome, scelte);
  l.riserva(byte.size());
  per_riga_ril(byte, [&](std::string_view r) {
    l.riga(r);
    return true;
  });
  return std::move(l).fine();
}

}  // namespace zor
