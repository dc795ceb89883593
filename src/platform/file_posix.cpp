// Atomic replacement of a file on POSIX systems.
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "app/errore.h"

namespace zor::piattaforma {

namespace fs = std::filesystem;

namespace {

std::string errno_testo(int e) { return std::strerror(e); }

}  // namespace

void scrivi_atomico(const fs::path& percorso,
                    std::span<const std::uint8_t> dati, Durata durata) {
  const fs::path cartella =
      percorso.has_parent_path() ? percorso.parent_path() : fs::path(".");
  std::string modello =
      (cartella / ("." + percorso.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(modello.data());
  if (fd < 0)
    throw Errore(fmt::format("Impossibile scrivere {}: {}", percorso.string(),
                             errno_testo(errno)));
  const fs::path temporaneo = modello;
  const auto fallisci = [&](int e) {
    close(fd);
    unlink(temporaneo.c_str());
    throw Errore(fmt::format("Impossibile scrivere {}: {}", percorso.string(),
                             errno_testo(e)));
  };
  // A replaced file keeps its permissions; a new one gets the usual ones.
  struct stat st {};
  mode_t modo = 0666;
  if (stat(percorso.c_str(), &st) == 0) {
    modo = st.st_mode & 07777;
  } else {
    const mode_t maschera = umask(0);
    umask(maschera);
    modo = 0666 & ~maschera;
  }
  if (fchmod(fd, modo) != 0)
    fallisci(errno);
  std::size_t fatti = 0;
  while (fatti < dati.size()) {
    const ssize_t n = write(fd, dati.data() + fatti, dati.size() - fatti);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      fallisci(errno);
    }
    fatti += static_cast<std::size_t>(n);
  }
  if (durata == Durata::disco && fsync(fd) != 0)
    fallisci(errno);
  if (close(fd) != 0) {
    const int e = errno;
    unlink(temporaneo.c_str());
    throw Errore(fmt::format("Impossibile scrivere {}: {}", percorso.string(),
                             errno_testo(e)));
  }
  if (rename(temporaneo.c_str(), percorso.c_str()) != 0) {
    const int e = errno;
    unlink(temporaneo.c_str());
    throw Errore(fmt::format("Impossibile scrivere {}: {}", percorso.string(),
                             errno_testo(e)));
  }
  if (durata != Durata::disco)
    return;
  // Make the rename itself durable; a failure here loses nothing.
  const int dfd = open(cartella.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
}

}  // namespace zor::piattaforma
