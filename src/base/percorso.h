// A path as the messages show it.
#pragma once

#include <filesystem>
#include <string>

namespace zor {

/// \a p as the messages show it: absolute, without "." and ".." parts.
std::string percorso_mostrato(const std::filesystem::path& p);

}  // namespace zor
