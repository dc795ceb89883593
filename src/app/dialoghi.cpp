// The dialogues that every command begins with: the job, its survey.
#include "app/dialoghi.h"

#include <filesystem>
#include <iostream>

#include <fmt/format.h>

#include "app/console.h"
#include "archive/archivio.h"

namespace zor {

std::string nome_lavoro(std::string_view prompt) {
  return nome_da_risposta(chiedi(prompt));
}

bool nuovo_scarico_confermato(const std::string& nome) {
  return scarichi(nome).empty() ||
         si_no(fmt::format("{}.RIL > Esiste!!  CREO IL NUOVO SCARICO {}?", nome,
                           prossima_cartella(std::filesystem::path(nome),
                                             "Ver")));
}

std::optional<Rilievo> apri_rilievo() {
  const std::string nome = nome_lavoro();
  if (nome.empty())
    return std::nullopt;
  const auto [ver, elab] = ultima_elaborazione(nome);
  if (!ver || !elab) {
    std::cout << "LAVORO INESISTENTE\n";
    attendi();
    return std::nullopt;
  }
  auto [ril, conteggi] = leggi_rilievo(nome, *ver, *elab);
  std::cout << titolo_rilievo(ril) << '\n';
  const auto [testata, interi] = conteggi;
  if (testata < 0 || static_cast<std::size_t>(testata) != interi)
    std::cout << fmt::format(
        "ATTENZIONE: la testata di {} indica {} record, il file ne contiene "
        "{}: caricati tutti i {}\n",
        file_elab(nome, *ver, *elab, ".RIC").string(), testata, interi,
        interi);
  return std::move(ril);
}

std::optional<Rilievo> apri_rilievo_con_stazioni() {
  std::optional<Rilievo> ril = apri_rilievo();
  if (ril && ril->conta().first == 0) {
    std::cout << "NON ESISTONO STAZIONI\n";
    attendi();
    return std::nullopt;
  }
  return ril;
}

}  // namespace zor
