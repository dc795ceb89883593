// Command 18: checks a survey before it leaves the office.
#pragma once

#include "archive/config.h"

namespace zor {

/// The tolerance of repeated points, in metres: the setting
/// "tolleranza_punti" of ZOR.CFG, 0.05 when it is absent or empty.  Throws
/// Errore when it is not a number of metres at least 0 (a comma is read as
/// a decimal point), or when it lies outside 0.001 to 10 m; the message
/// shows at most 20 characters of the value.
double tolleranza_punti(const Cfg& cfg);

/// Command 18.
void verifica_rilievo(Cfg& cfg);

}  // namespace zor
