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

}  // namespace zor
