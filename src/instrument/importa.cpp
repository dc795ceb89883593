// A download read from a file (the instrument's memory card or a USB
// stick) instead of the serial line.
#include "instrument/importa.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/codepage.h"

namespace zor {

void leggi_come_ricezione_finche(
    const std::function<std::size_t(std::span<std::uint8_t>)>& leggi,
    const std::function<void(std::span<const std::uint8_t>)>& grezzi,
    const std::function<void(std::string_view)>& presa, const bool& avanti) {
  // The file plays the port: the cutting sees the file a port's read at a
  // time, as reception would, so that what stands behind an end line in
  // the same read is taken as reception takes it.
  constexpr std::size_t LETTURA = 256;
  const auto memoria =
      std::make_unique_for_overwrite<std::uint8_t[]>(BLOCCO_FILE);
  const std::span<std::uint8_t> buf(memoria.get(), BLOCCO_FILE);
  // A file holds text, not a serial line's 7-bit bytes: it is read in its
  // own encoding, and the cutting takes every bit of its UTF-8.
  Taglio taglio(segni_fine(), Taglio::RIGA_MASSIMA, true);
  TestoUtf8 utf8;
  bool fine = false;
  bool lf_atteso = false;  // the end line's CR closed the last block
  const auto taglia = [&](std::string_view t) {
    const std::span<const std::uint8_t> blocco(
        reinterpret_cast<const std::uint8_t*>(t.data()), t.size());
    if (lf_atteso && !blocco.empty()) {
      taglio.lf(blocco.front());
      lf_atteso = false;
    }
    const std::size_t n = blocco.size();
    for (std::size_t i = 0; !fine && i < n; i += LETTURA) {
      const auto letti = blocco.subspan(i, std::min(LETTURA, n - i));
      if (!taglio.prendi(letti, presa))
        continue;
      fine = true;
      // Reception reads one byte more for the LF behind the end line.
      if (taglio.vuole_lf(letti.back())) {
        if (i + letti.size() < n)
          taglio.lf(blocco[i + letti.size()]);
        else
          lf_atteso = true;
      }
    }
  };
  for (std::size_t n; avanti && (n = leggi(buf)) > 0;) {
    grezzi(std::span<const std::uint8_t>(buf.data(), n));
    taglia(utf8.blocco(
        std::string_view(reinterpret_cast<const char*>(buf.data()), n)));
  }
  if (avanti)
    taglia(utf8.fine());
  // An unfinished last line still counts as received.
  if (const std::string_view resto = taglio.resto(); avanti && !resto.empty())
    presa(resto);
}

Ricevuto ricevi_file(std::span<const std::uint8_t> byte) {
  Ricevuto r;
  std::size_t letti = 0;
  leggi_come_ricezione(
      [&](std::span<std::uint8_t> buf) {
        const std::size_t n = std::min(buf.size(), byte.size() - letti);
        std::copy_n(byte.begin() + static_cast<std::ptrdiff_t>(letti), n,
                    buf.begin());
        letti += n;
        return n;
      },
      [&](std::span<const std::uint8_t> g) {
        r.grezzi.insert(r.grezzi.end(), g.begin(), g.end());
      },
      [&](std::string_view riga) {
        r.righe.emplace_back(riga);
        return true;
      });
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
