// Commands 13 and 14: one line per received-data file or survey file.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zor {

/// One listed file.
struct VoceElenco {
  std::string lavoro;
  std::string ver;      // "VerNNNN"
  std::string elab;     // "ElabVerNNNN", "" for received data
  std::filesystem::path file;

  bool operator==(const VoceElenco&) const = default;
};

/// The files of kind \a tipo ("RIL": every download's JOB.RIL; "RIC":
/// every elaboration's JOB.RIC), jobs sorted by name, then downloads and
/// elaborations oldest first.
std::vector<VoceElenco> voci_elenco(std::string_view tipo);

/// What the file holds: for "RIL" the number of point lines ("5=...")
/// right-aligned in 4 columns and " punti"; for "RIC" the station count in
/// 3 columns, " stazioni ", the other records in 4 columns and " punti".
/// "illeggibile" when the file cannot be read or is not a valid survey.
std::string info_elenco(std::string_view tipo, const VoceElenco& v);

/// The line of one file: its name (12 columns, not cut), a space, the
/// download (8) and elaboration (12) folders, the size in 7 columns,
/// " byte  ", the time as DD/MM/YYYY hh:mm, two spaces and \a info.
std::string riga_elenco(const VoceElenco& v, std::uintmax_t dimensione,
                        const std::tm& data, std::string_view info);

/// Lists every "RIL" (received data) or "RIC" (survey) file of every job
/// under \a titolo, then waits for Enter.  A file that vanishes while the
/// listing is made ends it with a failure.
void elenco(std::string_view tipo, std::string_view titolo);

}  // namespace zor
