// Text at the edge of the Win32 API: UTF-8 inside the program, UTF-16 in
// the calls, and the system's own words for its failures.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace zor::piattaforma {

/// UTF-8 to UTF-16; bytes that are not UTF-8 become U+FFFD.
std::wstring largo(std::string_view s);

/// UTF-16 to UTF-8.
std::string stretto(std::wstring_view s);

/// One command-line argument quoted as the started program's C runtime
/// splits it back: quoted when it holds blanks or quotes, with the
/// backslashes that precede a quote (or the closing quote) doubled.
std::wstring argomento(const std::wstring& a);

/// The system's text for the error code \a codice (GetLastError()), without
/// the line end, in UTF-8.
std::string testo_errore(DWORD codice);

}  // namespace zor::piattaforma
