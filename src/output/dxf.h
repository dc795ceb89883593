// Command 16 and the DXF drawing of a PQR point file.
#pragma once

#include "archive/config.h"

namespace zor {

/// Command 16.
void menu_dxf(Cfg& cfg);

}  // namespace zor
