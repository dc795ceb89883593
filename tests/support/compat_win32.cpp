// mkdtemp for the Windows build of the tests.
#include "support/compat_win32.h"

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <direct.h>

char* mkdtemp(char* modello) {
  const std::size_t n = std::strlen(modello);
  // A template shorter than six characters, or not ending in XXXXXX, is refused with EINVAL before
  // anything in it is overwritten.
  if (n < 6 || std::strcmp(modello + n - 6, "XXXXXX") != 0) {
    errno = EINVAL;
    return nullptr;
  }
  static const char cifre[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned long long seme =
      GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 32);
  for (int tentativo = 0; tentativo < 1000; ++tentativo) {
    for (std::size_t i = n - 6; i < n; ++i) {
      // This is a 64-bit linear congruential step. The high bits pick one of the 36 characters, so
      // each attempt draws six new ones.
      seme = seme * 6364136223846793005ULL + 1442695040888963407ULL;
      modello[i] = cifre[(seme >> 33) % (sizeof cifre - 1)];
    }
    if (_mkdir(modello) == 0)
      return modello;
    // Only a name clash retries, up to 1000 times. Any other _mkdir failure returns null with its
    // own errno.
    if (errno != EEXIST)
      return nullptr;
  }
  return nullptr;
}
