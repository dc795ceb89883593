// Small pieces that the export commands share.
#include "output/comune.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#include "app/errore.h"

namespace zor {

namespace fs = std::filesystem;

std::string impostazione(const Cfg& cfg, std::string_view chiave) {
  const auto it = cfg.find(chiave);
  return it == cfg.end() ? std::string() : it->second;
}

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

constexpr double POTENZE[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

/// Writes \a v in fixed notation into \a buf (400 bytes), returns its end.
char* scrivi_fisso(char* buf, double v, int decimali) {
  // The common case, a finite value of moderate size with few decimals:
  // x = |v| * 10^decimali carries a rounding error below x * 2^-53, so
  // unless x lies within a few of those of a half, rounding x to an
  // integer rounds the exact value the same way printf does.  Anything
  // else, ties included, goes to to_chars.
  if (decimali >= 0 && decimali <= 9 && std::isfinite(v)) {
    const double x = std::fabs(v) * POTENZE[decimali];
    if (x < 0x1p52) {
      const double k = std::floor(x);
      const double f = x - k;  // exact
      if (std::fabs(f - 0.5) > x * 0x1p-50) {
        auto n = static_cast<std::uint64_t>(k) + (f > 0.5 ? 1U : 0U);
        // Digits from the last, the point after the decimals, at least one
        // digit before it.
        char cifre[32];
        char* const fine = cifre + sizeof cifre;
        char* q = fine;
        for (int i = 0; n != 0 || i <= decimali; ++i) {
          if (i == decimali && decimali > 0)
            *--q = '.';
          *--q = static_cast<char>('0' + n % 10);
          n /= 10;
        }
        char* p = buf;
        if (std::signbit(v))
          *p++ = '-';
        return std::copy(q, fine, p);
      }
    }
  }
  return std::to_chars(buf, buf + 400, v, std::chars_format::fixed, decimali)
      .ptr;
}

}  // namespace

std::string fisso(double v, int decimali) {
  // Fixed notation of any double up to 1e308 with 20 decimals fits.
  char buf[400];
  return std::string(buf, scrivi_fisso(buf, v, decimali));
}

namespace {

void spazi(std::string& s, std::size_t scritti, int larghezza) {
  if (larghezza > 0 && scritti < static_cast<std::size_t>(larghezza))
    s.append(static_cast<std::size_t>(larghezza) - scritti, ' ');
}

bool ascii(std::string_view t) {
  unsigned char o = 0;  // no early exit: the loop is vectorised
  for (const char c : t)
    o |= static_cast<unsigned char>(c);
  return o < 0x80;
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
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  const auto n = static_cast<std::size_t>(r.ptr - buf);
  spazi(s, n, larghezza);
  s.append(buf, n);
}

void metti_testo(std::string& s, std::string_view t, int larghezza,
                 int massimo) {
  // Widths count characters, not bytes: other text goes through fmt.
  if (!ascii(t)) {
    if (massimo >= 0)
      fmt::format_to(std::back_inserter(s), "{:<{}.{}}", t, larghezza,
                     massimo);
    else
      fmt::format_to(std::back_inserter(s), "{:<{}}", t, larghezza);
    return;
  }
  if (massimo >= 0 && t.size() > static_cast<std::size_t>(massimo))
    t = t.substr(0, static_cast<std::size_t>(massimo));
  s.append(t);
  spazi(s, t.size(), larghezza);
}

}  // namespace zor
