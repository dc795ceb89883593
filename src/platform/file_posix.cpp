// Atomic replacement of a file on POSIX systems.
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "base/errore.h"

namespace zor::piattaforma {

namespace fs = std::filesystem;

namespace {

std::string errno_testo(int e) { return std::strerror(e); }

Errore non_scritto(const fs::path& percorso, int e) {
  return Errore(fmt::format("Impossibile scrivere {}: {}", percorso.string(),
                            errno_testo(e)));
}

// The file a save replaces: \a percorso itself, or what a symbolic link
// leads to, so that a link (a TIPO.DAT shared by two jobs folders) stays a
// link and the shared file gets the new bytes.
// A link to a file not yet there leads to where that file will be.
fs::path bersaglio(const fs::path& percorso) {
  fs::path p = percorso;
  std::error_code ec;
  // Forty links in a row is the system's own limit for a loop.
  for (int k = 0; k < 40 && fs::is_symlink(p, ec); ++k) {
    const fs::path dove = fs::read_symlink(p, ec);
    if (ec)
      return percorso;
    p = dove.is_absolute() ? dove : p.parent_path() / dove;
  }
  return p;
}

}  // namespace

FileAtomico::FileAtomico(const fs::path& percorso, Durata durata)
    : percorso_(percorso), file_(bersaglio(percorso)), durata_(durata) {
  // A file its owner made read-only is not replaced behind their back
  // (the rename would do it, since it asks only the folder).
  struct stat st {};
  const bool esiste = stat(file_.c_str(), &st) == 0;
  if (esiste && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0)
    throw Errore(fmt::format(
        "Impossibile scrivere {}: il file è di sola lettura", percorso.string()));
  const fs::path cartella =
      file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  std::string modello =
      (cartella / ("." + file_.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(modello.data());
  if (fd < 0)
    throw non_scritto(percorso, errno);
  aperto_ = fd;
  temporaneo_ = modello;
  // A replaced file keeps its permissions; a new one gets the usual ones.
  mode_t modo = 0666;
  if (esiste) {
    modo = st.st_mode & 07777;
  } else {
    const mode_t maschera = umask(0);
    umask(maschera);
    modo = 0666 & ~maschera;
  }
  if (fchmod(fd, modo) != 0) {
    const int e = errno;
    abbandona();
    throw non_scritto(percorso, e);
  }
}

void FileAtomico::abbandona() noexcept {
  if (aperto_ >= 0)
    close(static_cast<int>(aperto_));
  aperto_ = -1;
  if (!temporaneo_.empty())
    unlink(temporaneo_.c_str());
  temporaneo_.clear();
}

void FileAtomico::scrivi(std::string_view dati) {
  if (aperto_ < 0)
    throw non_scritto(percorso_, EBADF);
  const int fd = static_cast<int>(aperto_);
  std::size_t fatti = 0;
  while (fatti < dati.size()) {
    const ssize_t n = write(fd, dati.data() + fatti, dati.size() - fatti);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      const int e = errno;
      abbandona();
      throw non_scritto(percorso_, e);
    }
    fatti += static_cast<std::size_t>(n);
  }
}

void FileAtomico::conferma() {
  if (aperto_ < 0)
    throw non_scritto(percorso_, EBADF);
  const int fd = static_cast<int>(aperto_);
  if (durata_ == Durata::DISCO && fsync(fd) != 0) {
    const int e = errno;
    abbandona();
    throw non_scritto(percorso_, e);
  }
  // The descriptor is gone whatever close says.
  aperto_ = -1;
  if (close(fd) != 0) {
    const int e = errno;
    abbandona();
    throw non_scritto(percorso_, e);
  }
  if (rename(temporaneo_.c_str(), file_.c_str()) != 0) {
    const int e = errno;
    abbandona();
    throw non_scritto(percorso_, e);
  }
  temporaneo_.clear();
  if (durata_ != Durata::DISCO)
    return;
  // Make the rename itself durable; a failure here loses nothing.
  const fs::path cartella =
      file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  const int dfd = open(cartella.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
}

std::optional<std::string> file_del_temporaneo(std::string_view nome) {
  // "." + name + "." + the six letters and digits of mkstemp.
  constexpr std::size_t CASUALI = 6;
  if (nome.size() < 1 + 1 + 1 + CASUALI || nome.front() != '.' ||
      nome[nome.size() - CASUALI - 1] != '.')
    return std::nullopt;
  for (const char c : nome.substr(nome.size() - CASUALI))
    if (!std::isalnum(static_cast<unsigned char>(c)))
      return std::nullopt;
  return std::string(nome.substr(1, nome.size() - CASUALI - 2));
}

}  // namespace zor::piattaforma
