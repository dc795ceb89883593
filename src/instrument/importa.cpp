// A download read from a file (the instrument's memory card or a USB
// stick) instead of the serial line.
#include "instrument/importa.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "formats/codepage.h"

namespace zor {

Ricevuto ricevi_file(std::span<const std::uint8_t> file) {
  // A file holds text, not a 7-bit stream: it is read in its own encoding,
  // and its lines keep their letters as UTF-8.
  const std::string_view grezzi(reinterpret_cast<const char*>(file.data()),
                                file.size());
  const std::string testo = in_utf8(grezzi, codifica_di(grezzi));
  const std::span<const std::uint8_t> byte(
      reinterpret_cast<const std::uint8_t*>(testo.data()), testo.size());
  std::size_t letti = 0;
  long long passi = 0;
  // The file plays the port: chunks as a read gives them, then silence.
  // The clock moves one second a call, so the silence limit of 0.5 s ends
  // the reception at the first empty read.
  const Canale canale{
      [&](std::span<std::uint8_t> buf) {
        const std::size_t n = std::min(buf.size(), byte.size() - letti);
        std::copy_n(byte.begin() + static_cast<std::ptrdiff_t>(letti), n,
                    buf.begin());
        letti += n;
        return n;
      },
      [] { return false; },
      [&] {
        return std::chrono::steady_clock::time_point(
            std::chrono::seconds(++passi));
      },
      [](const std::string&) {},
  };
  Ricevuto r = ricevi(canale, 0.5, true);
  // What stands after an end mark is part of the file all the same, and
  // the file is kept as it is.
  r.grezzi.assign(file.begin(), file.end());
  return r;
}

bool binario(std::span<const std::uint8_t> byte) {
  const auto controllo = [](std::uint8_t b) {
    return b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' &&
           b != 0x02 && b != 0x03 && b != 0x04 && b != 0x1a;
  };
  const auto n = std::count_if(byte.begin(), byte.end(), controllo);
  return static_cast<std::size_t>(n) * 20 > byte.size();
}

}  // namespace zor
