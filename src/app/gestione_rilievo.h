// Commands 4 and 12: the survey editor and a new empty survey.
#pragma once

#include "archive/config.h"
#include "formats/rilievo.h"
#include "formats/tipologie.h"

namespace zor {

/// Asks the fields of \a r and stores each answer at once: the station
/// fields when \a stazione is set, else the observation fields.  Names are
/// cut to 5 characters, descriptions to 20; codes and values the survey
/// file cannot hold are asked again.
void modifica_record(Record& r, const Tipologie& tip, bool stazione);

/// Command 4.
void gestione_rilievo(Cfg& cfg);

/// Command 12.
void inizializza_lavoro(Cfg& cfg);

}  // namespace zor
