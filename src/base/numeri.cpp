// Numbers as the files and reports write them: fixed notation, fast.
#include "base/numeri.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <optional>
#include <cstdlib>
#include <cstdint>
#include <cstring>

namespace zor {

namespace {

constexpr double POTENZE[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// "00" to "99".
constexpr std::array<char, 200> COPPIE = [] {
  std::array<char, 200> c{};
  for (int i = 0; i < 100; ++i) {
    c[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    c[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return c;
}();

// The pair of digits of \a c ("00" to "99", \a c twice the number) at
// \a q - 2, as one move of two bytes; returns q - 2.
inline char* coppia(char* q, std::size_t c) {
  q -= 2;
  std::memcpy(q, COPPIE.data() + c, 2);
  return q;
}

}  // namespace

namespace {

// The decimal digits of \a n written at \a p; returns their end.  The
// arithmetic is of U: 32 bits where the number fits, which divides faster.
template <typename U>
inline char* naturale(char* p, U n) {
  // The digits counted from the bits, without a division: 1233 / 4096 is
  // just above log10(2), so t is the count less one, or the count itself
  // where n is below 10^t.
  static constexpr std::array<std::uint64_t, 20> DIECI = [] {
    std::array<std::uint64_t, 20> d{};
    d[0] = 1;
    for (std::size_t i = 1; i < d.size(); ++i)
      d[i] = d[i - 1] * 10;
    return d;
  }();
  const U m = n | 1;  // 0 has one digit, as 1 has
  const auto t = static_cast<std::size_t>((std::bit_width(m) * 1233) >> 12);
  const std::size_t k = t + (m >= DIECI[t] ? 1 : 0);
  // Two digits at a time, from the last.
  char* q = p + k;
  while (n >= 100) {
    const auto c = static_cast<std::size_t>(n % 100) * 2;
    n /= 100;
    q = coppia(q, c);
  }
  if (n >= 10) {
    coppia(q, static_cast<std::size_t>(n) * 2);
  } else {
    *--q = static_cast<char>('0' + n);
  }
  return p + k;
}

// n / 10^D, a point and the D digits of n % 10^D.  D is a constant, so the
// divisions are multiplications.
template <int D, typename U>
char* cifre_di(char* p, U n) {
  constexpr U P = [] {
    U r = 1;
    for (int i = 0; i < D; ++i)
      r *= 10;
    return r;
  }();
  p = naturale(p, n / P);
  if constexpr (D > 0) {
    *p++ = '.';
    U f = n % P;
    // Two digits at a time, from the last.
    char* q = p + D;
    for (int i = D; i >= 2; i -= 2) {
      const auto c = static_cast<std::size_t>(f % 100) * 2;
      f /= 100;
      q = coppia(q, c);
    }
    if constexpr (D % 2 == 1)
      *--q = static_cast<char>('0' + f);
    p += D;
  }
  return p;
}

template <int D>
char* cifre(char* p, std::uint64_t n) {
  if (n <= UINT32_MAX)
    return cifre_di<D>(p, static_cast<std::uint32_t>(n));
  return cifre_di<D>(p, n);
}

}  // namespace

char* scrivi_naturale(char* p, std::uint64_t n) {
  if (n <= UINT32_MAX)
    return naturale(p, static_cast<std::uint32_t>(n));
  return naturale(p, n);
}

namespace {

char* cifre(char* p, std::uint64_t n, int decimali) {
  switch (decimali) {
    case 0: return cifre<0>(p, n);
    case 1: return cifre<1>(p, n);
    case 2: return cifre<2>(p, n);
    case 3: return cifre<3>(p, n);
    case 4: return cifre<4>(p, n);
    case 5: return cifre<5>(p, n);
    case 6: return cifre<6>(p, n);
    case 7: return cifre<7>(p, n);
    case 8: return cifre<8>(p, n);
    default: return cifre<9>(p, n);
  }
}

// |v| * 10^decimali rounded to an integer as printf rounds the exact value,
// in the common case: a finite value of moderate size with few decimals.
// x = |v| * 10^decimali carries a rounding error below x * 2^-53, so unless
// x lies within a few of those of a half, rounding x rounds the exact value
// the same way.  Anything else, ties, infinities and NaN included, is left
// to to_chars.
std::optional<std::uint64_t> scalato(double v, int decimali) {
  if (decimali < 0 || decimali > 9)
    return std::nullopt;
  const double x = std::fabs(v) * POTENZE[decimali];
  if (!(x < 0x1p52))
    return std::nullopt;
  // Through a signed integer, which the processor converts in one step
  // each way (x is below 2^52).
  const auto intero = static_cast<std::int64_t>(x);  // floor: x >= 0
  const double f = x - static_cast<double>(intero);  // exact
  if (std::fabs(f - 0.5) <= x * 0x1p-50)
    return std::nullopt;
  return static_cast<std::uint64_t>(intero) + (f > 0.5 ? 1U : 0U);
}

}  // namespace

char* scrivi_fisso(char* buf, double v, int decimali) {
  if (const auto n = scalato(v, decimali)) {
    char* p = buf;
    if (std::signbit(v))
      *p++ = '-';
    return cifre(p, *n, decimali);
  }
  return std::to_chars(buf, buf + 400, v, std::chars_format::fixed, decimali)
      .ptr;
}

double riletto_fisso(double v, int decimali) {
  // n / 10^decimali, both exact below 2^53, is correctly rounded: the
  // value reading the digits gives.
  if (const auto n = scalato(v, decimali)) {
    const double r =
        static_cast<double>(static_cast<std::int64_t>(*n)) / POTENZE[decimali];
    return std::signbit(v) ? -r : r;
  }
  char buf[400];
  const auto r = leggi_numero({buf, scrivi_fisso(buf, v, decimali)});
  return r ? *r : std::numeric_limits<double>::quiet_NaN();
}

char* scrivi_corto(char* buf, double v, int decimali) {
  char* fine = scrivi_fisso(buf, v, decimali);
  if (std::find(buf, fine, '.') == fine)
    return fine;
  while (fine[-1] == '0')
    --fine;
  if (fine[-1] == '.')
    --fine;
  return fine;
}

std::string fisso(double v, int decimali) {
  // Fixed notation of any double up to 1e308 with 20 decimals fits.
  char buf[400];
  return std::string(buf, scrivi_fisso(buf, v, decimali));
}

std::optional<double> leggi_numero(std::string_view t) {
  // Up to 15 digits and no exponent, nearly every number of a file: the
  // digits make an exact integer below 2^53 and 10^decimals is exact too,
  // so their quotient is the correctly rounded value, as from_chars gives.
  static constexpr double POTENZE[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,
                                1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                1e12, 1e13, 1e14, 1e15};
  std::size_t i = 0;
  const bool negativo = !t.empty() && t[0] == '-';
  if (i < t.size() && (t[i] == '+' || t[i] == '-'))
    ++i;
  std::uint64_t m = 0;
  std::size_t cifre = 0;
  std::size_t decimali = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
    m = m * 10 + static_cast<std::uint64_t>(t[i] - '0');
    ++i, ++cifre;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      m = m * 10 + static_cast<std::uint64_t>(t[i] - '0');
      ++i, ++cifre, ++decimali;
    }
  }
  if (cifre == 0)
    return std::nullopt;
  bool esponente = false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    esponente = true;
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
      ++i;
    std::size_t esp = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
      ++i, ++esp;
    if (esp == 0)
      return std::nullopt;
  }
  if (i != t.size())
    return std::nullopt;
  if (!esponente && cifre <= 15) {
    const double v = static_cast<double>(m) / POTENZE[decimali];
    return negativo ? -v : v;
  }
  // from_chars reads what the checks above accepted, rounding as strtod
  // does, without a copy or the locale; it takes no "+".  Out of range it
  // leaves the value alone, so strtod gives the infinity or zero then.
  const std::size_t da = t[0] == '+' ? 1 : 0;
  double v = 0.0;
  const auto [fine, err] = std::from_chars(t.data() + da, t.data() + t.size(), v);
  if (err == std::errc() && fine == t.data() + t.size())
    return v;
  const std::string copia(t);
  return std::strtod(copia.c_str(), nullptr);
}

std::optional<long long> leggi_intero(std::string_view t) {
  std::size_t i = 0;
  bool negativo = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-'))
    negativo = t[i++] == '-';
  if (i == t.size())
    return std::nullopt;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9')
      return std::nullopt;
    const int d = t[i] - '0';
    if (v > (9223372036854775807LL - d) / 10)
      return std::nullopt;  // beyond any whole number the program stores
    v = v * 10 + d;
  }
  return negativo ? -v : v;
}

std::string fmt_num(double v) {
  char buf[400];
  const std::string_view s(
      buf, static_cast<std::size_t>(scrivi_corto(buf, v, 4) - buf));
  return s == "-0" ? "0" : std::string(s);
}

}  // namespace zor
