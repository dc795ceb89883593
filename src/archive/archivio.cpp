// The jobs folder: jobs, their numbered download and elaboration folders.
#include "archive/archivio.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "archive/noti.h"
#include "archive/recupero.h"
#include "base/data.h"
#include "base/errore.h"
#include "base/tampone.h"
#include "base/testo.h"
#include "formats/codepage.h"
#include "platform/file.h"
#include "platform/orologio.h"

namespace zor {

namespace fs = std::filesystem;

namespace {

std::string s(std::string_view v) { return std::string(v); }

// The names of the subfolders of \a cartella; a missing folder has none,
// a folder that cannot be listed is a failure.
std::vector<std::string> nomi_cartelle(const fs::path& cartella) {
  std::vector<std::string> nomi;
  std::error_code ec;
  if (!fs::is_directory(cartella, ec))
    return nomi;
  fs::directory_iterator it(cartella, ec);
  if (ec)
    throw Errore(fmt::format("Impossibile leggere la cartella {}: {}",
                             cartella.string(), ec.message()));
  for (const auto& voce : it) {
    std::error_code ec2;
    if (voce.is_directory(ec2))
      nomi.push_back(voce.path().filename().string());
  }
  return nomi;
}

std::vector<int> numeri(const fs::path& cartella, std::string_view prefisso) {
  std::vector<int> n;
  for (const auto& nome : nomi_cartelle(cartella))
    if (const auto k = numero_cartella(nome, prefisso))
      n.push_back(*k);
  return n;
}

bool e_file(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

fs::path file_scarico(std::string_view nome, std::string_view ver,
                      std::string_view finale) {
  return fs::path(s(nome)) / s(ver) / (s(nome) + s(finale));
}

fs::path base_elab(std::string_view nome, std::string_view ver,
                   std::string_view elab) {
  return fs::path(s(nome)) / s(ver) / s(elab) / s(nome);
}

fs::path file_elab(std::string_view nome, std::string_view ver,
                   std::string_view elab, std::string_view finale) {
  fs::path p = base_elab(nome, ver, elab);
  p += s(finale);
  return p;
}

std::optional<int> numero_cartella(std::string_view nome,
                                   std::string_view prefisso) {
  if (nome.size() != prefisso.size() + 4 || !nome.starts_with(prefisso))
    return std::nullopt;
  int n = 0;
  for (char c : nome.substr(prefisso.size())) {
    if (c < '0' || c > '9')
      return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::vector<std::string> sottocartelle(const fs::path& cartella,
                                       std::string_view prefisso) {
  std::vector<std::string> nomi;
  for (auto& nome : nomi_cartelle(cartella))
    if (numero_cartella(nome, prefisso))
      nomi.push_back(std::move(nome));
  std::sort(nomi.begin(), nomi.end());
  return nomi;
}

std::string prossima_cartella(const fs::path& cartella,
                              std::string_view prefisso) {
  const auto n = numeri(cartella, prefisso);
  const int prossimo = n.empty() ? 1 : *std::max_element(n.begin(), n.end()) + 1;
  if (prossimo > NUMERO_MAX)
    throw Errore(fmt::format(
        "LAVORO PIENO: {} è l'ultima cartella possibile, usa un altro nome",
        (cartella / fmt::format("{}{:04d}", prefisso, NUMERO_MAX)).string()));
  return fmt::format("{}{:04d}", prefisso, prossimo);
}

std::string nuova_cartella(const fs::path& cartella, std::string_view prefisso) {
  const std::string nome = prossima_cartella(cartella, prefisso);
  const fs::path p = cartella / nome;
  std::error_code ec;
  if (!cartella.empty())
    fs::create_directories(cartella, ec);
  if (ec || !fs::create_directory(p, ec) || ec)
    throw Errore(fmt::format("Impossibile creare la cartella {}{}", p.string(),
                             ec ? ": " + ec.message() : ": esiste già"));
  return nome;
}

std::vector<std::string> scarichi(std::string_view nome) {
  return sottocartelle(fs::path(s(nome)), "Ver");
}

std::vector<std::string> elaborazioni(std::string_view nome,
                                      std::string_view ver) {
  std::vector<std::string> out;
  for (auto& e : sottocartelle(fs::path(s(nome)) / s(ver), "ElabVer"))
    if (e_file(file_elab(nome, ver, e, ".RIC")))
      out.push_back(std::move(e));
  return out;
}

std::optional<std::string> ultimo_scarico(std::string_view nome) {
  auto v = scarichi(nome);
  for (auto it = v.rbegin(); it != v.rend(); ++it)
    if (e_file(file_scarico(nome, *it, ".RIL")))
      return *it;
  return std::nullopt;
}

std::pair<std::optional<std::string>, std::optional<std::string>>
ultima_elaborazione(std::string_view nome) {
  auto v = scarichi(nome);
  for (auto it = v.rbegin(); it != v.rend(); ++it) {
    auto e = elaborazioni(nome, *it);
    if (!e.empty())
      return {*it, e.back()};
  }
  return {std::nullopt, std::nullopt};
}

std::vector<std::string> elenco_lavori() {
  std::vector<std::string> lavori;
  for (auto& nome : nomi_cartelle("."))
    if (!sottocartelle(nome, "Ver").empty())
      lavori.push_back(std::move(nome));
  std::sort(lavori.begin(), lavori.end());
  return lavori;
}

std::string data_file(const fs::path& p) {
  std::error_code ec;
  if (!fs::exists(p, ec))
    return "";
  const std::tm t = piattaforma::data_modifica(p);
  return testo_data(t);
}

std::string titolo_lavoro(std::string_view nome, std::string_view ver,
                          std::string_view elab, std::string_view data_elab) {
  const auto parte = [](std::string_view n, const std::string& data) {
    return data.empty() ? s(n) : fmt::format("{} del {}", n, data);
  };
  const auto v = scarichi(nome);
  std::string t =
      parte(nome, v.empty() ? "" : data_file(file_scarico(nome, v.front(), ".RIL")));
  if (!ver.empty())
    t += " - " + parte(ver, data_file(file_scarico(nome, ver, ".RIL")));
  if (!elab.empty())
    t += " - " + parte(elab, s(data_elab));
  return t;
}

std::string nome_da_risposta(std::string_view risposta) {
  std::string n = maiuscolo(spazi_via(risposta));
  const std::size_t punto = n.rfind('.');
  if (punto != std::string::npos &&
      n.find_first_not_of('.') < punto)  // something but dots before it
    n.erase(punto);
  // The first 8 characters, not bytes: an accented letter is one.
  std::size_t i = 0;
  for (int k = 0; k < 8 && i < n.size(); ++k) {
    ++i;
    while (i < n.size() && (static_cast<unsigned char>(n[i]) & 0xC0) == 0x80)
      ++i;
  }
  n.erase(i);
  // The name becomes a folder of the jobs folder: a name that could lead
  // out of it, or into another folder, is no job at all.  Neither is one
  // holding a control character: the system cuts a name at NUL, and the
  // others make folders no window shows rightly.  The rescue folder holds
  // rescues, not downloads.
  if (n == "." || n == ".." || n == CARTELLA_RECUPERO ||
      n.find_first_of("/\\:") != std::string::npos ||
      std::any_of(n.begin(), n.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == '\x7F';
      }))
    return "";
  return n;
}

std::string data_odierna() {
  const std::tm t = piattaforma::adesso();
  return fmt::format("{:02d}{:02d}{:02d}", t.tm_year % 100, t.tm_mon + 1,
                     t.tm_mday);
}

fs::path cartella_rilievo(const Rilievo& ril) {
  return fs::path(ril.nome) / ril.ver / ril.elab;
}

fs::path base_rilievo(const Rilievo& ril) {
  return base_elab(ril.nome, ril.ver, ril.elab);
}

fs::path file_rilievo(const Rilievo& ril) {
  return file_elab(ril.nome, ril.ver, ril.elab, ".RIC");
}

std::string titolo_rilievo(const Rilievo& ril) {
  return titolo_lavoro(ril.nome, ril.ver, ril.elab, ril.data_titolo());
}

Rilievo carica_rilievo(std::string_view nome, std::string_view ver,
                       std::string_view elab) {
  return leggi_rilievo(nome, ver, elab).ril;
}

RilievoLetto leggi_rilievo(std::string_view nome, std::string_view ver,
                           std::string_view elab) {
  // A block at a time: the file's image never stands beside its records.
  const auto percorso = file_elab(nome, ver, elab, ".RIC");
  LettoreRilievo lettore(nome, ver, elab);
  std::error_code ec;
  const std::uintmax_t dimensione = fs::file_size(percorso, ec);
  if (!ec)
    lettore.riserva(static_cast<std::size_t>(dimensione));
  piattaforma::leggi_a_blocchi(
      percorso, Tampone::CAPACITA, [&](std::span<char> b) {
        lettore.aggiungi({reinterpret_cast<const std::uint8_t*>(b.data()),
                          b.size()});
      });
  Rilievo ril = lettore.fine(percorso.string());
  return {std::move(ril), lettore.conteggi()};
}

std::pair<int, int> conta_rilievo(std::string_view nome, std::string_view ver,
                                  std::string_view elab) {
  const auto percorso = file_elab(nome, ver, elab, ".RIC");
  const auto dati = piattaforma::leggi_file(percorso);
  return Rilievo::conta_byte(dati, percorso.string());
}

namespace {

// The survey file of \a ril written a record at a time; \a ril has passed
// verifica_codifica(), so no record stops it halfway.
void scrivi_rilievo(const Rilievo& ril) {
  fs::create_directories(cartella_rilievo(ril));
  piattaforma::scrivi_atomico(file_rilievo(ril),
                              [&](Tampone& t) { ril.scrivi(t); });
}

}  // namespace

void salva_rilievo(const Rilievo& ril) {
  ril.verifica_codifica();
  scrivi_rilievo(ril);
}

Compagni nuova_elaborazione(Rilievo& ril, const NotiScarico& noti) {
  // A survey the file cannot hold (too many records, for one) is refused
  // before any folder exists.
  ril.verifica_codifica();
  // Every elaboration of the job before this one, the newest first.
  std::vector<std::pair<std::string, std::string>> prima;
  const auto v = scarichi(ril.nome);
  for (auto ver = v.rbegin(); ver != v.rend(); ++ver) {
    const auto e = elaborazioni(ril.nome, *ver);
    for (auto elab = e.rbegin(); elab != e.rend(); ++elab)
      prima.emplace_back(*ver, *elab);
  }
  ril.elab = nuova_cartella(fs::path(ril.nome) / ril.ver, "ElabVer");
  // The companions go first and the survey last: a folder without JOB.RIC
  // is no elaboration for any lookup, so a kill or a failure anywhere
  // leaves either the whole elaboration or none.  Each file is replaced
  // atomically on every system; a folder renamed into place would be
  // refused on Windows while anything holds a file open in it.
  Compagni compagni;
  try {
    for (const std::string_view est : {".ZOR", ".LIN"}) {
      // The newest elaboration that has it: one killed before the copy
      // lacks it, and the older one still holds what it lacked.
      for (std::size_t k = 0; k < prima.size(); ++k) {
        const auto& [ver, elab] = prima[k];
        const fs::path da = file_elab(ril.nome, ver, elab, est);
        std::error_code ec;
        if (!fs::is_regular_file(da, ec))
          continue;
        // An empty companion is what an interrupted copy of an earlier
        // version left: carrying it forward would pass the damage on.
        if (fs::file_size(da, ec) == 0 && !ec) {
          compagni.vuoti.push_back(da.string());
          break;
        }
        fs::path a = base_rilievo(ril);
        a += std::string(est);
        piattaforma::copia_con_data(da, a);
        if (k > 0) {
          const auto& [ver_ultima, elab_ultima] = prima.front();
          compagni.ripresi.emplace_back(
              file_elab(ril.nome, ver_ultima, elab_ultima, est).string(),
              da.string());
        }
        break;
      }
    }
    scrivi_noti_scarico(ril, noti);
    scrivi_rilievo(ril);
  } catch (...) {
    std::error_code ec;
    fs::remove_all(cartella_rilievo(ril), ec);
    throw;
  }
  return compagni;
}

}  // namespace zor
