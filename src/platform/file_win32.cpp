// Atomic replacement of a file on Windows.
#include "platform/file.h"

#include <windows.h>

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "base/errore.h"
#include "platform/testo_win32.h"

namespace zor::piattaforma {

namespace fs = std::filesystem;

namespace {

// Callers read GetLastError before calling abbandona, because CloseHandle and DeleteFileW inside
// it may overwrite the code this message reports.
Errore non_scritto(const fs::path& percorso, DWORD codice) {
  return Errore(fmt::format("Impossibile scrivere {}: {}", percorso.string(),
                            testo_errore(codice)));
}

// A new file beside \a percorso that no one else has: CREATE_NEW fails when
// the name is taken, and the next name is tried.
HANDLE crea_temporaneo(const fs::path& percorso, fs::path& temporaneo) {
  const fs::path cartella =
      percorso.has_parent_path() ? percorso.parent_path() : fs::path(".");
  // Each try is named ".{file name}.{process id in hex}{attempt}", e.g. ".ZOR.CFG.1a2c3" for
  // process 0x1a2c and attempt 3; decimal digits are hex digits too, so file_del_temporaneo
  // accepts every such name.
  for (unsigned prova = 0;; ++prova) {
    temporaneo = cartella / fmt::format(".{}.{:x}{}",
                                        percorso.filename().string(),
                                        GetCurrentProcessId(), prova);
    const HANDLE h =
        CreateFileW(temporaneo.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    // The loop stops at a handle, at any error other than a taken name, or after 1002 taken names
    // (attempts 0 to 1001). In that last case the handle is invalid and the constructor reports
    // ERROR_FILE_EXISTS.
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS ||
        prova > 1000)
      return h;
  }
}

HANDLE maniglia(std::intptr_t aperto) {
  return reinterpret_cast<HANDLE>(aperto);
}

}  // namespace

// Unlike the POSIX version, no symbolic link is followed: the rename replaces percorso itself.
FileAtomico::FileAtomico(const fs::path& percorso, Durata durata)
    : percorso_(percorso), file_(percorso), durata_(durata) {
  fs::path temporaneo;
  const HANDLE h = crea_temporaneo(percorso, temporaneo);
  if (h == INVALID_HANDLE_VALUE)
    throw non_scritto(percorso, GetLastError());
  aperto_ = reinterpret_cast<std::intptr_t>(h);
  temporaneo_ = temporaneo;
}

void FileAtomico::abbandona() noexcept {
  // The constructor never stores INVALID_HANDLE_VALUE, so -1 only ever marks a closed handle, and
  // a second call does nothing.
  if (aperto_ != -1)
    CloseHandle(maniglia(aperto_));
  aperto_ = -1;
  if (!temporaneo_.empty())
    DeleteFileW(temporaneo_.c_str());
  temporaneo_.clear();
}

void FileAtomico::scrivi(std::string_view dati) {
  if (aperto_ == -1)
    throw non_scritto(percorso_, ERROR_INVALID_HANDLE);
  const HANDLE h = maniglia(aperto_);
  std::size_t fatti = 0;
  while (fatti < dati.size()) {
    // WriteFile takes a DWORD length, so each call writes at most 1 GiB, and the loop advances by
    // the n bytes actually written.
    const DWORD blocco =
        static_cast<DWORD>(std::min<std::size_t>(dati.size() - fatti, 1u << 30));
    DWORD n = 0;
    if (!WriteFile(h, dati.data() + fatti, blocco, &n, nullptr)) {
      const DWORD codice = GetLastError();
      abbandona();
      throw non_scritto(percorso_, codice);
    }
    fatti += n;
  }
}

void FileAtomico::conferma() {
  if (aperto_ == -1)
    throw non_scritto(percorso_, ERROR_INVALID_HANDLE);
  const HANDLE h = maniglia(aperto_);
  if (durata_ == Durata::DISCO && !FlushFileBuffers(h)) {
    const DWORD codice = GetLastError();
    abbandona();
    throw non_scritto(percorso_, codice);
  }
  // Cleared before closing so that a failed CloseHandle makes abbandona delete the temporary file
  // without closing the handle a second time.
  aperto_ = -1;  // the handle is gone whatever CloseHandle says
  if (!CloseHandle(h)) {
    const DWORD codice = GetLastError();
    abbandona();
    throw non_scritto(percorso_, codice);
  }
  // WRITE_THROUGH: the call returns once the rename is on the disk.
  const DWORD modo = durata_ == Durata::DISCO ? MOVEFILE_WRITE_THROUGH : 0;
  // Without MOVEFILE_REPLACE_EXISTING the move would fail whenever the old file exists.
  if (!MoveFileExW(temporaneo_.c_str(), file_.c_str(),
                   MOVEFILE_REPLACE_EXISTING | modo)) {
    const DWORD codice = GetLastError();
    abbandona();
    throw non_scritto(percorso_, codice);
  }
  // Once cleared, the destructor's abbandona no longer deletes the file that now bears the final
  // name.
  temporaneo_.clear();
}

std::optional<std::string> file_del_temporaneo(std::string_view nome) {
  // "." + name + "." + the process number and the attempt, in hex digits.
  const std::size_t punto = nome.rfind('.');
  if (nome.size() < 3 || nome.front() != '.' || punto == std::string_view::npos ||
      punto < 2 || punto + 1 == nome.size())
    return std::nullopt;
  for (const char c : nome.substr(punto + 1))
    if (!std::isxdigit(static_cast<unsigned char>(c)))
      return std::nullopt;
  // For ".ZOR.CFG.1a2c3" the last dot is at 8, so the name is the 7 characters from 1, "ZOR.CFG".
  return std::string(nome.substr(1, punto - 1));
}

}  // namespace zor::piattaforma
