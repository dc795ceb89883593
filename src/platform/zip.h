// Writing zip archives: deflate-compressed entries dated with their files'
// modification times.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zor::piattaforma {

/// One entry of an archive.
struct VoceZip {
  /// Path inside the archive with "/" separators; a folder's ends in "/".
  std::string nome;
  /// The file (or folder) on disk whose content and modification time the
  /// entry records.
  std::filesystem::path file;
  /// A folder entry: no content, only its name and time.
  bool cartella = false;
};

/// Writes a new archive at \a archivio holding \a voci in their order,
/// every file deflate-compressed and dated with its modification time in
/// local time, to the two seconds the format keeps.  When the call returns
/// the archive is complete and closed.  Throws Errore when the archive
/// already exists, when an entry is not a readable regular file (or a
/// folder, for a folder entry), or when its time lies outside what the
/// format can hold (years 1980 to 2107); no archive is left behind then.
void scrivi_zip(const std::filesystem::path& archivio,
                const std::vector<VoceZip>& voci);

/// When \a nome is the name of the temporary file that scrivi_zip's archive
/// is written to before it is complete (the archive's name, a dot and six
/// to eight letters or digits), the archive's name; nothing otherwise.
std::optional<std::string> zip_del_temporaneo(std::string_view nome);

}  // namespace zor::piattaforma
