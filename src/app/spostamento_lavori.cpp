// The start-up offer to move loose job files of the older flat layout into
// job folders.
#include "app/spostamento_lavori.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/console.h"
#include "archive/sparsi.h"

namespace zor {

namespace fs = std::filesystem;

void controlla_sparsi() {
  Gruppi sparsi = file_sparsi();
  const Ripresa ripresa = da_riprendere();
  for (const auto& [sparso, files] : ripresa.gruppi) {
    auto& tutti = sparsi[sparso];
    for (const auto& f : files)
      if (std::find(tutti.begin(), tutti.end(), f) == tutti.end())
        tutti.push_back(f);
  }
  if (sparsi.empty()) {
    // A list whose files have all moved: the stop came after the last one.
    // A list that cannot be removed is read again next time, to the same
    // effect.
    std::error_code ec;
    fs::remove(fs::path(DIARIO_SPOSTAMENTO), ec);
    return;
  }
  const Piano piano = pianifica(
      sparsi,
      [](const std::string& nome) {
        std::error_code ec;
        return fs::symlink_status(fs::path(nome), ec).type() !=
               fs::file_type::not_found;
      },
      ripresa.nomi);

  titolo("ARCHIVIO DEI LAVORI");
  std::string nomi;
  for (const auto& [lavoro, files] : sparsi)
    nomi += (nomi.empty() ? "" : ", ") + lavoro;
  std::cout << "Ogni lavoro ora ha la sua cartella, con dentro tutti i suoi "
               "file.\n"
               "In questa cartella ci sono lavori con i file sparsi:\n"
               "\n"
               "  "
            << nomi << "\n\n";
  if (!piano.nuovi_nomi.empty()) {
    std::cout << "Cambiano nome, perché un lavoro si chiama con al più 8 "
                 "caratteri:\n";
    for (const auto& [sparso, nome] : piano.nuovi_nomi)
      std::cout << "  " << sparso << " diventa " << nome << '\n';
    std::cout << '\n';
  }
  if (!piano.fermi.empty()) {
    std::cout << "Restano dove sono, senza cambiare niente:\n";
    for (const auto& [sparso, perche] : piano.fermi)
      std::cout << "  " << sparso << ": " << perche << '\n';
    std::cout << "Per spostarli, dai ai loro file un nome di al più 8 "
                 "caratteri che non sia di un altro lavoro.\n";
    if (piano.gruppi.empty()) {
      attendi();
      return;
    }
    std::cout << '\n';
  }
  std::cout << "Prima dello spostamento viene fatta una copia di tutti i file "
               "in uno zip.\n";
  if (!si_no("Sposto ogni lavoro nella sua cartella?", "S"))
    return;

  std::pair<std::string, std::vector<std::string>> esito;
  try {
    esito = sposta_lavori(piano.gruppi, piano.nuovi_nomi);
  } catch (const std::exception& e) {
    std::cout << "Spostamento non riuscito: " << e.what() << '\n';
    attendi();
    return;
  }
  std::cout << fmt::format("Spostati {} lavori. Copia dei file com'erano: {}\n",
                           piano.gruppi.size(), esito.first);
  for (const auto& f : esito.second)
    std::cout << "  non spostato (già presente nella cartella del lavoro): "
              << f << '\n';
  attendi();
}

}  // namespace zor
