// UTF-8 and UTF-16 at the edge of the Win32 API.
#include "platform/testo_win32.h"

#include <fmt/format.h>

namespace zor::piattaforma {

std::wstring largo(std::string_view s) {
  if (s.empty())
    return {};
  // The first call, with no output buffer, only returns the length in UTF-16 units; the string is
  // sized to exactly that and the second call fills it.
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(),
                                    static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()),
                      w.data(), n);
  return w;
}

std::string stretto(std::wstring_view w) {
  if (w.empty())
    return {};
  // Same two-pass scheme in the other direction: the byte count first, then the conversion into a
  // string of that size.
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()),
                          nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()),
                      s.data(), n, nullptr, nullptr);
  return s;
}

std::string testo_errore(DWORD codice) {
  wchar_t* buf = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and writes its pointer into
  // buf through the cast, so it must be released with LocalFree once copied.
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
          FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, codice, 0, reinterpret_cast<wchar_t*>(&buf), 0, nullptr);
  if (n == 0 || buf == nullptr)
    return fmt::format("errore di sistema {}", codice);
  std::wstring w(buf, n);
  LocalFree(buf);
  // Trailing line end, blanks and dots are trimmed so the text fits inside a longer message, e.g.
  // "Access is denied.\r\n" becomes "Access is denied".
  while (!w.empty() && (w.back() == L'\n' || w.back() == L'\r' ||
                        w.back() == L' ' || w.back() == L'.'))
    w.pop_back();
  return stretto(w);
}

std::wstring argomento(const std::wstring& a) {
  // An empty argument is still quoted, as "", so that it stays an argument.
  if (!a.empty() && a.find_first_of(L" \t\n\v\"") == std::wstring::npos)
    return a;
  std::wstring r = L"\"";
  std::size_t barre = 0;
  for (const wchar_t c : a) {
    if (c == L'\\') {
      ++barre;
      continue;
    }
    // Backslashes are held back until the next character: before a quote they are doubled plus one
    // to escape it, otherwise kept as they are. For example, a\"b becomes "a\\\"b".
    r.append(c == L'"' ? barre * 2 + 1 : barre, L'\\');
    barre = 0;
    r += c;
  }
  r.append(barre * 2, L'\\');
  r += L'"';
  return r;
}

}  // namespace zor::piattaforma
