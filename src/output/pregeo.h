// The PREGEO survey booklet of the land registry.
//
// A DOS text file of "|"-terminated fields:
//   0|date|protocol|1|0010|1|1|INGEGNERE|MILANO|      header, once
//   1|station|instrument height|note|                 one per station
//   2|point|Hz|zenith|slope distance|target height|note|
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/righe.h"
#include "formats/rilievo.h"
#include "formats/tipologie.h"

namespace zor {

/// The booklet's lines, line 0 first, without line ends.  The blocks run
/// from the first station named \a da (the first block when \a da is empty)
/// through the first written station named \a a (to the last block when no
/// written station bears that name).  Names compare exactly.  With
/// \a des_tip the notes are typology descriptions (a station of code 0 keeps
/// its own); with \a rinumera the "." points that are not stations get the
/// numbers 1, 2, ... in order of first appearance.  "*" records are left out.
/// The lines go to \a uscita as they are made.
void righe_pregeo(const Rilievo& ril, const Tipologie& tip,
                  std::string_view da, std::string_view a, bool des_tip,
                  bool rinumera, std::string_view data,
                  std::string_view protocollo, const UscitaRighe& uscita);

/// The same lines, gathered.
inline std::vector<std::string> righe_pregeo(
    const Rilievo& ril, const Tipologie& tip, std::string_view da,
    std::string_view a, bool des_tip, bool rinumera, std::string_view data,
    std::string_view protocollo) {
  return raccogli_righe([&](const UscitaRighe& u) {
    righe_pregeo(ril, tip, da, a, des_tip, rinumera, data, protocollo, u);
  });
}

}  // namespace zor
