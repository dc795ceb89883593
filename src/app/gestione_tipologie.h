// Commands 10 and 11: the typology editor and its listing.
#pragma once

#include "archive/config.h"

namespace zor {

/// Command 10.
void gestione_tipologie(Cfg& cfg);

/// Command 11.
void stampa_tipologie(Cfg& cfg);

}  // namespace zor
