// The cadastral report, 132 columns, with bars in columns 1, 14,
// 27, 46, 65, 84, 103 and 132.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/righe.h"
#include "formats/tipologie.h"
#include "survey/calcolo.h"

namespace zor {

/// The report's lines: the job line with \a nome and \a data, the header
/// between separators, then per computed station its row, one row per
/// observation but "*" ones, and a separator.
/// The lines go to \a uscita as they are made.
void righe_catasto(std::string_view nome, std::string_view data,
                   const std::vector<StazioneCalcolata>& stazioni,
                   const Tipologie& tip, const UscitaRighe& uscita);

/// The same lines, gathered.
inline std::vector<std::string> righe_catasto(
    std::string_view nome, std::string_view data,
    const std::vector<StazioneCalcolata>& stazioni, const Tipologie& tip) {
  return raccogli_righe([&](const UscitaRighe& u) {
    righe_catasto(nome, data, stazioni, tip, u);
  });
}

}  // namespace zor
