// Command 7: the tacheometry file.
#pragma once

#include "archive/config.h"

namespace zor {

/// Command 7.
void celerimensura(Cfg& cfg);

}  // namespace zor
