// The date as every screen, listing and printout writes it.
#pragma once

#include <ctime>
#include <string>

namespace zor {

/// \a t's day as DD/MM/YYYY, e.g. "05/03/2026".
std::string testo_data(const std::tm& t);

}  // namespace zor
