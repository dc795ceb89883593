// Command 5: the survey report with coordinates.
#pragma once

#include "archive/config.h"

namespace zor {

/// Command 5.
void stampa_rilievo(Cfg& cfg);

}  // namespace zor
