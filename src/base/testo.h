// Text helpers that every layer uses.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zor {

/// Blank, tab, LF, VT, FF or CR: one test of a bit.
inline bool spazio_bianco(char c) {
  constexpr std::uint64_t SPAZI = 1ULL << ' ' | 1ULL << '\t' | 1ULL << '\n' |
                                  1ULL << '\v' | 1ULL << '\f' | 1ULL << '\r';
  const auto b = static_cast<unsigned char>(c);
  return b <= ' ' && (SPAZI >> b & 1U) != 0;
}

/// \a s without the bytes \a spazio tells at either end.  Inline: every
/// line of a download and every field of a points file read back pass
/// through it.
template <typename Spazio>
std::string_view senza_ai_bordi(std::string_view s, Spazio spazio) {
  while (!s.empty() && spazio(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && spazio(s.back()))
    s.remove_suffix(1);
  return s;
}

/// Where the first of the bytes \a C in \a t from \a i on stands; t.size()
/// when there is none.  Every line of a download is cut by it, twice, and
/// every field of a points file read back: where the processor compares
/// sixteen bytes at once (every x86-64 has the instructions), the next
/// line end or separator is found in one or two steps instead of a step a
/// byte; the last bytes of a text go a byte at a time.
template <char... C>
std::size_t primo_di(std::string_view t, std::size_t i) {
#if defined(__SSE2__)
  for (; i + 16 <= t.size(); i += 16) {
    const __m128i b =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data() + i));
    const int trovati = _mm_movemask_epi8(
        (_mm_cmpeq_epi8(b, _mm_set1_epi8(C)) | ...));
    if (trovati != 0)
      return i + static_cast<std::size_t>(
                     std::countr_zero(static_cast<unsigned>(trovati)));
  }
#endif
  while (i < t.size() && ((t[i] != C) && ...))
    ++i;
  return i;
}

/// Where the first CR or LF of \a t from \a i on stands; t.size() when
/// there is none.
inline std::size_t fine_riga(std::string_view t, std::size_t i) {
  return primo_di<'\r', '\n'>(t, i);
}

/// Removes white space (spazio_bianco) at both ends.
inline std::string_view spazi_via(std::string_view s) {
  return senza_ai_bordi(s, [](char c) { return spazio_bianco(c); });
}

/// \a s as a message may show a text that came from a file: a tab as a
/// blank, any other control character as "?", and at most \a caratteri
/// characters (a UTF-8 sequence is one), followed by "..." when cut.
std::string in_breve(std::string_view s, std::size_t caratteri);

/// \a s as a printed report may carry a text that came from a file: every
/// control character (0x00-0x1F, 0x7F) becomes "?", as in in_breve.
void rendi_stampabile(std::string& s);

}  // namespace zor
