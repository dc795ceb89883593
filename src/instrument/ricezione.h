// Command 1: receiving a survey from the instrument over the serial line.
#pragma once

#include "archive/config.h"

namespace zor {

/// Command 1.
void ricezione(Cfg& cfg);

}  // namespace zor
