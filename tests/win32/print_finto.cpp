// A stand-in for the system's print.exe: appends each of its arguments, as
// the C runtime of the real command would split them, one per line in
// UTF-8, to the file named by ZOR_STAMPA_REGISTRO.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

int main() {
  int n = 0;
  wchar_t** arg = CommandLineToArgvW(GetCommandLineW(), &n);
  wchar_t registro[1024];
  if (!arg || !GetEnvironmentVariableW(L"ZOR_STAMPA_REGISTRO", registro, 1024))
    return 2;
  FILE* f = _wfopen(registro, L"ab");
  if (!f)
    return 2;
  for (int i = 1; i < n; ++i) {
    const std::wstring w = arg[i];
    const int lung = WideCharToMultiByte(CP_UTF8, 0, w.data(),
                                         static_cast<int>(w.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string s(static_cast<std::size_t>(lung), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()),
                        s.data(), lung, nullptr, nullptr);
    s += '\n';
    std::fwrite(s.data(), 1, s.size(), f);
  }
  std::fclose(f);
  return 0;
}
