// Text helpers that every layer uses.
#include "base/testo.h"

namespace zor {

std::string in_breve(std::string_view s, std::size_t caratteri) {
  std::string out;
  std::size_t n = 0;
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    // Only a byte that starts a character is counted, so a UTF-8 sequence is never split: with
    // caratteri 2, "abc" stops at 'c' and gives "ab...".
    if ((b & 0xC0) != 0x80 && n++ == caratteri)
      return out + "...";
    out += c == '\t' ? ' ' : (b < 0x20 || b == 0x7F) ? '?' : c;
  }
  return out;
}

void rendi_stampabile(std::string& s) {
  // Bytes from 0x80 up are left as they are, so UTF-8 sequences pass through whole.
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F')
      c = '?';
}

}  // namespace zor
