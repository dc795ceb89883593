// Commands 13 and 14: the listings of received data and of surveys.
#include "archive/elenco.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <system_error>

#include <fmt/format.h>

#include "app/console.h"
#include "base/errore.h"
#include "archive/archivio.h"
#include "formats/rilievo.h"
#include "instrument/conversione.h"
#include "platform/orologio.h"

namespace zor {

namespace fs = std::filesystem;

std::vector<VoceElenco> voci_elenco(std::string_view tipo) {
  std::vector<VoceElenco> voci;
  const bool ricevuti = tipo == "RIL";
  for (const auto& lavoro : elenco_lavori()) {
    for (const auto& ver : scarichi(lavoro)) {
      if (ricevuti) {
        const fs::path f = file_scarico(lavoro, ver, ".RIL");
        std::error_code ec;
        if (fs::is_regular_file(f, ec))
          voci.push_back({lavoro, ver, "", f});
        continue;
      }
      for (const auto& elab : elaborazioni(lavoro, ver))
        voci.push_back(
            {lavoro, ver, elab, file_elab(lavoro, ver, elab, ".RIC")});
    }
  }
  return voci;
}

std::string info_elenco(std::string_view tipo, const VoceElenco& v) {
  // Any failure to read or interpret one file only marks its line.
  try {
    if (tipo == "RIL") {
      // Counted as the lines come off the file: a large .RIL is never
      // held whole.
      std::size_t punti = 0;
      per_riga_file_ril(v.lavoro, v.ver, [&](std::string_view r) {
        punti += r.starts_with("5=") ? 1 : 0;
        return true;
      });
      return fmt::format("{:>4} punti", punti);
    }
    const auto [stazioni, punti] =
        conta_rilievo(v.lavoro, v.ver, v.elab);
    return fmt::format("{:>3} stazioni {:>4} punti", stazioni, punti);
  } catch (const std::exception&) {
    return "illeggibile";
  }
}

std::string riga_elenco(const VoceElenco& v, std::uintmax_t dimensione,
                        const std::tm& d, std::string_view info) {
  return fmt::format(
      "{:<12} {:<8}{:<12}{:>7} byte  {:02d}/{:02d}/{:04d} {:02d}:{:02d}  {}",
      v.file.filename().string(), v.ver, v.elab, dimensione, d.tm_mday,
      d.tm_mon + 1, d.tm_year + 1900, d.tm_hour, d.tm_min, info);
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
