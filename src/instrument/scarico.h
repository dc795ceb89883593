// Storing a download: the bytes and lines of a reception go into a new
// download folder of the job, and, when they cannot, into the rescue
// folder before anything else happens.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zor {

/// Where a download went.
struct Deposito {
  std::string nome;  // the job that holds it; "" when it is in no job
  std::string ver;   // its download folder; "" when it is in none
  /// The lines' file, in the download or in the rescue folder; empty when
  /// there were no lines or they could be written nowhere.
  std::filesystem::path ril;
};

/// Stores a download of job \a nome and asks nothing.  With lines: a new
/// download folder (nuova_cartella) holding JOB.RAW, when bytes came, and
/// JOB.RIL; returns the folder's name.  Bytes without lines: JOB.RAW's bytes
/// as JOB_ILLEGGIBILE.RAW in the job folder; returns "".  Nothing: writes
/// nothing.  Throws when a folder or a file cannot be written; what was
/// written before stays (a folder without JOB.RIL is no download).
std::string salva_scarico(std::string_view nome,
                          std::span<const std::uint8_t> grezzi,
                          const std::vector<std::string>& righe);

/// What storing a download needs from the surveyor when the job cannot
/// take it.
struct DialogoRecupero {
  /// Shows one line of text, given without its line end.
  std::function<void(std::string_view)> avviso;
  /// Asks for the name of another job; "" gives up.
  std::function<std::string()> altro_lavoro;
};

/// Stores a download as salva_scarico does.  When that fails, it tells
/// \a dialogo why ("ERRORE : " and the failure), writes the bytes and the
/// lines at once into a rescue folder (recupera) and says where, then asks
/// for another job name and stores the download there, as often as the
/// user answers; an empty answer leaves the data in the rescue folder.
Deposito conserva_scarico(std::string nome,
                         std::span<const std::uint8_t> grezzi,
                         const std::vector<std::string>& righe,
                         const DialogoRecupero& dialogo);

}  // namespace zor
