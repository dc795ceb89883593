// The received lines' file (.RIL).
#include "formats/ril.h"

#include <algorithm>
#include <cstring>

#include "base/testo.h"
#include "formats/codepage.h"

namespace zor {

namespace {

// Calls \a riga with each trimmed, non-empty line of \a t, cut at each
// CR or LF where it stands, until it returns false; false then.
template <typename F>
bool taglia(std::string_view t, F&& riga) {
  for (std::size_t i = 0; i <= t.size();) {
    const std::size_t j = fine_riga(t, i);
    const std::string_view r = rifila(t.substr(i, j - i));
    if (!r.empty() && !riga(r))
      return false;
    // A CR LF, a stored line's end, is one end: the nothing between the
    // two is no line.
    i = j + 1 < t.size() && t[j] == '\r' && t[j + 1] == '\n' ? j + 2 : j + 1;
  }
  return true;
}

// Bytes as a serial line gives them: bit 7 cleared (a byte 8D is a CR),
// every CR made an LF, the 1A bytes dropped.  Returns the new length.
std::size_t sette_bit(std::span<char> byte) {
  for (char& b : byte) {
    const char c = static_cast<char>(b & 0x7f);
    b = c == '\r' ? '\n' : c;
  }
  return static_cast<std::size_t>(
      std::remove(byte.begin(), byte.end(), '\x1a') - byte.begin());
}

}  // namespace

bool per_riga_ril(std::span<char> byte,
                  const std::function<bool(std::string_view)>& riga) {
  // A line of a file read in is UTF-8 text and keeps its letters.  Any
  // other byte past 0x7F came as a serial line's, whose bit 7 is a parity
  // bit or noise: such a line counts by its bytes' low 7 bits, which may
  // cut it again.  Lines of plain ASCII, nearly all, are the same either
  // way.
  if (ascii(std::string_view(byte.data(), byte.size()))) {
    std::size_t n = byte.size();
    if (std::memchr(byte.data(), '\x1a', n) != nullptr)
      n = static_cast<std::size_t>(
          std::remove(byte.begin(), byte.end(), '\x1a') - byte.begin());
    return taglia(std::string_view(byte.data(), n), riga);
  }
  std::replace(byte.begin(), byte.end(), '\r', '\n');
  for (std::size_t i = 0; i <= byte.size();) {
    std::size_t j = i;
    while (j < byte.size() && byte[j] != '\n')
      ++j;
    std::span<char> pezzo = byte.subspan(i, j - i);
    const auto fine = std::remove(pezzo.begin(), pezzo.end(), '\x1a');
    pezzo = pezzo.first(static_cast<std::size_t>(fine - pezzo.begin()));
    const std::string_view testo(pezzo.data(), pezzo.size());
    if (!ascii(testo) && !utf8_valido(testo))
      pezzo = pezzo.first(sette_bit(pezzo));
    if (!taglia(std::string_view(pezzo.data(), pezzo.size()), riga))
      return false;
    i = j + 1;
  }
  return true;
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
