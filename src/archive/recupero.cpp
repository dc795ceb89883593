// The rescue folder: data that cannot be stored where they belong.
#include "archive/recupero.h"

#include <system_error>

#include <fmt/format.h>

#include "app/errore.h"
#include "platform/file.h"
#include "platform/orologio.h"
#include "platform/sistema.h"

namespace zor {

namespace fs = std::filesystem;

namespace {

// Creates a folder under \a radice that did not exist before and returns
// it.  Throws Errore when \a radice cannot take one.
fs::path cartella_nuova(const fs::path& radice, const std::string& stelo) {
  std::error_code ec;
  fs::create_directories(radice, ec);
  if (ec)
    throw Errore(fmt::format("{}: {}", radice.string(), ec.message()));
  for (int k = 1;; ++k) {
    const fs::path p =
        radice / (k == 1 ? stelo : fmt::format("{}_{}", stelo, k));
    // Creation fails on a name that exists, so two rescues in the same
    // second (or two programs) never share a folder.
    if (fs::create_directory(p, ec))
      return p;
    if (ec && ec != std::errc::file_exists)
      throw Errore(fmt::format("{}: {}", p.string(), ec.message()));
    ec.clear();
  }
}

}  // namespace

fs::path recupera(std::string_view nome,
                  const std::vector<FileRecuperato>& file) {
  const std::tm t = piattaforma::adesso();
  const std::string stelo = fmt::format(
      "{}_{:04d}{:02d}{:02d}_{:02d}{:02d}{:02d}", nome, t.tm_year + 1900,
      t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  std::vector<fs::path> radici{fs::path(std::string(CARTELLA_RECUPERO))};
  if (const fs::path casa = piattaforma::cartella_utente(); !casa.empty())
    radici.push_back(casa / "ZOR_RECUPERO");
  std::error_code ec;
  if (const fs::path tmp = fs::temp_directory_path(ec); !ec)
    radici.push_back(tmp / "ZOR_RECUPERO");
  std::string motivi;
  for (const fs::path& radice : radici) {
    fs::path cartella;
    try {
      cartella = cartella_nuova(radice, stelo);
      for (const FileRecuperato& f : file)
        piattaforma::scrivi_atomico(cartella / f.nome, f.dati);
      return cartella;
    } catch (const std::exception& e) {
      // Half a rescue in one place is no rescue: the next place gets all.
      if (!cartella.empty())
        fs::remove_all(cartella, ec);
      motivi += (motivi.empty() ? "" : "; ") + std::string(e.what());
    }
  }
  throw Errore(fmt::format("nessuna cartella di recupero scrivibile ({})",
                           motivi));
}

}  // namespace zor
