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

}  // namespace zor
