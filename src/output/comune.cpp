// Small pieces that the export commands share.
#include "output/comune.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#include "base/errore.h"
#include "base/numeri.h"

namespace zor {

namespace fs = std::filesystem;

void crea_cartella(const fs::path& cartella) {
  if (cartella.empty())
    return;
  std::error_code ec;
  fs::create_directories(cartella, ec);
  // create_directories reports no error for a path that exists as a file.
  if (!ec && !fs::is_directory(cartella, ec))
    ec = std::make_error_code(std::errc::not_a_directory);
  if (ec)
    throw Errore(fmt::format("Impossibile creare la cartella {}: {}",
                             cartella.string(), ec.message()));
}

std::string percorso_mostrato(const fs::path& p) {
  return fs::absolute(p).lexically_normal().string();
}

namespace {

void spazi(std::string& s, std::size_t scritti, int larghezza) {
  if (larghezza > 0 && scritti < static_cast<std::size_t>(larghezza))
    s.append(static_cast<std::size_t>(larghezza) - scritti, ' ');
}
}  // namespace

void metti_fisso(std::string& s, double v, int decimali, int larghezza) {
  char buf[400];
  const auto n = static_cast<std::size_t>(scrivi_fisso(buf, v, decimali) - buf);
  spazi(s, n, larghezza);
  s.append(buf, n);
}

void metti_intero(std::string& s, long long v, int larghezza) {
  char buf[24];
  char* p = buf;
  if (v < 0)
    *p++ = '-';
  // The magnitude as unsigned: -LLONG_MIN has no long long.
  const std::uint64_t m = v < 0 ? 0 - static_cast<std::uint64_t>(v)
                                : static_cast<std::uint64_t>(v);
  const auto n = static_cast<std::size_t>(scrivi_naturale(p, m) - buf);
  spazi(s, n, larghezza);
  s.append(buf, n);
}

void metti_testo(std::string& s, std::string_view t, int larghezza,
                 int massimo) {
  // Widths count characters, not bytes.  ASCII and two-byte characters
  // (Latin, Greek, Cyrillic: all of code page 437's letters) are one
  // column each; other text goes through fmt.
  std::size_t caratteri = 0;
  std::size_t taglio = t.size();  // bytes of the first \a massimo characters
  bool stretto = true;
  for (std::size_t i = 0; i < t.size();) {
    if (massimo >= 0 && caratteri == static_cast<std::size_t>(massimo) &&
        taglio == t.size())
      taglio = i;
    const auto b = static_cast<unsigned char>(t[i]);
    if (b < 0x80) {
      ++i;
    } else if (b >= 0xC2 && b <= 0xDF && i + 1 < t.size() &&
               (static_cast<unsigned char>(t[i + 1]) & 0xC0) == 0x80) {
      i += 2;
    } else {
      stretto = false;
      break;
    }
    ++caratteri;
  }
  if (!stretto) {
    if (massimo >= 0)
      fmt::format_to(std::back_inserter(s), "{:<{}.{}}", t, larghezza,
                     massimo);
    else
      fmt::format_to(std::back_inserter(s), "{:<{}}", t, larghezza);
    return;
  }
  if (massimo >= 0 && caratteri > static_cast<std::size_t>(massimo))
    caratteri = static_cast<std::size_t>(massimo);
  s.append(t.substr(0, taglio));
  spazi(s, caratteri, larghezza);
}

}  // namespace zor
