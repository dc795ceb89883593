// Units a download does not declare: what its values suggest, and the
// units the surveyor chose instead.
#include "instrument/unita_incerte.h"

#include <cmath>

#include <fmt/format.h>

#include "formats/rilievo.h"

namespace zor {

std::string UnitaScelte::nota() const {
  // Deduction is checked first, so it hides any kind that was also chosen.
  if (dedotte)
    return " (angoli dedotti dai valori)";
  if (angoli && distanze)
    return " (unità scelte dall'utente)";
  if (angoli)
    return " (angoli scelti dall'utente)";
  if (distanze)
    return " (distanze scelte dall'utente)";
  return "";
}

void IndiziUnita::valore(std::string_view testo) {
  const auto v = campo_numero(testo);
  // An empty text gives NESSUNO, which fails the finiteness test just as non-numeric or infinite
  // text does, so it leaves no trace.
  if (!v || !std::isfinite(*v))
    return;
  // The first value whose minutes or seconds pass 60, such as "45.7000", rules out DDD.MMSS for
  // the degree proposal.
  if (non_dms_.empty() && std::isnan(dms_a_gon(testo)))
    non_dms_ = std::string(testo);
  // Only values from 360 up to below 400 count: such a value is no degrees, yet it still fits a
  // gon circle.
  if (oltre_360_.empty() && std::fabs(*v) >= 360.0 && std::fabs(*v) < 400.0)
    oltre_360_ = std::string(testo);
}

void IndiziUnita::hz(std::string_view testo) { valore(rifila(testo)); }

void IndiziUnita::v(std::string_view testo) {
  testo = rifila(testo);
  // The zenith text also goes through valore, so it can set the over-360 and non-DMS clues.
  valore(testo);
  const auto v = campo_numero(testo);
  // A zenith angle far from the horizon (a steep sight, or face II past
  // 200) says nothing of the unit.
  if (!v || !(*v > 30.0 && *v < 170.0))
    return;
  // A V of 92.5 adds 2.5 to the degree score and 7.5 to the gon score, which pulls the proposal
  // toward degrees.
  scarto_gradi_ += std::fabs(*v - 90.0);
  scarto_gon_ += std::fabs(*v - 100.0);
  if (zenitale_.empty())
    zenitale_ = std::string(testo);
}

UnitaIncerte IndiziUnita::incerte(bool angoli, bool distanze,
                                  UnitaAngolo gradi) const {
  UnitaIncerte u;
  u.angoli = angoli;
  u.distanze = distanze;
  std::string perche;
  if (!oltre_360_.empty()) {
    u.angoli_proposti = UnitaAngolo::GON;
    // There is nothing left to ask only when the angles alone were undeclared.
    u.risolte = angoli && !distanze;
    perche = fmt::format("valore {} oltre 360: gon", oltre_360_);
  } else if (zenitale_.empty()) {
    u.angoli_proposti = UnitaAngolo::GON;
    perche = "nessun angolo zenitale a cui guardare: gon";
  } else if (scarto_gon_ < scarto_gradi_) {
    u.angoli_proposti = UnitaAngolo::GON;
    perche = fmt::format("V vicino a 100 ({}): gon", zenitale_);
  } else if (gradi == UnitaAngolo::DMS && non_dms_.empty()) {
    u.angoli_proposti = UnitaAngolo::DMS;
    perche = fmt::format("V vicino a 90 ({}): gradi DDD.MMSS", zenitale_);
  } else {
    u.angoli_proposti = UnitaAngolo::GRADI;
    perche = gradi == UnitaAngolo::DMS
                 ? fmt::format(
                       "V vicino a 90 ({}), {} non è DDD.MMSS: "
                       "gradi decimali",
                       zenitale_, non_dms_)
                 : fmt::format("V vicino a 90 ({}): gradi decimali", zenitale_);
  }
  if (angoli && distanze)
    u.motivo = perche + "; distanze in metri";
  else if (angoli)
    u.motivo = std::move(perche);
  else
    u.motivo = "i valori non dicono l'unità delle distanze: metri";
  return u;
}

}  // namespace zor
