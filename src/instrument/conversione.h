// Received lines into a survey: command 3 and the conversion that follows
// every reception.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/config.h"
#include "formats/rilievo.h"

namespace zor {

/// Removes at both ends the characters that received text treats as
/// blanks: 09-0D, 1C-1F and the space.
std::string_view rifila(std::string_view s);

/// The received lines in the bytes of a .RIL file: bit 7 cleared, every
/// 0x1A removed, LF taken as CR, split at each CR, each piece trimmed with
/// rifila, empty pieces dropped.
std::vector<std::string> righe_ril(std::string_view byte);

/// The trimmed, non-empty lines of JOB/ver/JOB.RIL.  Throws Errore when the
/// file cannot be read.
std::vector<std::string> leggi_ril(std::string_view nome, std::string_view ver);

struct Conversione {
  Rilievo ril;  // no download or elaboration set
  int letti;
  int scartati;
};

/// Converts received lines into a survey.  A "$" line ends the lines
/// looked at.  A line that cannot become part of the survey (no "=", an
/// unknown label, a value that is not a number or that the survey file
/// cannot hold) is counted as discarded, and so is a point without all of
/// Hz, V and slope distance.  Sights to other stations become ">" or "<".
Conversione converti(const std::vector<std::string>& righe,
                     std::string_view nome);

/// Converts the download into a new elaboration folder and prints the
/// summary; nothing, after "CONVERSIONE NON EFFETTUATA - DATI ERRATI!",
/// when the data are refused.  The sidecar files .ZOR and .LIN of the
/// job's latest elaboration are copied forward.
std::optional<Rilievo> crea_elaborazione(std::string_view nome,
                                         std::string_view ver);

/// Command 3.
void conversione(Cfg& cfg);

}  // namespace zor
