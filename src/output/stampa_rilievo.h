// The survey report with coordinates.
#pragma once

#include <string>
#include <vector>

#include "base/righe.h"
#include "formats/rilievo.h"
#include "formats/tipologie.h"
#include "survey/calcolo.h"

namespace zor {

/// The 132-column report: one page per computed station, each later page
/// opened by a line holding only a form feed.  No stations, no lines.
/// The lines go to \a uscita as they are made.
void righe_rilievo(const Rilievo& ril, const Tipologie& tip,
                   const Calcolo& calc, const UscitaRighe& uscita);

/// The same lines, gathered.
inline std::vector<std::string> righe_rilievo(const Rilievo& ril,
                                              const Tipologie& tip,
                                              const Calcolo& calc) {
  return raccogli_righe(
      [&](const UscitaRighe& u) { righe_rilievo(ril, tip, calc, u); });
}

}  // namespace zor
