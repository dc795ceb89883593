// Commands 13 and 14: the listings of received data and of surveys.
#include "app/elenchi.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "app/console.h"
#include "app/lettura_scarichi.h"
#include "archive/archivio.h"
#include "archive/scarico.h"
#include "base/errore.h"
#include "platform/orologio.h"

namespace zor {

namespace fs = std::filesystem;

std::string info_elenco(std::string_view tipo, const VoceElenco& v) {
  // Any failure to read or interpret one file only marks its line.
  try {
    if (tipo == "RIL") {
      return fmt::format("{:>4} punti", punti_salvati(v.lavoro, v.ver));
    }
    const auto [stazioni, punti] =
        conta_rilievo(v.lavoro, v.ver, v.elab);
    return fmt::format("{:>3} stazioni {:>4} punti", stazioni, punti);
  } catch (const std::exception&) {
    return "illeggibile";
  }
}

void elenco(std::string_view tipo, std::string_view testo) {
  titolo(testo);
  const auto voci = voci_elenco(tipo);
  if (voci.empty())
    std::cout << "Nessun file *." << tipo << '\n';
  std::vector<std::string> righe;
  for (const auto& v : voci) {
    const std::string info = info_elenco(tipo, v);
    // A file removed since it was found cannot be listed at all.
    std::error_code ec;
    const std::uintmax_t dimensione = fs::file_size(v.file, ec);
    if (ec)
      throw Errore(fmt::format("Impossibile leggere {}: {}", v.file.string(),
                               ec.message()));
    righe.push_back(riga_elenco(v, dimensione,
                                piattaforma::data_modifica(v.file), info));
  }
  for (const auto& r : righe)
    std::cout << r << '\n';
  attendi();
}

}  // namespace zor
