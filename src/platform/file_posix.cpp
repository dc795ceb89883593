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

Errore non_scritto(const fs::path& percorso, int e) {
  return Errore(fmt::format("Impossibile scrivere {}: {}", percorso.string(),
                            errno_testo(e)));
}

// A new temporary file beside the file \a percorso leads to, with the
// permissions that file has (the usual ones for a new file).  A file its
// owner made read-only is not replaced behind their back (the rename would
// do it, since it asks only the folder).
int crea_temporaneo(const fs::path& percorso, fs::path& temporaneo) {
  const fs::path file = bersaglio(percorso);
  struct stat st {};
  const bool esiste = stat(file.c_str(), &st) == 0;
  if (esiste && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0)
    throw Errore(fmt::format(
        "Impossibile scrivere {}: il file è di sola lettura", percorso.string()));
  const fs::path cartella =
      file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::string modello =
      (cartella / ("." + file.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(modello.data());
  if (fd < 0)
    throw non_scritto(percorso, errno);
  temporaneo = modello;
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
    close(fd);
    unlink(temporaneo.c_str());
    throw non_scritto(percorso, e);
  }
  return fd;
}

// Writes all of \a dati; the errno of a failure, 0 when done.
int scrivi_tutto(int fd, std::span<const std::uint8_t> dati) {
  std::size_t fatti = 0;
  while (fatti < dati.size()) {
    const ssize_t n = write(fd, dati.data() + fatti, dati.size() - fatti);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return errno;
    }
    fatti += static_cast<std::size_t>(n);
  }
  return 0;
}

// Flushes (when \a durata asks it), closes and renames the temporary file
// \a fd over the file \a percorso leads to.  The temporary file is gone
// whatever happens.
void metti_al_posto(int fd, const fs::path& temporaneo,
                    const fs::path& percorso, Durata durata) {
  const fs::path file = bersaglio(percorso);
  if (durata == Durata::DISCO && fsync(fd) != 0) {
    const int e = errno;
    close(fd);
    unlink(temporaneo.c_str());
    throw non_scritto(percorso, e);
  }
  if (close(fd) != 0 || rename(temporaneo.c_str(), file.c_str()) != 0) {
    const int e = errno;
    unlink(temporaneo.c_str());
    throw non_scritto(percorso, e);
  }
  if (durata != Durata::DISCO)
    return;
  // Make the rename itself durable; a failure here loses nothing.
  const fs::path cartella =
      file.has_parent_path() ? file.parent_path() : fs::path(".");
  const int dfd = open(cartella.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
}

}  // namespace

void scrivi_atomico(const fs::path& percorso,
                    std::span<const std::uint8_t> dati, Durata durata) {
  fs::path temporaneo;
  const int fd = crea_temporaneo(percorso, temporaneo);
  if (const int e = scrivi_tutto(fd, dati); e != 0) {
    close(fd);
    unlink(temporaneo.c_str());
    throw non_scritto(percorso, e);
  }
  metti_al_posto(fd, temporaneo, percorso, durata);
}

ScritturaAtomica::ScritturaAtomica(const fs::path& percorso)
    : percorso_(percorso) {
  maniglia_ = crea_temporaneo(percorso, temporaneo_);
  buffer_.reserve(1 << 20);
}

ScritturaAtomica::~ScritturaAtomica() {
  if (maniglia_ < 0)
    return;
  close(static_cast<int>(maniglia_));
  unlink(temporaneo_.c_str());
}

void ScritturaAtomica::scarica(std::span<const std::uint8_t> dati) {
  const int fd = static_cast<int>(maniglia_);
  int e = scrivi_tutto(fd, buffer_);
  buffer_.clear();
  if (e == 0)
    e = scrivi_tutto(fd, dati);
  if (e == 0)
    return;
  close(fd);
  unlink(temporaneo_.c_str());
  maniglia_ = -1;
  throw non_scritto(percorso_, e);
}

void ScritturaAtomica::chiudi() {
  scarica({});
  const int fd = static_cast<int>(maniglia_);
  maniglia_ = -1;
  metti_al_posto(fd, temporaneo_, percorso_, Durata::DISCO);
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
