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

/// The trimmed, non-empty lines of JOB/ver/JOB.RIL.
std::vector<std::string> leggi_ril(std::string_view nome, std::string_view ver);

struct Conversione {
  Rilievo ril;  // no download or elaboration set
  int letti;
  int scartati;
};

/// Converts received lines into a survey.
Conversione converti(const std::vector<std::string>& righe,
                     std::string_view nome);

/// Converts the download into a new elaboration folder and prints the
/// summary; nothing when the data are refused.
std::optional<Rilievo> crea_elaborazione(std::string_view nome,
                                         std::string_view ver);

/// Command 3.
void conversione(Cfg& cfg);

}  // namespace zor
