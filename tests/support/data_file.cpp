// Fixed modification times for test files.
#include "support/data_file.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <chrono>
#include <ctime>
#include <system_error>

namespace zor::test {

void imposta_data(const std::filesystem::path& p, int anno, int mese,
                  int giorno, int ora, int minuto, int secondo) {
  // The fields are local time, so anno 2024 and mese 3 become tm_year 124 and tm_mon 2. A tm_isdst
  // of -1 lets mktime decide whether daylight saving applies.
  std::tm t{};
  t.tm_year = anno - 1900;
  t.tm_mon = mese - 1;
  t.tm_mday = giorno;
  t.tm_hour = ora;
  t.tm_min = minuto;
  t.tm_sec = secondo;
  t.tm_isdst = -1;
  const auto sys = std::chrono::system_clock::from_time_t(std::mktime(&t));
#ifdef _WIN32
  // MinGW's last_write_time cannot open a folder to date it.
  if (std::filesystem::is_directory(p)) {
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder, and only write access to
    // its attributes is asked for.
    const HANDLE h = CreateFileW(
        p.c_str(), FILE_WRITE_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // 100 ns steps since 1601.
    const auto passi = static_cast<unsigned long long>(
        (std::chrono::system_clock::to_time_t(sys) + 11644473600LL) *
        10000000LL);
    // The 64-bit count is split into the low and high 32-bit halves that FILETIME holds.
    FILETIME ft{static_cast<DWORD>(passi), static_cast<DWORD>(passi >> 32)};
    const bool ok = h != INVALID_HANDLE_VALUE &&
                    SetFileTime(h, nullptr, nullptr, &ft);
    // The handle is closed on both outcomes before any throw.
    if (h != INVALID_HANDLE_VALUE)
      CloseHandle(h);
    if (!ok)
      throw std::filesystem::filesystem_error(
          "cannot set folder time", p,
          std::error_code(static_cast<int>(GetLastError()),
                          std::system_category()));
    return;
  }
#endif
  // Files, and folders outside Windows, take the standard path, where file_clock::from_sys
  // converts the system time.
  std::filesystem::last_write_time(p, std::chrono::file_clock::from_sys(sys));
}

}  // namespace zor::test
