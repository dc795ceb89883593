// Reports to the screen, to a DOS text file or to the printer.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/config.h"
#include "base/righe.h"

namespace zor {

/// Writes \a righe to \a percorso as a DOS text file (testo_dos), replacing
/// it atomically but without waiting for the disk: reports and exports only.
/// Throws Errore when the file cannot be written.
void scrivi_dos(const std::filesystem::path& percorso,
                const std::vector<std::string>& righe);

/// The same for the lines \a produci makes, written as they come; returns
/// how many there were.
std::size_t scrivi_dos(const std::filesystem::path& percorso,
                       const ProduciRighe& produci);

/// Lines on one page of the screen: 22 and the prompt below them, with the
/// line above still in sight on a screen of 24.
inline constexpr std::size_t PAGINA = 22;

/// Writes \a righe to the screen, a page at a time when \a pausa
/// (standard input is a terminal): after every PAGINA lines, while more
/// follow, "-- INVIO continua, Q esce --" waits.  Without \a pausa every
/// line goes out at once.  False when Q, or the end of input, ended it
/// early.
bool a_pagine(const std::vector<std::string>& righe, bool pausa);

/// The same for the lines \a produci makes, shown as they come: after Q
/// no more are made.
bool a_pagine(const ProduciRighe& produci, bool pausa);

/// The output device prompt: screen (paged when stdin is a terminal), file,
/// or file and printer.  \a nome_file is relative to the jobs folder.
void emetti(const std::vector<std::string>& righe, const std::string& nome_file,
            const Cfg& cfg);

/// The same for a report made while it goes out: its lines are made once
/// the device is chosen, and never held together.
void emetti(const ProduciRighe& produci, const std::string& nome_file,
            const Cfg& cfg);

/// Hands a written file to the printer; reports "Inviato alla stampante." or
/// "Stampa non riuscita: {}".  Never throws for a printer failure.
void stampa_file(const std::filesystem::path& percorso, const Cfg& cfg);

}  // namespace zor
