// A path as the messages show it.
#include "base/percorso.h"

namespace zor {

std::string percorso_mostrato(const std::filesystem::path& p) {
  return std::filesystem::absolute(p).lexically_normal().string();
}

}  // namespace zor
