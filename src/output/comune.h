// Small pieces that the export commands share: settings lookup, the export
// folder, and the path shown after "Scritto".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "archive/config.h"
#include "base/numeri.h"

namespace zor {

/// Creates \a cartella and its missing parents.  Throws Errore
/// "Impossibile creare la cartella {}: {}" when it cannot be made.
void crea_cartella(const std::filesystem::path& cartella);

/// \a p as the messages show it: absolute, without "." and ".." parts.
std::string percorso_mostrato(const std::filesystem::path& p);

// Appenders for the line builders of the reports and exports: each writes
// into \a s exactly what the fmt field named beside it writes, without a
// string of its own.

/// "{:>W.Nf}": \a v with \a decimali decimals, right-aligned in \a larghezza.
void metti_fisso(std::string& s, double v, int decimali, int larghezza = 0);
/// "{:>W}" of an integer.
void metti_intero(std::string& s, long long v, int larghezza = 0);
/// "{:<W}", or "{:<W.M}" when \a massimo >= 0: \a t cut to \a massimo
/// characters and padded to \a larghezza.
void metti_testo(std::string& s, std::string_view t, int larghezza = 0,
                 int massimo = -1);

}  // namespace zor
