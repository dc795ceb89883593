// Commands 13 and 14: one line per received-data file or survey file.
#pragma once

#include <string_view>

namespace zor {

/// Lists every "RIL" (received data) or "RIC" (survey) file of every job
/// under \a titolo, then waits for Enter.
void elenco(std::string_view tipo, std::string_view titolo);

}  // namespace zor
