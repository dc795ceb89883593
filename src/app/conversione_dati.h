// Command 3, and the conversion's summary that follows every reception.
#pragma once

#include <optional>
#include <string_view>

#include "archive/config.h"
#include "formats/rilievo.h"
#include "archive/scarico.h"

namespace zor {

/// Asks for a job and gives its latest download; prints "LAVORO
/// INESISTENTE" and waits when the job has none or the answer is empty.
std::optional<Scarico> chiedi_scarico();

/// Converts the download into a new elaboration folder (elabora_scarico)
/// and prints the summary; nothing, after "CONVERSIONE NON EFFETTUATA -
/// DATI ERRATI!", when the data are refused.
std::optional<Rilievo> crea_elaborazione(std::string_view nome,
                                         std::string_view ver);

/// Command 3.
void conversione(Cfg& cfg);

}  // namespace zor
