// Listing the serial ports of a Windows system.
#include <windows.h>

#include <algorithm>

#include "platform/seriale.h"
#include "platform/testo_win32.h"

namespace zor::piattaforma {

std::vector<std::string> porte_seriali() {
  // Every serial port driver names its ports ("COM3") in this key, one
  // value each; the key is missing when there is no port at all.
  std::vector<std::string> porte;
  HKEY chiave = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0,
                    KEY_QUERY_VALUE, &chiave) != ERROR_SUCCESS)
    return porte;
  for (DWORD i = 0;; ++i) {
    wchar_t nome[256];
    DWORD lung_nome = 256;
    wchar_t dato[256];
    DWORD lung_dato = sizeof dato;
    DWORD tipo = 0;
    const LONG e = RegEnumValueW(chiave, i, nome, &lung_nome, nullptr, &tipo,
                                 reinterpret_cast<BYTE*>(dato), &lung_dato);
    if (e == ERROR_NO_MORE_ITEMS)
      break;
    if (e != ERROR_SUCCESS || tipo != REG_SZ)
      continue;
    std::wstring porta(dato, lung_dato / sizeof(wchar_t));
    while (!porta.empty() && porta.back() == L'\0')
      porta.pop_back();
    if (!porta.empty())
      porte.push_back(stretto(porta));
  }
  RegCloseKey(chiave);
  // COM2 before COM10.
  std::sort(porte.begin(), porte.end(), [](const auto& a, const auto& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  return porte;
}

}  // namespace zor::piattaforma
