// Command 6: the cadastral report.
#pragma once

#include "archive/config.h"

namespace zor {

/// Command 6.
void stampa_catasto(Cfg& cfg);

}  // namespace zor
