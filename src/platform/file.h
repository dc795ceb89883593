// Files that must never be left half-written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace zor::piattaforma {

/// Replaces \a percorso with \a dati atomically: the bytes go to a temporary
/// file in the same folder, which is flushed to disk and renamed over the
/// old file.  On any failure the temporary file is removed, the old file is
/// left as it was, and Errore is thrown.
void scrivi_atomico(const std::filesystem::path& percorso,
                    std::span<const std::uint8_t> dati);
void scrivi_atomico(const std::filesystem::path& percorso,
                    const std::string& dati);

/// Reads a whole file as bytes.  Throws Errore naming the file when it
/// cannot be opened or read.
std::vector<std::uint8_t> leggi_file(const std::filesystem::path& percorso);

/// Copies \a da to \a a (replacing it) with the source's modification time
/// and permissions.
void copia_con_data(const std::filesystem::path& da,
                    const std::filesystem::path& a);

}  // namespace zor::piattaforma
