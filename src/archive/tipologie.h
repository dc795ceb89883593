// The jobs folder's typology table, TIPO.DAT.
#pragma once

#include <filesystem>

#include "formats/tipologie.h"

namespace zor {

/// Loads the table; an absent file gives an empty table.
Tipologie carica_tipologie(const std::filesystem::path& percorso = "TIPO.DAT");

/// Replaces the file atomically.  The whole image is made first: an
/// attribute that cannot be stored leaves the previous file as it was.
void salva_tipologie(const Tipologie& tip,
                     const std::filesystem::path& percorso = "TIPO.DAT");

}  // namespace zor
