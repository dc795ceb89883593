// Command 2: the listing of a job's received data.
#pragma once

#include "archive/config.h"

namespace zor {

/// Command 2.
void stampa_ricevuti(Cfg& cfg);

}  // namespace zor
