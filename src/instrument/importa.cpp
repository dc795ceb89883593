// A download read from a file (the instrument's memory card or a USB
// stick) instead of the serial line.
#include "instrument/importa.h"

#include <algorithm>

namespace zor {

Ricevuto ricevi_file(std::span<const std::uint8_t> byte) {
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
  Ricevuto r = ricevi(canale, 0.5);
  // What stands after an end mark is part of the file all the same.
  r.grezzi.assign(byte.begin(), byte.end());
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
