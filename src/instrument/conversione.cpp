// Received lines of the label family into a survey.
#include "instrument/conversione.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

#include "base/errore.h"
#include "base/numeri.h"
#include "formats/mbf8.h"

namespace zor {

namespace {

// A number as the survey file can hold it: decimal text (sign, fraction and
// exponent optional) with blanks around it allowed.  Text that would read
// as infinity, and values outside the 8-byte format's range, are refused
// here (NaN) so that saving the survey cannot fail on them later.
double numero(std::string_view testo) {
  // NaN stands for "no number": a plain double, unlike an optional one,
  // comes back in a register.  No number read is NaN.
  const auto v = campo_numero(rifila(testo));
  return v && in_mbf8(*v) ? *v : NESSUNO;
}

// A code: the number truncated toward zero, within the file's 16 bits.
std::optional<int> codice(std::string_view testo) {
  const auto v = leggi_numero(rifila(testo));
  if (!v || !std::isfinite(*v))
    return std::nullopt;
  const double t = std::trunc(*v);
  if (t < -32768.0 || t > 32767.0)
    return std::nullopt;
  return static_cast<int>(t);
}

}  // namespace

Convertitore::Convertitore(std::string_view nome, std::size_t righe,
                           const UnitaScelte& scelte)
    : m_(nome),
      angoli_(scelte.angoli.value_or(UnitaAngolo::GON)),
      distanze_(scelte.distanze.value_or(UnitaDistanza::METRI)),
      scelte_(scelte) {
  m_.senza_limite_altezze();
  // A point takes at least four lines, a station one or two; a survey file
  // holds at most 32767 records.
  m_.riserva(righe / 4 + 1);
}

double Convertitore::angolo(std::string_view valore) const {
  if (angoli_ == UnitaAngolo::DMS)
    return dms_a_gon(rifila(valore));
  const double v = numero(valore);
  return angoli_ == UnitaAngolo::GON ? v : a_gon(v, angoli_);
}

double Convertitore::lunghezza(std::string_view valore) const {
  const double v = numero(valore);
  return distanze_ == UnitaDistanza::METRI ? v : a_metri(v, distanze_);
}

// The units word: four characters, the third the distance unit (1 metres,
// 2 feet), the fourth the angle unit (1 gon, 2 DDD.MMSS, 3 decimal
// degrees, 4 mil).  The first two are not used.
bool Convertitore::unita(std::string_view valore) {
  valore = rifila(valore);
  if (valore.size() != 4)
    return false;
  UnitaDistanza d;
  switch (valore[2]) {
    case '1': d = UnitaDistanza::METRI; break;
    case '2': d = UnitaDistanza::PIEDI; break;
    default: return false;
  }
  UnitaAngolo a;
  switch (valore[3]) {
    case '1': a = UnitaAngolo::GON; break;
    case '2': a = UnitaAngolo::DMS; break;
    case '3': a = UnitaAngolo::GRADI; break;
    case '4': a = UnitaAngolo::MIL; break;
    default: return false;
  }
  distanze_ = d;
  angoli_ = a;
  unita_ = true;
  return true;
}

void Convertitore::chiudi_punto() {
  if (!punto_)
    return;
  PuntoEtichette& p = *punto_;
  const bool angoli = !std::isnan(p.az) || !std::isnan(p.hz1) ||
                      !std::isnan(p.hz2);
  if (!p.esteso && !unita_ && !esteso_) {
    // Labels 6 to 9 alone, in gon and metres: the point as it always was.
    if (!std::isnan(p.az) && !std::isnan(p.zen) && !std::isnan(p.dist))
      m_.aggiungi(Record('.', std::move(p.nome), p.az, p.zen, p.dist, p.h,
                         p.cod),
                  p.riga);
    else
      m_.scarta(p.riga, fmt::format("punto {} senza Hz, V e distanza",
                                    nome_in_nota(p.nome)));
  } else if (!angoli) {
    // Coordinates alone are a known point, a name alone is nothing at all;
    // neither is an error.
    if (p.coordinate) {
      m_.coordinate();
      m_.punto_noto(p.nome, p.est, p.nord, p.quota, p.codice, p.riga);
    } else if (!std::isnan(p.zen) || !std::isnan(p.v1) || !std::isnan(p.v2) ||
             !std::isnan(p.dist) || !std::isnan(p.hd))
      m_.scarta(p.riga, fmt::format("punto {} senza direzione Hz",
                                    nome_in_nota(p.nome)));
  } else {
    Osservazione o;
    o.nome = std::move(p.nome);
    // Where 7 stands beside 17 it is taken as the face I reading.
    o.hz = !std::isnan(p.hz1) ? p.hz1 : p.az;
    o.v = !std::isnan(p.v1) ? p.v1 : p.zen;
    o.hz2 = p.hz2;
    o.v2 = p.v2;
    // A record of face II readings alone pairs with the face I record of
    // the same point in this station block.
    if (std::isnan(o.hz) && std::isnan(o.v)) {
      o.faccia2 = true;
      o.hz = std::exchange(o.hz2, NESSUNO);
      o.v = std::exchange(o.v2, NESSUNO);
    }
    o.sd = p.dist;
    o.hd = p.hd;
    o.th = p.h;
    o.cod = p.cod;
    o.codice = std::move(p.codice);
    o.indietro = p.indietro;
    o.riga = p.riga;
    // A reference object's coordinates are the backsight's own; a
    // point's, beside its angles, what the instrument computed for it.
    if (p.coordinate && p.indietro)
      m_.punto_noto(o.nome, p.est, p.nord, p.quota, {}, p.riga);
    else if (p.coordinate)
      m_.coordinate_strumento(o.nome, p.est, p.nord, p.quota, p.riga);
    m_.osservazione(std::move(o));
  }
  punto_.reset();
}

void Convertitore::chiudi_stazione() {
  PuntoEtichette& s = stazione_;
  if (s.coordinate)
    m_.punto_noto(s.nome, s.est, s.nord, s.quota, {}, s.riga);
  // Only a station line (2) fills it, and it always sets the line: one
  // that is still empty is not made again at every point.
  if (s.riga != 0)
    s = PuntoEtichette();
}

namespace {

// A label of the vocabulary only the card's job and area files write: 0
// (free text, often before each point), 11, 17, 18, 21, 23, 24, 25, 37,
// 38, 39 and 62.  Any other label beyond 9 is discarded as in the plain
// stream and tells nothing.
bool etichetta_scheda(std::string_view riga) {
  for (const std::string_view e : {"0=", "11=", "17=", "18=", "21=", "23=",
                                   "24=", "25=", "37=", "38=", "39=", "62="})
    if (riga.starts_with(e))
      return true;
  return false;
}

}  // namespace

bool Convertitore::altra_riga(std::string_view riga) {
  if (finito_)
    return false;
  if (!deciso_) {
    if (riga != "$") {
      prime_.emplace_back(riga);
      if (prime_.size() < RIGHE_SCHEDA && !etichetta_scheda(riga))
        return true;
    }
    decidi();
  }
  if (riga == "$") {
    finito_ = true;
    return false;
  }
  // Beyond what a survey file holds nothing more is kept: a stream of any
  // size is refused in the memory of one survey.
  if (m_.record().size() > MAX_RECORD) {
    finito_ = troppi_ = true;
    return false;
  }
  if (prime_.empty())
    leggi(riga);
  else
    prime_.clear();  // read by decidi
  return true;
}

void Convertitore::decidi() {
  deciso_ = true;
  scheda_ = std::any_of(prime_.begin(), prime_.end(), etichetta_scheda);
  // A job file's codes may be text from its first point on.
  esteso_ = esteso_ || scheda_;
  for (const std::string& r : prime_)
    leggi(r);
}

void Convertitore::leggi(std::string_view riga) {
  m_.letta();
  ++n_;
  riga_ = riga;
  // Nearly every label is one digit: its "=" is looked at first.
  const std::size_t uguale =
      riga.size() > 1 && riga[1] == '=' ? 1 : riga.find('=');
  if (uguale == std::string_view::npos) {
    m_.scarta(n_, "riga senza \"=\"");
    return;
  }
  // The label as a number: one or two digits, anything else unknown.
  int etichetta = -1;
  if (uguale == 1 && riga[0] >= '0' && riga[0] <= '9')
    etichetta = riga[0] - '0';
  else if (uguale == 2 && riga[0] >= '1' && riga[0] <= '9' &&
           riga[1] >= '0' && riga[1] <= '9')
    etichetta = (riga[0] - '0') * 10 + (riga[1] - '0');
  const std::string_view valore = riga.substr(uguale + 1);
  // Heights and sights (3, 6 to 9), most of every file's lines, are
  // measurements: voce has nothing for them.
  if (etichetta == 3 || (etichetta >= 6 && etichetta <= 9) ||
      !voce(etichetta, valore))
    misura(etichetta, valore);
}

void Convertitore::scarta(std::string_view motivo) {
  m_.scarta(n_, fmt::format("{} ({})", motivo, riga_));
}

bool Convertitore::voce(int etichetta, std::string_view valore) {
  switch (etichetta) {
    case 1:
      return true;
    case 0:
    case 21:
      // Free text, and the circle value set on a reference object: the
      // survey has no place for either.
      esteso_ = true;
      return true;
    case 23:
      esteso_ = true;
      if (!unita(valore))
        scarta("unità sconosciute");
      return true;
    case 2:
      chiudi_punto();
      chiudi_stazione();
      m_.stazione(std::string(rifila(valore)), h_strumento_, n_);
      stazione_.nome = std::string(rifila(valore));
      stazione_.riga = n_;
      return true;
    case 62:
      esteso_ = true;
      [[fallthrough]];
    case 5:
      chiudi_punto();
      chiudi_stazione();
      punto_.emplace();
      punto_->nome = std::string(rifila(valore));
      punto_->h = h_prisma_;
      if (!scheda_) {
        punto_->cod = cod_;
        punto_->codice = codice_;
      }
      punto_->indietro = etichetta == 62;
      punto_->esteso = etichetta == 62;
      punto_->riga = n_;
      return true;
    case 4:
      if (scheda_) {
        // The code of the point whose record this is; one before any
        // point is the station's, which the survey has no place for.
        if (!punto_)
          return true;
        if (const auto v = codice(valore)) {
          punto_->cod = *v;
          punto_->codice.clear();
        } else if (!rifila(valore).empty()) {
          punto_->cod = 0;
          punto_->codice = std::string(rifila(valore));
        } else {
          scarta("codice non numerico");
        }
        return true;
      }
      if (const auto v = codice(valore)) {
        cod_ = *v;
        codice_.clear();
      } else if (esteso_ && !rifila(valore).empty()) {
        // The family's job files hold text codes: they go to the
        // description.
        cod_ = 0;
        codice_ = std::string(rifila(valore));
      } else {
        scarta("codice non numerico");
      }
      return true;
    case 37:
    case 38:
    case 39:
      // After a station or a reference object they are its coordinates;
      // in a point with no angles they make a coordinate-only point.
      // A value that is no number is left out, as it always was.
      esteso_ = true;
      if (punto_)
        punto_->esteso = true;
      if (PuntoEtichette* p = punto_ ? &*punto_
                              : stazione_.nome.empty() ? nullptr
                                                       : &stazione_) {
        p->coordinate = true;
        const double v = lunghezza(valore);
        (etichetta == 37 ? p->nord : etichetta == 38 ? p->est : p->quota) = v;
      }
      return true;
    default:
      return false;
  }
}

void Convertitore::misura(int etichetta, std::string_view valore) {
  switch (etichetta) {
    case 3:
    case 6:
      break;
    case 7:
    case 8:
    case 9:
      if (!punto_)
        return scarta("misura senza punto");
      break;
    case 11:
    case 17:
    case 18:
    case 24:
    case 25:
      esteso_ = true;
      if (!punto_)
        return scarta("misura senza punto");
      punto_->esteso = true;
      break;
    default:
      return scarta("etichetta non usata");
  }
  const bool e_angolo = etichetta == 7 || etichetta == 8 || etichetta == 17 ||
                        etichetta == 18 || etichetta == 24 || etichetta == 25;
  if (e_angolo && !unita_) {
    if (etichetta == 8 || etichetta == 18 || etichetta == 25)
      indizi_.v(valore);
    else
      indizi_.hz(valore);
  }
  const double v = e_angolo ? angolo(valore) : lunghezza(valore);
  if (std::isnan(v))
    return scarta("valore non numerico");
  switch (etichetta) {
    case 3:
      // The station may already be in the survey while its first point is
      // still pending: the height still reaches it.  One out of range is
      // discarded and the height before it stays.
      if (m_.altezza_strumento(v, n_))
        h_strumento_ = v;
      break;
    case 6:
      if (!m_.altezza_prisma(v, n_))
        break;
      h_prisma_ = v;
      if (punto_)
        punto_->h = v;
      break;
    case 7: punto_->az = v; break;
    case 8: punto_->zen = v; break;
    case 9: punto_->dist = v; break;
    case 11: punto_->hd = v; break;
    case 17: punto_->hz2 = v; break;
    case 18: punto_->v2 = v; break;
    case 24: punto_->hz1 = v; break;
    default: punto_->v1 = v;
  }
}

Conversione Convertitore::fine() && {
  if (troppi_)
    throw Errore(fmt::format(
        "troppi record nel rilievo: più di {} alla riga {}, conversione "
        "interrotta",
        MAX_RECORD, n_));
  if (!deciso_)
    decidi();
  chiudi_punto();
  chiudi_stazione();
  if (esteso_)
    m_.formato(fmt::format("etichette, {}{}",
                           testo_unita(angoli_, distanze_),
                           unita_              ? ""
                           : scelte_.scelte() ? scelte_.nota()
                                               : " (unità non dichiarate)"));
  Conversione c = std::move(m_).fine(!esteso_);
  if (esteso_ && !unita_ && !scelte_.scelte())
    c.incerte = indizi_.incerte(true, true);
  return c;
}

Conversione converti(const std::vector<std::string>& righe,
                     std::string_view nome) {
  Convertitore conv(nome, righe.size());
  for (const std::string& r : righe)
    if (!conv.riga(r))
      break;
  return std::move(conv).fine();
}

}  // namespace zor
