// Local time for dates and time stamps.
#pragma once

#include <ctime>
#include <filesystem>

namespace zor::piattaforma {

/// The current local time, broken down.
std::tm adesso();

/// The modification time of \a p in local time.  Throws
/// std::filesystem::filesystem_error when \a p does not exist.
std::tm data_modifica(const std::filesystem::path& p);

}  // namespace zor::piattaforma
