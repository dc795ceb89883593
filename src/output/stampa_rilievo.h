// The survey report with coordinates.
#pragma once

#include <string>
#include <vector>

#include "formats/rilievo.h"
#include "formats/tipologie.h"
#include "survey/calcolo.h"

namespace zor {

/// The 132-column report: one page per computed station, each later page
/// opened by a line holding only a form feed.  No stations, no lines.
std::vector<std::string> righe_rilievo(const Rilievo& ril,
                                       const Tipologie& tip,
                                       const Calcolo& calc);

}  // namespace zor
