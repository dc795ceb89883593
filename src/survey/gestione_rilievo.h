// Commands 4 and 12: the survey editor and a new empty survey.
#pragma once

#include "archive/config.h"

namespace zor {

/// Command 4.
void gestione_rilievo(Cfg& cfg);

/// Command 12.
void inizializza_lavoro(Cfg& cfg);

}  // namespace zor
