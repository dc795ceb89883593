// Text helpers that every layer uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

/// Removes white space (spazio_bianco) at both ends.
inline std::string_view spazi_via(std::string_view s) {
  return senza_ai_bordi(s, spazio_bianco);
}

/// \a s as a message may show a text that came from a file: a tab as a
/// blank, any other control character as "?", and at most \a caratteri
/// characters (a UTF-8 sequence is one), followed by "..." when cut.
std::string in_breve(std::string_view s, std::size_t caratteri);

/// \a s as a printed report may carry a text that came from a file: every
/// control character (0x00-0x1F, 0x7F) becomes "?", as in in_breve.
void rendi_stampabile(std::string& s);

}  // namespace zor
