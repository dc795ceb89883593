// Local time, the same on every platform through {fmt}.
#include "platform/orologio.h"

#include <chrono>

#include <fmt/chrono.h>

namespace zor::piattaforma {

std::tm adesso() { return fmt::localtime(std::time(nullptr)); }

std::tm data_modifica(const std::filesystem::path& p) {
  const auto t = std::filesystem::last_write_time(p);
  const auto sys = std::chrono::file_clock::to_sys(t);
  return fmt::localtime(std::chrono::system_clock::to_time_t(sys));
}

}  // namespace zor::piattaforma
