// Commands 1 and 17: a download received over the serial line or read from
// a file, stored in a new download folder of the job and converted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "archive/config.h"

namespace zor {

/// Where a download went.
struct Deposito {
  std::string nome;  // the job that holds it; "" when it is in no job
  std::string ver;   // its download folder; "" when it is in none
  /// The lines' file, in the download or in the rescue folder; empty when
  /// there were no lines or they could be written nowhere.
  std::filesystem::path ril;
};

/// Stores a download as salva_scarico does.  When that fails, it prints
/// "ERRORE : " and the failure, writes the bytes and the lines at once into
/// a rescue folder (recupera_scarico) and says where, then asks for another
/// job name and stores the download there, as often as the user answers; an
/// empty answer leaves the data in the rescue folder.  A name that can be
/// no job (nome_da_risposta) is refused and asked again; a job with
/// downloads is asked about as command 1 asks (nuovo_scarico_confermato).
/// While no rescue folder took the data, each question tries again, and
/// so does Ctrl+C or the system's request to end before Interrotto goes on.
/// With \a errore, the failure of a store the caller has already tried,
/// the first store is not tried again: it fails with that failure.
Deposito conserva_scarico(std::string nome,
                          std::span<const std::uint8_t> grezzi,
                          const std::vector<std::string>& righe,
                          std::optional<std::string> errore = std::nullopt);

/// Command 1.
void ricezione(Cfg& cfg);

/// Command 17.
void importa(Cfg& cfg);

}  // namespace zor
