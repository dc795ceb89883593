// The listings of commands 13 and 14: which files, and the line of each.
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

/// The line of one file: its name (12 columns, not cut), a space, the
/// download (8) and elaboration (12) folders, the size in 7 columns,
/// " byte  ", the time as DD/MM/YYYY hh:mm, two spaces and \a info.
std::string riga_elenco(const VoceElenco& v, std::uintmax_t dimensione,
                        const std::tm& data, std::string_view info);

}  // namespace zor
