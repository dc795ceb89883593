// Listing the serial ports of a Linux system.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/seriale.h"

namespace zor::piattaforma {

std::vector<std::string> porte_seriali() {
  // A tty backed by a real device has a "device" link in sysfs; the virtual
  // consoles and pseudo-terminals have none.  Legacy 8250 ports exist
  // whether or not hardware is behind them: only those whose UART type is
  // known (not 0) are real.
  namespace fs = std::filesystem;
  std::vector<std::string> porte;
  std::error_code ec;
  for (fs::directory_iterator it("/sys/class/tty", ec), fine; !ec && it != fine;
       it.increment(ec)) {
    const std::string nome = it->path().filename().string();
    if (!fs::exists(it->path() / "device", ec))
      continue;
    if (nome.starts_with("ttyS")) {
      std::ifstream tipo(it->path() / "type");
      int t = 0;
      if (!(tipo >> t) || t == 0)
        continue;
    }
    porte.push_back("/dev/" + nome);
  }
  std::sort(porte.begin(), porte.end());
  return porte;
}

}  // namespace zor::piattaforma
