// Printing on Windows: the "print" command for a named printer, the
// shell's print action for the default one.
#include "platform/stampa.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <vector>

#include <fmt/format.h>

#include "base/errore.h"
#include "platform/testo_win32.h"

namespace zor::piattaforma {

namespace fs = std::filesystem;

namespace {

// print.exe from the folders of PATH.  Only absolute folders count: the
// working folder is the jobs folder, and a program lying there must never
// run in place of the system's command.
fs::path trova_print() {
  const DWORD n = GetEnvironmentVariableW(L"PATH", nullptr, 0);
  std::wstring path(n, L'\0');
  path.resize(GetEnvironmentVariableW(L"PATH", path.data(), n));
  std::size_t inizio = 0;
  while (inizio <= path.size()) {
    std::size_t fine = path.find(L';', inizio);
    if (fine == std::wstring::npos)
      fine = path.size();
    std::wstring cartella = path.substr(inizio, fine - inizio);
    inizio = fine + 1;
    if (cartella.size() >= 2 && cartella.front() == L'"' &&
        cartella.back() == L'"')
      cartella = cartella.substr(1, cartella.size() - 2);
    const fs::path c(cartella);
    if (cartella.empty() || !c.is_absolute())
      continue;
    const fs::path exe = c / L"print.exe";
    const DWORD attributi = GetFileAttributesW(exe.c_str());
    if (attributi != INVALID_FILE_ATTRIBUTES &&
        !(attributi & FILE_ATTRIBUTE_DIRECTORY))
      return exe;
  }
  return {};
}

void print_d(const fs::path& file, const std::string& stampante) {
  const fs::path exe = trova_print();
  if (exe.empty())
    throw Errore("print: " + testo_errore(ERROR_FILE_NOT_FOUND));
  std::wstring riga = argomento(exe.wstring()) + L" " +
                      argomento(L"/D:" + largo(stampante)) + L" " +
                      argomento(file.wstring());
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(exe.c_str(), riga.data(), nullptr, nullptr, FALSE, 0,
                      nullptr, nullptr, &si, &pi))
    throw Errore("print: " + testo_errore(GetLastError()));
  CloseHandle(pi.hThread);
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD stato = 0;
  GetExitCodeProcess(pi.hProcess, &stato);
  CloseHandle(pi.hProcess);
  // A print command that fails has not printed: say so.
  if (stato != 0)
    throw Errore(fmt::format("print terminato con stato {}", stato));
}

void azione_print(const fs::path& file) {
  const std::wstring assoluto = fs::absolute(file).wstring();
  // Some print handlers are COM objects; the shell wants COM set up first.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SHELLEXECUTEINFOW sei{};
  sei.cbSize = sizeof sei;
  sei.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  sei.lpVerb = L"print";
  sei.lpFile = assoluto.c_str();
  sei.nShow = SW_HIDE;
  if (!ShellExecuteExW(&sei))
    throw Errore("print: " + testo_errore(GetLastError()));
  // The application that prints may be one already running (no process
  // then) or one started for the job, which ends when it has printed.  Its
  // exit status says nothing about the printing: many such programs return
  // whatever they like.
  if (sei.hProcess) {
    WaitForSingleObject(sei.hProcess, INFINITE);
    CloseHandle(sei.hProcess);
  }
}

}  // namespace

void stampa(const fs::path& file, const std::string& stampante) {
  if (stampante.empty())
    azione_print(file);
  else
    print_d(file, stampante);
}

}  // namespace zor::piattaforma
