// Text helpers that every layer uses.
#pragma once

#include <string_view>

namespace zor {

/// Removes white space at both ends.
std::string_view spazi_via(std::string_view s);

}  // namespace zor
