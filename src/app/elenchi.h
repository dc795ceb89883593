// Commands 13 and 14: the listings of received data and of surveys.
#pragma once

#include <string>
#include <string_view>

#include "archive/elenco.h"

namespace zor {

/// What the file holds: for "RIL" the number of point lines ("5=...")
/// right-aligned in 4 columns and " punti"; for "RIC" the station count in
/// 3 columns, " stazioni ", the other records in 4 columns and " punti".
/// "illeggibile" when the file cannot be read or is not a valid survey.
std::string info_elenco(std::string_view tipo, const VoceElenco& v);

/// Lists every "RIL" (received data) or "RIC" (survey) file of every job
/// under \a titolo, then waits for Enter.  A file that vanishes while the
/// listing is made ends it with a failure.
void elenco(std::string_view tipo, std::string_view titolo);

}  // namespace zor
