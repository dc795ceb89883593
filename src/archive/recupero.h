// The rescue folder: where data that cannot be stored where they belong
// are written at once, so that nothing received or typed is lost.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zor {

/// The rescue folder in the jobs folder.
inline constexpr std::string_view CARTELLA_RECUPERO = "RECUPERO";

/// One file to rescue: its name and its bytes.
struct FileRecuperato {
  std::string nome;
  std::span<const std::uint8_t> dati;
};

/// Writes \a file into a new folder named after the job \a nome and the
/// local time (JOB_YYYYMMDD_HHMMSS, with "_2", "_3", ... when that name is
/// taken), so that a rescue never replaces another.  The folder lies in
/// RECUPERO in the jobs folder; when that cannot be written, in
/// ZOR_RECUPERO in the user's own folder, and then in the system's
/// temporary folder; a place where a hundred such names are taken counts
/// as failed.  A control character or a separator in \a nome or in a file's
/// name becomes "_" there.  Each file is saved as the surveyor's own files
/// are (flushed to disk).  Returns the folder that holds them all.  Throws
/// Errore with every place's reason when none takes them; a place that
/// fails halfway is removed again.
std::filesystem::path recupera(std::string_view nome,
                               const std::vector<FileRecuperato>& file);

/// What interrupted saves left behind: the temporary files the program
/// makes (one list of them, by the file each was to become: the saves of
/// every file it writes, the start-up move's list and archive), older than
/// ten minutes (a younger one may belong to a save that another run is
/// making), in the jobs folder and in its jobs' download and elaboration
/// folders.  A leftover beside its file is removed, and so is one of a
/// file that its command makes again (a report, an export, the move's
/// archive).  A leftover of data whose file does not exist may hold the
/// only copy of what was being saved (a download killed before its
/// rename): it goes to the rescue folder under the file's name, and its
/// place there is returned.  Never throws: what cannot be tidied stays as
/// it is.
std::vector<std::filesystem::path> sistema_temporanei();

}  // namespace zor
