// Running the built program with scripted answers, on Windows.
#include "support/programma.h"

#include <windows.h>

#include <stdexcept>

#include "platform/testo_win32.h"
#include "support/supporto.h"

namespace zor::test {

namespace fs = std::filesystem;
using piattaforma::argomento;

namespace {

// The handle is inheritable so that CreateProcessW, called with inheritance on, can hand it to the
// child as a standard handle. Writing creates or truncates the file, reading requires it to exist,
// and a failure throws.
HANDLE apri(const fs::path& p, bool scrittura) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};  // inherited by the child
  const HANDLE h = CreateFileW(
      p.c_str(), scrittura ? GENERIC_WRITE : GENERIC_READ,
      FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
      scrittura ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    throw std::runtime_error("cannot open " + p.string());
  return h;
}

// The console's text mode writes every line end as CR LF; the expected
// screens hold LF.
std::string senza_cr(std::string s) {
  std::string r;
  r.reserve(s.size());
  // Only a CR directly followed by LF is dropped, so "a\r\nb\r" becomes "a\nb\r".
  for (std::size_t i = 0; i < s.size(); ++i)
    if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n'))
      r += s[i];
  return r;
}

}  // namespace

Esito esegui(const fs::path& exe, const std::vector<std::string>& argomenti,
             const std::string& ingresso,
             const std::map<std::string, std::string>& ambiente) {
  std::string modello = (fs::temp_directory_path() / "zor-run-XXXXXX").string();
  if (!mkdtemp(modello.data()))
    throw std::runtime_error("mkdtemp failed");
  const fs::path tmp = modello;
  scrivi(tmp / "in", ingresso);

  // The command line is a single string: the program path, then each argument widened by largo and
  // passed through argomento, with blanks between them.
  std::wstring riga = argomento(exe.wstring());
  for (const auto& a : argomenti)
    riga += L" " + argomento(piattaforma::largo(a));

  // The environment block: ours, with \a ambiente over it, sorted by name
  // as Windows wants it (names compare without regard to case).
  std::map<std::wstring, std::wstring> env;
  // The block is a run of NUL-terminated name=value strings. It ends with an empty one, which
  // stops the loop.
  if (wchar_t* blocco = GetEnvironmentStringsW()) {
    for (const wchar_t* e = blocco; *e; e += wcslen(e) + 1) {
      const std::wstring s = e;
      const auto uguale = s.find(L'=', 1);  // "=C:=C:\x" names start with =
      if (uguale != std::wstring::npos)
        env[s.substr(0, uguale)] = s.substr(uguale + 1);
    }
    FreeEnvironmentStringsW(blocco);
  }
  // The map compares names with case, but Windows ignores it. Every inherited name that matches
  // the key without regard to case is therefore erased first, so that Path and PATH never both
  // reach the child.
  for (const auto& [k, v] : ambiente) {
    const std::wstring chiave = piattaforma::largo(k);
    for (auto it = env.begin(); it != env.end();)
      it = _wcsicmp(it->first.c_str(), chiave.c_str()) == 0 ? env.erase(it)
                                                            : std::next(it);
    env[chiave] = piattaforma::largo(v);
  }
  std::wstring blocco;
  for (const auto& [k, v] : env)
    blocco += k + L"=" + v + L'\0';
  blocco += L'\0';

  const HANDLE in = apri(tmp / "in", false), out = apri(tmp / "out", true),
               err = apri(tmp / "err", true);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = in;
  si.hStdOutput = out;
  si.hStdError = err;
  PROCESS_INFORMATION pi{};
  const BOOL partito =
      CreateProcessW(exe.c_str(), riga.data(), nullptr, nullptr, TRUE,
                     CREATE_UNICODE_ENVIRONMENT, blocco.data(), nullptr, &si, &pi);
  // The parent's copies are closed whether or not the start succeeded. After that only the child
  // holds the files, which lets the folder be removed afterwards.
  CloseHandle(in);
  CloseHandle(out);
  CloseHandle(err);
  if (!partito)
    throw std::runtime_error("cannot start " + exe.string());
  CloseHandle(pi.hThread);
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD stato = 0;
  // The exit code is returned unchanged, with no 128 + signal mapping as on POSIX.
  GetExitCodeProcess(pi.hProcess, &stato);
  CloseHandle(pi.hProcess);
  Esito esito{static_cast<int>(stato), senza_cr(leggi(tmp / "out")),
              senza_cr(leggi(tmp / "err"))};
  fs::remove_all(tmp);
  return esito;
}

}  // namespace zor::test
