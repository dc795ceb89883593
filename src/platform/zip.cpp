// Zip archives through libzip (reached as platform/libzip.h says), the same
// code on every system.  libzip
// names files by narrow paths: the native ones on POSIX, UTF-8 on Windows,
// which is what path::string() gives on each.
#include "platform/zip.h"

#include <cctype>
#include <cstdint>
#include <ctime>
#include <memory>
#include <system_error>

#include <fmt/format.h>

#include "base/errore.h"
#include "platform/libzip.h"
#include "platform/orologio.h"

namespace zor::piattaforma {

namespace fs = std::filesystem;

namespace {

struct DataDos {
  std::uint16_t ora;
  std::uint16_t data;
};

// The MS-DOS date and time of an entry: local time, seconds halved, years
// counted from 1980 in seven bits.  A file dated outside 1980..2107 cannot
// be recorded faithfully, so it fails rather than being silently clamped.
DataDos data_dos(const fs::path& file) {
  const std::tm t = data_modifica(file);
  const int anno = t.tm_year + 1900;
  if (anno < 1980 || anno > 2107)
    throw Errore(fmt::format(
        "{}: la data del file ({}) non può essere registrata nello zip",
        file.string(), anno));
  return {static_cast<std::uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) |
                                     (t.tm_sec / 2)),
          static_cast<std::uint16_t>(((anno - 1980) << 9) |
                                     ((t.tm_mon + 1) << 5) | t.tm_mday)};
}

std::string testo_errore(int codice) {
  const Libzip& z = libzip();
  zip_error_t e;
  z.error_init_with_code(&e, codice);
  std::string s = z.error_strerror(&e);
  z.error_fini(&e);
  return s;
}

// An open archive that is thrown away unless it was closed.
struct Scarta {
  void operator()(zip_t* za) const { libzip().discard(za); }
};
using Archivio = std::unique_ptr<zip_t, Scarta>;

}  // namespace

void scrivi_zip(const fs::path& archivio, const std::vector<VoceZip>& voci) {
  const auto fallito = [&](const std::string& perche) {
    return Errore(fmt::format("Impossibile scrivere l'archivio {}: {}",
                              archivio.string(), perche));
  };
  const Libzip& z = libzip();
  int codice = 0;
  Archivio za(
      z.open(archivio.string().c_str(), ZIP_CREATE | ZIP_EXCL, &codice));
  if (!za)
    throw fallito(testo_errore(codice));

  for (const VoceZip& v : voci) {
    std::error_code ec;
    const fs::file_status st = fs::status(v.file, ec);
    zip_int64_t indice = -1;
    if (v.cartella) {
      if (!fs::is_directory(st))
        throw fallito(fmt::format("{} non è una cartella", v.file.string()));
      indice = z.dir_add(za.get(), v.nome.c_str(), ZIP_FL_ENC_GUESS);
    } else {
      // A fifo or a device would block or never end; only plain files.
      if (!fs::is_regular_file(st))
        throw fallito(
            fmt::format("{} non è un file leggibile", v.file.string()));
      zip_source_t* sorgente =
          z.source_file(za.get(), v.file.string().c_str(), 0, -1);
      if (!sorgente)
        throw fallito(
            fmt::format("{}: {}", v.file.string(), z.strerror(za.get())));
      indice =
          z.file_add(za.get(), v.nome.c_str(), sorgente, ZIP_FL_ENC_GUESS);
      if (indice < 0) {
        z.source_free(sorgente);
      } else if (z.set_file_compression(za.get(),
                                          static_cast<zip_uint64_t>(indice),
                                          ZIP_CM_DEFLATE, 0) != 0) {
        throw fallito(z.strerror(za.get()));
      }
    }
    if (indice < 0)
      throw fallito(fmt::format("{}: {}", v.nome, z.strerror(za.get())));
    const DataDos d = data_dos(v.file);
    if (z.file_set_dostime(za.get(), static_cast<zip_uint64_t>(indice), d.ora,
                             d.data, 0) != 0)
      throw fallito(z.strerror(za.get()));
  }

  // The contents are read here; libzip writes a temporary file and renames
  // it into place only when everything succeeded.
  if (z.close(za.get()) != 0)
    throw fallito(z.strerror(za.get()));
  za.release();
}

std::optional<std::string> zip_del_temporaneo(std::string_view nome) {
  // libzip writes the archive into "NAME.XXXXXX" (mkstemp) on POSIX and
  // into "NAME.%08x" on Windows, and renames it when it is complete.
  const std::size_t punto = nome.rfind('.');
  if (punto == std::string_view::npos)
    return std::nullopt;
  const std::string_view casuali = nome.substr(punto + 1);
  if (casuali.size() < 6 || casuali.size() > 8)
    return std::nullopt;
  for (const char c : casuali)
    if (!std::isalnum(static_cast<unsigned char>(c)))
      return std::nullopt;
  const std::string_view archivio = nome.substr(0, punto);
  if (!archivio.ends_with(".zip"))
    return std::nullopt;
  return std::string(archivio);
}

}  // namespace zor::piattaforma
