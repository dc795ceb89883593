// Commands 5 and 6: the survey report and the cadastral report, to the
// screen, a file or the printer.
#pragma once

#include "archive/config.h"

namespace zor {

/// Command 5.
void stampa_rilievo(Cfg& cfg);

/// Command 6.
void stampa_catasto(Cfg& cfg);

}  // namespace zor
