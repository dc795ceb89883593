// The dialogues that every command begins with: the job, its survey; and
// the units of a download that declares none.
#include "app/dialoghi.h"

#include <array>
#include <filesystem>
#include <iostream>
#include <utility>

#include <fmt/format.h>

#include "app/console.h"
#include "archive/archivio.h"

namespace zor {

// The typed answer goes through nome_da_risposta before it is returned; callers treat the empty
// string as no job chosen.
std::string nome_lavoro(std::string_view prompt) {
  return nome_da_risposta(chiedi(prompt));
}

// Short-circuit: a job with no downloads yet is confirmed without a question, and only otherwise
// is the next "Ver" folder named in the question.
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
  // Both the version and its elaboration are needed: a job with downloads but no elaboration is
  // reported as nonexistent too.
  const auto [ver, elab] = ultima_elaborazione(nome);
  if (!ver || !elab) {
    std::cout << "LAVORO INESISTENTE\n";
    attendi();
    return std::nullopt;
  }
  auto [ril, conteggi] = leggi_rilievo(nome, *ver, *elab);
  std::cout << titolo_rilievo(ril) << '\n';
  const auto [testata, interi] = conteggi;
  // The negative test comes before the cast, so a negative header count is never compared as a
  // huge unsigned number; a header of 12 over a file of 14 records warns "indica 12 ... ne
  // contiene 14".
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
  // conta().first is the station count, so a survey holding only detail points is refused here.
  if (ril && ril->conta().first == 0) {
    std::cout << "NON ESISTONO STAZIONI\n";
    attendi();
    return std::nullopt;
  }
  return ril;
}

namespace {

// Asks for one of \a voci by its number, \a proposta the default.
template <typename U, std::size_t N>
U scelta(const std::array<std::pair<U, std::string_view>, N>& voci,
         U proposta) {
  // Menu numbers are 1-based and the default stays 1 when the proposal is not among the entries;
  // in ANGOLI a proposal of DMS makes the default 2.
  long long predefinita = 1;
  for (std::size_t i = 0; i < N; ++i)
    if (voci[i].first == proposta)
      predefinita = static_cast<long long>(i) + 1;
  for (;;) {
    const std::string r = chiedi("Scelta", predefinita);
    // The answer is compared as text with "1" to "N", so "02" or " 2" is refused and asked again.
    for (std::size_t i = 0; i < N; ++i)
      if (r == std::to_string(i + 1))
        return voci[i].first;
    std::cout << "  scelta non valida\n";
  }
}

// menu and scelta number the same array by its order, so the printed numbers and the accepted
// answers always agree.
constexpr std::array<std::pair<UnitaAngolo, std::string_view>, 3> ANGOLI{{
    {UnitaAngolo::GON, "gon"},
    {UnitaAngolo::DMS, "gradi DDD.MMSS"},
    {UnitaAngolo::GRADI, "gradi decimali"},
}};

constexpr std::array<std::pair<UnitaDistanza, std::string_view>, 2> DISTANZE{{
    {UnitaDistanza::METRI, "metri"},
    {UnitaDistanza::PIEDI, "piedi"},
}};

template <typename U, std::size_t N>
std::string menu(std::string_view tipo,
                 const std::array<std::pair<U, std::string_view>, N>& voci) {
  // The label is padded to 10 columns and entries are separated by three spaces: "Angoli:   1 =
  // gon   2 = gradi DDD.MMSS   3 = gradi decimali".
  std::string m = fmt::format("{:<10}", tipo);
  for (std::size_t i = 0; i < N; ++i)
    m += fmt::format("{}{} = {}", i == 0 ? "" : "   ", i + 1, voci[i].second);
  return m;
}

}  // namespace

UnitaScelte chiedi_unita(std::string_view formato, const UnitaIncerte& u) {
  std::cout << fmt::format("UNITA' NON DICHIARATE NELLO SCARICO ({})\n",
                           formato)
            << "Proposta: " << u.motivo << '\n';
  // Only the kinds flagged in u are filled in; the others keep what UnitaScelte default-constructs
  // to.
  UnitaScelte s;
  if (u.angoli) {
    std::cout << menu("Angoli:", ANGOLI) << '\n';
    s.angoli = scelta(ANGOLI, u.angoli_proposti);
  }
  if (u.distanze) {
    std::cout << menu("Distanze:", DISTANZE) << '\n';
    s.distanze = scelta(DISTANZE, u.distanze_proposte);
  }
  std::cout << '\n';
  return s;
}

}  // namespace zor
