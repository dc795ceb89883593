// The listings of commands 13 and 14: which files, and the line of each.
#include "archive/elenco.h"

#include <system_error>

#include <fmt/format.h>

#include "archive/archivio.h"
#include "base/data.h"

namespace zor {

namespace fs = std::filesystem;

// The order comes from the lookups: elenco_lavori sorts the jobs, and scarichi and elaborazioni
// give folders oldest first. "RIL" lists the JOB.RIL of each download whose file is a regular
// file; any other tipo lists the JOB.RIC of every elaboration, which elaborazioni already keeps
// only where that file exists.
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

std::string riga_elenco(const VoceElenco& v, std::uintmax_t dimensione,
                        const std::tm& d, std::string_view info) {
  return fmt::format("{:<12} {:<8}{:<12}{:>7} byte  {} {:02d}:{:02d}  {}",
                     v.file.filename().string(), v.ver, v.elab, dimensione,
                     testo_data(d), d.tm_hour, d.tm_min, info);
}

}  // namespace zor
