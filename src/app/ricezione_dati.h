// Commands 1 and 17: a download received over the serial line or read from
// a file, stored in a new download folder of the job and converted.
#pragma once

#include "archive/config.h"
#include "instrument/scarico.h"

namespace zor {

/// The rescue dialogue of conserva_scarico on the console: each line
/// printed as it comes, another job asked with nome_lavoro.
DialogoRecupero dialogo_recupero();

/// Command 1.
void ricezione(Cfg& cfg);

/// Command 17.
void importa(Cfg& cfg);

}  // namespace zor
