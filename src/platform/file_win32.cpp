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

Errore non_scritto(const fs::path& percorso, DWORD codice) {
  return Errore(fmt::format("Impossibile scrivere {}: {}", percorso.string(),
                            testo_errore(codice)));
}

// A new file beside \a percorso that no one else has: CREATE_NEW fails when
// the name is taken, and the next name is tried.
HANDLE crea_temporaneo(const fs::path& percorso, fs::path& temporaneo) {
  const fs::path cartella =
      percorso.has_parent_path() ? percorso.parent_path() : fs::path(".");
  for (unsigned prova = 0;; ++prova) {
    temporaneo = cartella / fmt::format(".{}.{:x}{}",
                                        percorso.filename().string(),
                                        GetCurrentProcessId(), prova);
    const HANDLE h =
        CreateFileW(temporaneo.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS ||
        prova > 1000)
      return h;
  }
}

}  // namespace

void scrivi_atomico(const fs::path& percorso,
                    std::span<const std::uint8_t> dati, Durata durata) {
  fs::path temporaneo;
  const HANDLE h = crea_temporaneo(percorso, temporaneo);
  if (h == INVALID_HANDLE_VALUE)
    throw non_scritto(percorso, GetLastError());
  const auto fallisci = [&](DWORD codice, bool aperto) {
    if (aperto)
      CloseHandle(h);
    DeleteFileW(temporaneo.c_str());
    throw non_scritto(percorso, codice);
  };
  std::size_t fatti = 0;
  while (fatti < dati.size()) {
    const DWORD blocco =
        static_cast<DWORD>(std::min<std::size_t>(dati.size() - fatti, 1u << 30));
    DWORD n = 0;
    if (!WriteFile(h, dati.data() + fatti, blocco, &n, nullptr))
      fallisci(GetLastError(), true);
    fatti += n;
  }
  if (durata == Durata::DISCO && !FlushFileBuffers(h))
    fallisci(GetLastError(), true);
  if (!CloseHandle(h))
    fallisci(GetLastError(), false);
  // WRITE_THROUGH: the call returns once the rename is on the disk.
  const DWORD modo = durata == Durata::DISCO ? MOVEFILE_WRITE_THROUGH : 0;
  if (!MoveFileExW(temporaneo.c_str(), percorso.c_str(),
                   MOVEFILE_REPLACE_EXISTING | modo))
    fallisci(GetLastError(), false);
}

ScritturaAtomica::ScritturaAtomica(const fs::path& percorso)
    : percorso_(percorso) {
  const HANDLE h = crea_temporaneo(percorso, temporaneo_);
  if (h == INVALID_HANDLE_VALUE)
    throw non_scritto(percorso, GetLastError());
  maniglia_ = reinterpret_cast<std::intptr_t>(h);
  buffer_.reserve(1 << 20);
}

ScritturaAtomica::~ScritturaAtomica() {
  if (maniglia_ == -1)
    return;
  CloseHandle(reinterpret_cast<HANDLE>(maniglia_));
  DeleteFileW(temporaneo_.c_str());
}

void ScritturaAtomica::scarica(std::span<const std::uint8_t> dati) {
  const HANDLE h = reinterpret_cast<HANDLE>(maniglia_);
  const auto scrivi_tutto = [&](std::span<const std::uint8_t> d) {
    std::size_t fatti = 0;
    while (fatti < d.size()) {
      const DWORD blocco =
          static_cast<DWORD>(std::min<std::size_t>(d.size() - fatti, 1u << 30));
      DWORD n = 0;
      if (!WriteFile(h, d.data() + fatti, blocco, &n, nullptr))
        return GetLastError();
      fatti += n;
    }
    return DWORD{0};
  };
  DWORD codice = scrivi_tutto(buffer_);
  buffer_.clear();
  if (codice == 0)
    codice = scrivi_tutto(dati);
  if (codice == 0)
    return;
  CloseHandle(h);
  DeleteFileW(temporaneo_.c_str());
  maniglia_ = -1;
  throw non_scritto(percorso_, codice);
}

void ScritturaAtomica::chiudi() {
  scarica({});
  const HANDLE h = reinterpret_cast<HANDLE>(maniglia_);
  maniglia_ = -1;
  const auto fallisci = [&](DWORD codice, bool aperto) {
    if (aperto)
      CloseHandle(h);
    DeleteFileW(temporaneo_.c_str());
    throw non_scritto(percorso_, codice);
  };
  if (!FlushFileBuffers(h))
    fallisci(GetLastError(), true);
  if (!CloseHandle(h))
    fallisci(GetLastError(), false);
  if (!MoveFileExW(temporaneo_.c_str(), percorso_.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    fallisci(GetLastError(), false);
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
  return std::string(nome.substr(1, punto - 1));
}

}  // namespace zor::piattaforma
