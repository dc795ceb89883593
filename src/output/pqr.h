// Command 8: the PQR point file for the CAD program.
#pragma once

#include "archive/config.h"

namespace zor {

/// Command 8.
void digit(Cfg& cfg);

}  // namespace zor
