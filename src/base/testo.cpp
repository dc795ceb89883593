// Text helpers that every layer uses.
#include "base/testo.h"

namespace zor {

namespace {

bool spazio(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' ||
         c == '\v';
}

}  // namespace

std::string_view spazi_via(std::string_view s) {
  while (!s.empty() && spazio(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && spazio(s.back()))
    s.remove_suffix(1);
  return s;
}

std::string in_breve(std::string_view s, std::size_t caratteri) {
  std::string out;
  std::size_t n = 0;
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if ((b & 0xC0) != 0x80 && n++ == caratteri)
      return out + "...";
    out += c == '\t' ? ' ' : (b < 0x20 || b == 0x7F) ? '?' : c;
  }
  return out;
}

void rendi_stampabile(std::string& s) {
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F')
      c = '?';
}

}  // namespace zor
