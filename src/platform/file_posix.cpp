// Whole-file reads and atomic replacement on POSIX systems.
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "app/errore.h"

namespace zor::piattaforma {

namespace fs = std::filesystem;

namespace {

std::string errno_testo(int e) { return std::strerror(e); }

}  // namespace

void scrivi_atomico(const fs::path& percorso,
                    std::span<const std::uint8_t> dati) {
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
  if (fsync(fd) != 0)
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
  // Make the rename itself durable; a failure here loses nothing.
  const int dfd = open(cartella.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
}

void scrivi_atomico(const fs::path& percorso, const std::string& dati) {
  scrivi_atomico(percorso,
                 std::span(reinterpret_cast<const std::uint8_t*>(dati.data()),
                           dati.size()));
}

std::vector<std::uint8_t> leggi_file(const fs::path& percorso) {
  std::ifstream in(percorso, std::ios::binary);
  if (!in)
    throw Errore(fmt::format("Impossibile aprire {}: {}", percorso.string(),
                             errno_testo(errno)));
  // One read of the whole file: byte-wise iteration costs more than the
  // work done with the bytes afterwards.  What the size did not announce
  // (all of it, when there is no size, as for a folder) is taken after.
  std::vector<std::uint8_t> dati;
  std::error_code ec;
  const std::uintmax_t dimensione = fs::file_size(percorso, ec);
  if (!ec && dimensione > 0) {
    dati.resize(static_cast<std::size_t>(dimensione));
    in.read(reinterpret_cast<char*>(dati.data()),
            static_cast<std::streamsize>(dimensione));
    dati.resize(static_cast<std::size_t>(in.gcount()));
    in.clear(in.rdstate() & std::ios::badbit);
  }
  dati.insert(dati.end(), std::istreambuf_iterator<char>(in),
              std::istreambuf_iterator<char>());
  if (in.bad())
    throw Errore(fmt::format("Impossibile leggere {}", percorso.string()));
  return dati;
}

void copia_con_data(const fs::path& da, const fs::path& a) {
  fs::copy_file(da, a, fs::copy_options::overwrite_existing);
  fs::permissions(a, fs::status(da).permissions());
  fs::last_write_time(a, fs::last_write_time(da));
}

}  // namespace zor::piattaforma
