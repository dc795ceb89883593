// Commands 7, 8, 9 and 16: the files that leave for other programs (the
// tacheometry file, the PQR point file and its DXF drawing, the PREGEO
// booklet).
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "archive/config.h"
#include "output/dxf.h"
#include "output/pqr.h"

namespace zor {

/// Reads the PQR file at \a percorso (see da_testo_pqr).  Throws Errore
/// when it cannot be read.
std::vector<PuntoPqr> leggi_pqr(const std::filesystem::path& percorso);

/// Draws the PQR file at \a pqr into the same folder, with the extension
/// ".DXF", replacing that file.  Asks "Altezza testi DXF" when \a h is not
/// given.  Prints "Scritto {} ({} punti)".  Throws Errore when a file cannot
/// be read or written.
void crea_dxf(const std::filesystem::path& pqr,
              std::optional<double> h = std::nullopt);

/// The same with the points of the PQR file at \a pqr given by \a punti
/// (those read from it, or made as reading it would give them).
void disegna_dxf(const std::filesystem::path& pqr, const PuntiDxf& punti,
                 std::optional<double> h = std::nullopt);

/// Command 7.
void celerimensura(Cfg& cfg);

/// Command 8.
void digit(Cfg& cfg);

/// Command 9.
void pregeo(Cfg& cfg);

/// Command 16.
void menu_dxf(Cfg& cfg);

}  // namespace zor
