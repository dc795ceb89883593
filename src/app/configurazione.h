// Command 15: the settings asked one by one and saved in ZOR.CFG.
#pragma once

#include "archive/config.h"

namespace zor {

/// Command 15.
void configurazione(Cfg& cfg);

}  // namespace zor
