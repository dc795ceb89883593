// The start-up offer to move loose job files of the older flat layout into
// job folders.
#include "app/spostamento_lavori.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/console.h"
#include "archive/sparsi.h"
#include "base/testo.h"

namespace zor {

namespace fs = std::filesystem;

namespace {

// What a stopped move's list still moves, and every line of it refused.
void mostra_ripresa(const Ripresa& ripresa) {
  std::cout << "Uno spostamento fermato a metà ha lasciato l'elenco "
            << DIARIO_SPOSTAMENTO << ":\n";
  if (!ripresa.elenco_rifiutato.empty())
    std::cout << "  non si usa: " << ripresa.elenco_rifiutato << '\n';
  // Each file the list still moves is shown with the job name it gets; nomi.at needs an entry for
  // every group's key and throws std::out_of_range when one is missing.
  for (const auto& [sparso, files] : ripresa.gruppi)
    for (const auto& f : files)
      std::cout << "  " << f << " va in " << ripresa.nomi.at(sparso) << '\n';
  // A list may have many lines refused: the first ones tell what is wrong.
  constexpr std::size_t MOSTRATE = 20;
  for (std::size_t i = 0; i < ripresa.rifiutate.size() && i < MOSTRATE; ++i) {
    const RigaRifiutata& r = ripresa.rifiutate[i];
    std::cout << fmt::format("  riga {} rifiutata, {}: {}\n", r.numero,
                             r.perche, in_breve(r.riga, 60));
  }
  // With 25 refused lines, the first 20 are shown and then "e altre 5 righe rifiutate".
  if (ripresa.rifiutate.size() > MOSTRATE)
    std::cout << fmt::format("  e altre {} righe rifiutate\n",
                             ripresa.rifiutate.size() - MOSTRATE);
  // The closing note comes once, whether single lines were refused, the whole list was, or both.
  if (!ripresa.rifiutate.empty() || !ripresa.elenco_rifiutato.empty())
    std::cout << "Quello che le righe rifiutate nominano resta com'è.\n";
}

}  // namespace

void controlla_sparsi() {
  Gruppi sparsi = file_sparsi();
  const Ripresa ripresa = da_riprendere();
  // The files of a stopped move join those found loose on disk; gia is built before any are
  // appended, so a file that is both on disk and in the list appears once.
  for (const auto& [sparso, files] : ripresa.gruppi) {
    auto& tutti = sparsi[sparso];
    const std::set<std::string> gia(tutti.begin(), tutti.end());
    for (const auto& f : files)
      if (!gia.contains(f))
        tutti.push_back(f);
  }
  const bool rifiuti =
      !ripresa.rifiutate.empty() || !ripresa.elenco_rifiutato.empty();
  // Nothing to move: refusals, if any, are still shown so the user knows why a list is left alone,
  // and then the leftovers of a finished move are cleared.
  if (sparsi.empty()) {
    if (rifiuti) {
      titolo("ARCHIVIO DEI LAVORI");
      mostra_ripresa(ripresa);
      attendi();
    }
    // A list whose files have all moved: the stop came after the last one,
    // maybe before the emptied copies folder was removed.  A list that
    // cannot be removed is read again next time, to the same effect.
    std::error_code ec;
    // The copies folder goes only when a list was read and the folder is there and empty; an error
    // from is_directory or is_empty leaves it in place.
    if (ripresa.elenco && fs::is_directory(fs::path(CARTELLA_COPIE), ec) &&
        fs::is_empty(fs::path(CARTELLA_COPIE), ec) && !ec)
      fs::remove(fs::path(CARTELLA_COPIE), ec);
    // The list is removed whenever nothing is left to move; a failure is ignored, since it is read
    // again next time.
    fs::remove(fs::path(DIARIO_SPOSTAMENTO), ec);
    return;
  }
  const Piano piano = pianifica(
      sparsi,
      [](const std::string& nome) {
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link counts as a name in use; a path
        // whose status cannot be read has type none, not not_found, and so counts as taken too.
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
  // The stopped move's list is shown when it has refusals or groups still to move.
  if (rifiuti || !ripresa.gruppi.empty()) {
    mostra_ripresa(ripresa);
    std::cout << '\n';
  }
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
    // When every job is held back, nothing can move: the question is skipped.
    if (piano.gruppi.empty()) {
      attendi();
      return;
    }
    std::cout << '\n';
  }
  std::cout << "Prima dello spostamento viene fatta una copia di tutti i file "
               "in uno zip.\n";
  // "S" is the default, so an empty answer starts the move.
  if (!si_no("Sposto ogni lavoro nella sua cartella?", "S"))
    return;

  std::pair<std::string, std::vector<std::string>> esito;
  // Any std::exception from the move is reported and the dialogue ends; the program goes on.
  try {
    esito = sposta_lavori(piano.gruppi, piano.nuovi_nomi);
  } catch (const std::exception& e) {
    std::cout << "Spostamento non riuscito: " << e.what() << '\n';
    attendi();
    return;
  }
  // The count is the planned groups, even when some of their files were left because the job
  // folder already had them.
  std::cout << fmt::format("Spostati {} lavori. Copia dei file com'erano: {}\n",
                           piano.gruppi.size(), esito.first);
  for (const auto& f : esito.second)
    std::cout << "  non spostato (già presente nella cartella del lavoro): "
              << f << '\n';
  attendi();
}

}  // namespace zor
