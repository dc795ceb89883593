// The date as every screen, listing and printout writes it.
#include "base/data.h"

#include <fmt/format.h>

namespace zor {

std::string testo_data(const std::tm& t) {
  return fmt::format("{:02d}/{:02d}/{:04d}", t.tm_mday, t.tm_mon + 1,
                     t.tm_year + 1900);
}

}  // namespace zor
