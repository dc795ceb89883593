// Command 9: the PREGEO survey booklet.
#pragma once

#include "archive/config.h"

namespace zor {

/// Command 9.
void pregeo(Cfg& cfg);

}  // namespace zor
