// Command 2: the listing of a job's received data, printed or saved.
#pragma once

#include "archive/config.h"

namespace zor {

/// Command 2.
void stampa_ricevuti(Cfg& cfg);

}  // namespace zor
