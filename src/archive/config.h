// The settings map and its file ZOR.CFG.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace zor {

/// Settings: text keys to text values, one map for the whole run.
using Cfg = std::map<std::string, std::string, std::less<>>;

/// Keys in file and dialogue order, with their defaults.
extern const std::array<std::pair<std::string_view, std::string_view>, 8>
    CFG_DEFAULT;

/// Settings that commands read beyond the eight that command 15 asks for.
/// They are in the file only when the surveyor put them there, and saving
/// keeps them after the eight; any other key is dropped at the next save.
inline constexpr std::array<std::string_view, 1> CFG_ALTRE = {
    "tolleranza_punti"};

inline constexpr std::string_view CFG_FILE = "ZOR.CFG";

/// The value of \a chiave in \a cfg, or its default when \a cfg lacks it
/// ("" for a key without a default).  The one way to read a setting.
std::string valore_cfg(const Cfg& cfg, std::string_view chiave);

/// Parses the text of a settings file over the defaults.  Throws Errore when
/// the text is not valid UTF-8.
Cfg leggi_cfg(std::string_view testo);

/// The text of a settings file for \a cfg, with the platform's line end:
/// the eight keys of CFG_DEFAULT, then those of CFG_ALTRE that \a cfg holds.
std::string testo_cfg(const Cfg& cfg);

/// Loads ZOR.CFG from the working folder, or the defaults when it is absent.
Cfg carica_cfg();

/// Writes ZOR.CFG atomically.
void salva_cfg(const Cfg& cfg);

/// The folder where exports go: \a cartella_elab when the setting is empty
/// or "." (after trimming), else the setting itself.
std::filesystem::path cartella_esportazione(
    std::string_view impostazione, const std::filesystem::path& cartella_elab);

}  // namespace zor
