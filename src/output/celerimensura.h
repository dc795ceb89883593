// The tacheometry file (.RCL) of the raw observations.
//
// A DOS text file without header, fields joined by ",":
//   STAZIONE,name,instrument height
//   PUNTO|ORIENTAMENTO,name,Hz,zenith,slope distance,target height,1,3,0,code
#pragma once

#include <string>
#include <vector>

#include "base/righe.h"
#include "formats/rilievo.h"

namespace zor {

/// One line per station block and one per observation but "*" ones;
/// "<" and ">" sights are ORIENTAMENTO, "." points PUNTO.
/// The lines go to \a uscita as they are made.
void righe_celerimensura(const Rilievo& ril, const UscitaRighe& uscita);

/// The same lines, gathered.
inline std::vector<std::string> righe_celerimensura(const Rilievo& ril) {
  return raccogli_righe(
      [&](const UscitaRighe& u) { righe_celerimensura(ril, u); });
}

}  // namespace zor
