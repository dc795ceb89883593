// Small pieces that the export commands share.
#include "output/comune.h"

#include <system_error>

#include <fmt/format.h>

#include "base/errore.h"

namespace zor {

namespace fs = std::filesystem;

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

std::string percorso_mostrato(const fs::path& p) {
  return fs::absolute(p).lexically_normal().string();
}

}  // namespace zor
