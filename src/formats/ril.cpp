// The received lines' file (.RIL).
#include "formats/ril.h"

#include <algorithm>

namespace zor {

void per_riga_ril(std::span<char> byte,
                  const std::function<bool(std::string_view)>& riga) {
  // Bit 7 cleared (a byte 8D is a CR) and every CR made an LF in one pass,
  // the 1A bytes dropped, then the text cut at each LF.
  for (char& b : byte) {
    const char c = static_cast<char>(b & 0x7f);
    b = c == '\r' ? '\n' : c;
  }
  std::size_t n = byte.size();
  if (std::find(byte.begin(), byte.end(), '\x1a') != byte.end())
    n = static_cast<std::size_t>(
        std::remove(byte.begin(), byte.end(), '\x1a') - byte.begin());
  const std::string_view t(byte.data(), n);
  for (std::size_t i = 0; i <= t.size();) {
    std::size_t j = t.find('\n', i);
    if (j == std::string_view::npos)
      j = t.size();
    const std::string_view r = rifila(t.substr(i, j - i));
    if (!r.empty() && !riga(r))
      return;
    i = j + 1;
  }
}

std::vector<std::string> righe_ril(std::string_view byte) {
  std::string testo(byte);
  std::vector<std::string> righe;
  // Instruments end lines with CR LF or LF: one line per LF received.
  righe.reserve(
      static_cast<std::size_t>(std::count(byte.begin(), byte.end(), '\n')) + 1);
  per_riga_ril(testo, [&](std::string_view r) {
    righe.emplace_back(r);
    return true;
  });
  return righe;
}

std::string testo_ril(const std::vector<std::string>& righe) {
  std::string out;
  for (const auto& r : righe) {
    out += r;
    out += "\r\n";
  }
  out += '\x1a';
  return out;
}

}  // namespace zor
