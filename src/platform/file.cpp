// Whole-file reads, copies and replacements, the same on every platform.
#include "platform/file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "base/errore.h"

namespace zor::piattaforma {

namespace fs = std::filesystem;

FileAtomico::FileAtomico(FileAtomico&& altro) noexcept
    : percorso_(std::move(altro.percorso_)),
      file_(std::move(altro.file_)),
      temporaneo_(std::exchange(altro.temporaneo_, {})),
      durata_(altro.durata_),
      aperto_(std::exchange(altro.aperto_, -1)) {}

FileAtomico& FileAtomico::operator=(FileAtomico&& altro) noexcept {
  if (this != &altro) {
    abbandona();
    percorso_ = std::move(altro.percorso_);
    file_ = std::move(altro.file_);
    temporaneo_ = std::exchange(altro.temporaneo_, {});
    durata_ = altro.durata_;
    aperto_ = std::exchange(altro.aperto_, -1);
  }
  return *this;
}

FileAtomico::~FileAtomico() { abbandona(); }

void scrivi_atomico(const fs::path& percorso,
                    std::span<const std::uint8_t> dati, Durata durata) {
  FileAtomico f(percorso, durata);
  f.scrivi(std::string_view(reinterpret_cast<const char*>(dati.data()),
                            dati.size()));
  f.conferma();
}

void scrivi_atomico(const fs::path& percorso, const std::string& dati,
                    Durata durata) {
  FileAtomico f(percorso, durata);
  f.scrivi(dati);
  f.conferma();
}

void scrivi_atomico(const fs::path& percorso,
                    const std::function<void(Tampone&)>& scrivi,
                    Durata durata) {
  FileAtomico f(percorso, durata);
  Tampone uscita([&](std::string_view blocco) { f.scrivi(blocco); });
  scrivi(uscita);
  uscita.svuota();
  f.conferma();
}

namespace {

// Opens \a percorso for reading.  A FIFO, a device or a socket in place of
// a file (a ZOR.CFG made with mkfifo) would make the open wait for ever:
// only files are read.  Binary: in text mode a Windows read would stop at
// the first 0x1A byte, the last byte of every DOS text file, and CR LF
// would shrink to LF.
std::ifstream apri(const fs::path& percorso) {
  std::error_code ec;
  const fs::file_type tipo = fs::status(percorso, ec).type();
  if (ec == std::errc::too_many_symbolic_link_levels)
    throw Errore(fmt::format("Impossibile aprire {}: {}", percorso.string(),
                             CICLO_DI_COLLEGAMENTI));
  switch (tipo) {
    case fs::file_type::fifo:
    case fs::file_type::character:
    case fs::file_type::block:
    case fs::file_type::socket:
      throw Errore(fmt::format("Impossibile aprire {}: non è un file",
                               percorso.string()));
    // A folder opens on some systems and fails only at the first read,
    // with the C++ library's own words.
    case fs::file_type::directory:
      throw Errore(fmt::format("Impossibile aprire {}: è una cartella",
                               percorso.string()));
    default:
      break;
  }
  std::ifstream in(percorso, std::ios::binary);
  if (!in)
    throw Errore(fmt::format("Impossibile aprire {}: {}", percorso.string(),
                             std::strerror(errno)));
  return in;
}

}  // namespace

void leggi_a_blocchi(const fs::path& percorso, std::size_t blocco,
                     const std::function<void(std::span<char>)>& usa) {
  std::ifstream in = apri(percorso);
  std::vector<char> buf(blocco);
  while (in) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    const auto n = static_cast<std::size_t>(in.gcount());
    if (n > 0)
      usa(std::span(buf.data(), n));
  }
  if (in.bad())
    throw Errore(fmt::format("Impossibile leggere {}", percorso.string()));
}

struct FileInLettura::Dati {
  std::ifstream in;
};

FileInLettura::FileInLettura(const fs::path& percorso)
    : percorso_(percorso), dati_(new Dati{apri(percorso)}) {}

FileInLettura::~FileInLettura() = default;

std::size_t FileInLettura::leggi(std::span<std::uint8_t> buf) {
  std::ifstream& in = dati_->in;
  if (!in)
    return 0;
  in.read(reinterpret_cast<char*>(buf.data()),
          static_cast<std::streamsize>(buf.size()));
  if (in.bad())
    throw Errore(fmt::format("Impossibile leggere {}", percorso_.string()));
  return static_cast<std::size_t>(in.gcount());
}

std::vector<std::uint8_t> leggi_file(const fs::path& percorso) {
  std::ifstream in = apri(percorso);
  std::error_code ec;
  // One read of the whole file: byte-wise iteration costs more than the
  // work done with the bytes afterwards.  What the size did not announce
  // (all of it, when there is no size, as for a folder) is taken after.
  std::vector<std::uint8_t> dati;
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
  // Through a temporary file: a kill or a full disk halfway leaves either
  // no file or the whole one, never a truncated copy.
  scrivi_atomico(a, leggi_file(da));
  std::error_code ec;
  const fs::perms permessi = fs::status(da, ec).permissions();
  if (!ec)
    fs::permissions(a, permessi, ec);
  const auto quando = fs::last_write_time(da, ec);
  if (!ec)
    fs::last_write_time(a, quando, ec);
  if (ec)
    throw Errore(fmt::format("Impossibile scrivere {}: {}", a.string(),
                             ec.message()));
}

void crea_cartella(const fs::path& cartella) {
  if (cartella.empty())
    return;
  std::error_code ec;
  fs::create_directories(cartella, ec);
  // create_directories reports no error for a path that exists as a file.
  if (!ec && !fs::is_directory(cartella, ec))
    ec = std::make_error_code(std::errc::not_a_directory);
  if (ec)
    throw Errore(fmt::format("Impossibile creare la cartella {}: {}",
                             cartella.string(), ec.message()));
}

}  // namespace zor::piattaforma
