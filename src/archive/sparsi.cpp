// The one-time move of loose job files into job folders.
#include "archive/sparsi.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include <fmt/format.h>

#include "base/errore.h"
#include "archive/archivio.h"
#include "formats/codepage.h"
#include "platform/file.h"
#include "platform/orologio.h"
#include "platform/zip.h"

namespace zor {

namespace fs = std::filesystem;

namespace {

// The names of the entries of \a cartella, sorted, so that the groups and
// the archive come out the same on every file system.
std::vector<fs::directory_entry> voci_ordinate(const fs::path& cartella) {
  std::vector<fs::directory_entry> voci;
  std::error_code ec;
  fs::directory_iterator it(cartella, ec);
  if (ec)
    throw Errore(fmt::format("Impossibile leggere la cartella {}: {}",
                             cartella.string(), ec.message()));
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec)
      throw Errore(fmt::format("Impossibile leggere la cartella {}: {}",
                               cartella.string(), ec.message()));
    voci.push_back(*it);
  }
  std::sort(voci.begin(), voci.end(), [](const auto& a, const auto& b) {
    return a.path().filename() < b.path().filename();
  });
  return voci;
}

bool e_file(const fs::directory_entry& v) {
  std::error_code ec;
  return v.is_regular_file(ec);
}

bool non_di_lavoro(std::string_view est) {
  return std::find(NON_DI_LAVORO.begin(), NON_DI_LAVORO.end(), est) !=
         NON_DI_LAVORO.end();
}

// The job a loose file belongs to, or "" for none.  A file matches its own
// stem, and a report ending in R.PRN or C.PRN also the stem without that
// letter; the stem itself is the longer name, so it wins when both are jobs
// (ABR.PRN goes with ABR, not with AB).
std::string lavoro_del_file(const std::set<std::string>& lavori,
                            const std::string& stem, const std::string& est) {
  if (lavori.contains(stem))
    return stem;
  if (est == ".PRN" && !stem.empty() &&
      (stem.back() == 'R' || stem.back() == 'C')) {
    const std::string senza = stem.substr(0, stem.size() - 1);
    if (lavori.contains(senza))
      return senza;
  }
  return "";
}

// The job a copy belongs to: its upper-cased name begins with the job name
// and "_2" (a dated copy, CASCINA_2024-03-01.RIC).  The longest such job
// wins when several fit.
std::string lavoro_della_copia(const std::set<std::string>& lavori,
                               const std::string& nome) {
  for (std::size_t pos = nome.rfind("_2"); pos != std::string::npos && pos > 0;
       pos = nome.rfind("_2", pos - 1)) {
    if (lavori.contains(nome.substr(0, pos)))
      return nome.substr(0, pos);
  }
  return "";
}

bool esiste(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// How many entries a move could have listed: those of the jobs folder and
// of COPIE_ZOR, where it takes them from, and those of every job's first
// download, elaboration and copies folders, where it puts them.  A list
// of many more lines than this was not written by a move.
std::size_t posti_di_uno_spostamento() {
  std::size_t n = 0;
  const auto conta = [&n](const fs::path& cartella) {
    std::error_code ec;
    for (fs::directory_iterator it(cartella, ec), fine; !ec && it != fine;
         it.increment(ec))
      ++n;
  };
  conta(".");
  conta(fs::path(CARTELLA_COPIE));
  std::error_code ec;
  for (fs::directory_iterator it(".", ec), fine; !ec && it != fine;
       it.increment(ec)) {
    std::error_code ec2;
    if (!it->is_directory(ec2))
      continue;
    const fs::path ver = it->path() / "Ver0001";
    conta(ver);
    conta(ver / "ElabVer0001");
    conta(ver / "ElabVer0001" / CARTELLA_COPIE);
  }
  return n;
}

// Why \a file, in a stopped move's list under the loose job \a sparso, is
// not one that the grouping gives to that job; empty when it is.  Only a
// relative name of one part (a loose file) or of two, COPIE_ZOR and a
// name (a copy), can be: nothing above or outside the jobs folder.
std::string fuori_dal_lavoro(const std::string& sparso,
                             const std::string& file) {
  const fs::path p(file);
  std::vector<std::string> parti;
  for (const auto& parte : p)
    parti.push_back(parte.string());
  if (p.has_root_path() ||
      std::any_of(parti.begin(), parti.end(), [](const std::string& x) {
        return x.empty() || x == "." || x == "..";
      }))
    return "percorso fuori dalla cartella dei lavori";
  const bool copia = parti.size() == 2 && parti[0] == CARTELLA_COPIE;
  if (parti.size() != 1 && !copia)
    return "non è un file sparso né una copia in COPIE_ZOR";
  const std::string& nome = parti.back();
  const std::set<std::string> lavori{sparso};
  if (copia)
    return lavoro_della_copia(lavori, maiuscolo(nome)) == sparso
               ? ""
               : fmt::format("non è una copia del lavoro {}", sparso);
  const auto [stem, est] = dividi_nome(nome);
  const std::string s = maiuscolo(stem);
  const std::string e = maiuscolo(est);
  if (non_di_lavoro(e) || s == "TIPO" || nome == DIARIO_SPOSTAMENTO)
    return "non è mai il file di un lavoro";
  if (lavoro_del_file(lavori, s, e) != sparso)
    return fmt::format("non è un file del lavoro {}", sparso);
  return "";
}

// The archive entries for one recorded file: the file itself, or a folder
// with everything inside it, so that the archive holds all that moves.
void aggiungi_voci(const fs::path& p, std::set<std::string>& visti,
                   std::vector<piattaforma::VoceZip>& voci) {
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(p, ec))) {
    if (visti.insert(p.generic_string()).second)
      voci.push_back({p.generic_string(), p, false});
    return;
  }
  const std::string nome = p.generic_string() + "/";
  if (visti.insert(nome).second)
    voci.push_back({nome, p, true});
  for (const auto& v : voci_ordinate(p))
    aggiungi_voci(v.path(), visti, voci);
}

// Moves \a da to \a a, which must not exist.  Across file systems the file
// (or folder) is copied, then the original removed; a copy that fails is
// removed again, so that nothing is ever left half-copied.
void sposta(const fs::path& da, const fs::path& a) {
  std::error_code ec;
  fs::rename(da, a, ec);
  if (!ec)
    return;
  if (ec != std::errc::cross_device_link)
    throw Errore(fmt::format("Impossibile spostare {} in {}: {}", da.string(),
                             a.string(), ec.message()));
  try {
    if (fs::is_directory(fs::symlink_status(da)))
      fs::copy(da, a, fs::copy_options::recursive |
                          fs::copy_options::copy_symlinks);
    else
      piattaforma::copia_con_data(da, a);
  } catch (const std::exception& e) {
    std::error_code ignora;
    fs::remove_all(a, ignora);
    throw Errore(fmt::format("Impossibile copiare {} in {}: {}", da.string(),
                             a.string(), e.what()));
  }
  fs::remove_all(da, ec);
  if (ec)
    throw Errore(fmt::format("Impossibile rimuovere {}: {}", da.string(),
                             ec.message()));
}

}  // namespace

std::pair<std::string, std::string> dividi_nome(std::string_view nome) {
  const std::size_t punto = nome.rfind('.');
  if (punto == std::string_view::npos ||
      nome.find_first_not_of('.') >= punto)  // only dots before it
    return {std::string(nome), ""};
  return {std::string(nome.substr(0, punto)), std::string(nome.substr(punto))};
}

Gruppi file_sparsi() {
  const auto voci = voci_ordinate(".");

  std::set<std::string> lavori;
  for (const auto& v : voci) {
    if (!e_file(v))
      continue;
    const auto [stem, est] = dividi_nome(v.path().filename().string());
    const std::string e = maiuscolo(est);
    if (e == ".RIC" || e == ".RIL")
      lavori.insert(maiuscolo(stem));
  }

  Gruppi gruppi;
  if (lavori.empty())
    return gruppi;
  for (const auto& v : voci) {
    if (!e_file(v))
      continue;
    const std::string nome = v.path().filename().string();
    const auto [stem, est] = dividi_nome(nome);
    const std::string s = maiuscolo(stem);
    const std::string e = maiuscolo(est);
    // The typology table and its copies stay in the jobs folder.
    if (non_di_lavoro(e) || s == "TIPO")
      continue;
    const std::string lavoro = lavoro_del_file(lavori, s, e);
    if (!lavoro.empty())
      gruppi[lavoro].push_back(nome);
  }

  const fs::path copie(CARTELLA_COPIE);
  std::error_code ec;
  if (fs::is_directory(copie, ec)) {
    for (const auto& v : voci_ordinate(copie)) {
      const std::string nome = v.path().filename().string();
      const std::string lavoro = lavoro_della_copia(lavori, maiuscolo(nome));
      if (!lavoro.empty())
        gruppi[lavoro].push_back((copie / nome).string());
    }
  }
  return gruppi;
}

Piano pianifica(const Gruppi& sparsi,
                const std::function<bool(const std::string&)>& occupato,
                const std::map<std::string, std::string>& ripresi) {
  // The job each loose name would become, and who else would become it.
  std::map<std::string, std::vector<std::string>> per_nome;
  for (const auto& [sparso, files] : sparsi)
    per_nome[nome_da_risposta(sparso)].push_back(sparso);

  Piano piano;
  for (const auto& [sparso, files] : sparsi) {
    // A stopped move's job goes on where it was going: its folder is its
    // own.
    if (const auto r = ripresi.find(sparso); r != ripresi.end()) {
      piano.gruppi.emplace(sparso, files);
      if (r->second != sparso)
        piano.nuovi_nomi.emplace(sparso, r->second);
      continue;
    }
    const std::string nome = nome_da_risposta(sparso);
    if (nome == sparso) {
      piano.gruppi.emplace(sparso, files);
      continue;
    }
    std::string perche;
    if (nome.empty()) {
      perche = "il nome non può essere quello di un lavoro";
    } else if (per_nome[nome].size() > 1) {
      std::string altri;
      for (const auto& a : per_nome[nome])
        if (a != sparso)
          altri += (altri.empty() ? "" : ", ") + a;
      perche = fmt::format("diventerebbe {} come {}", nome, altri);
    } else if (occupato(nome)) {
      perche = fmt::format("diventerebbe {}, che c'è già", nome);
    }
    if (!perche.empty()) {
      piano.fermi.emplace_back(sparso, std::move(perche));
      continue;
    }
    piano.gruppi.emplace(sparso, files);
    piano.nuovi_nomi.emplace(sparso, nome);
  }
  return piano;
}

Ripresa da_riprendere() {
  Ripresa ripresa;
  const fs::path diario(DIARIO_SPOSTAMENTO);
  if (!esiste(diario))
    return ripresa;
  ripresa.elenco = true;
  // A list far longer than any move could have written (two million lines
  // of a doctored file) is not read line by line.  Lines of files that the
  // user has removed since are no reason to refuse a list: it may be twice
  // as long, and a hundred lines more.  A line holds three names and two
  // tabs.
  const std::size_t posti = posti_di_uno_spostamento();
  const std::size_t righe_al_piu = 2 * posti + 100;
  std::error_code ec;
  const std::uintmax_t dimensione = fs::file_size(diario, ec);
  const std::uintmax_t massimo = righe_al_piu * (3 * 256 + 16);
  if (!ec && dimensione > massimo) {
    ripresa.elenco_rifiutato =
        fmt::format("è troppo lungo ({} byte) per i {} file che ci sono",
                    dimensione, posti);
    return ripresa;
  }
  std::vector<std::uint8_t> byte;
  try {
    byte = piattaforma::leggi_file(diario);
  } catch (const Errore& e) {
    ripresa.elenco_rifiutato = e.what();
    return ripresa;
  }
  const std::string_view testo(reinterpret_cast<const char*>(byte.data()),
                               byte.size());
  const std::size_t righe = static_cast<std::size_t>(
      std::count(testo.begin(), testo.end(), '\n') +
      (!testo.empty() && testo.back() != '\n' ? 1 : 0));
  if (righe > righe_al_piu) {
    ripresa.elenco_rifiutato = fmt::format(
        "ha {} righe, troppe per i {} file che ci sono", righe, posti);
    return ripresa;
  }
  std::set<std::string> presi;
  std::size_t numero = 0;
  for (std::size_t i = 0; i < testo.size();) {
    std::size_t fine = testo.find('\n', i);
    if (fine == std::string_view::npos)
      fine = testo.size();
    const std::string_view riga = testo.substr(i, fine - i);
    i = fine + 1;
    ++numero;
    if (riga.empty())
      continue;
    const auto rifiuta = [&](std::string perche) {
      ripresa.rifiutate.push_back(
          {numero, std::string(riga), std::move(perche)});
    };
    const std::size_t t1 = riga.find('\t');
    const std::size_t t2 = riga.find('\t', t1 == riga.npos ? t1 : t1 + 1);
    if (t1 == riga.npos || t2 == riga.npos || t1 == 0 || t2 == t1 + 1 ||
        t2 + 1 == riga.size() || riga.find('\t', t2 + 1) != riga.npos) {
      rifiuta("non ha i tre campi di uno spostamento");
      continue;
    }
    const std::string sparso(riga.substr(0, t1));
    const std::string lavoro(riga.substr(t1 + 1, t2 - t1 - 1));
    const std::string file(riga.substr(t2 + 1));
    if (std::string perche = fuori_dal_lavoro(sparso, file); !perche.empty()) {
      rifiuta(std::move(perche));
      continue;
    }
    if (lavoro != nome_da_risposta(sparso) || lavoro.empty()) {
      rifiuta(fmt::format("{} non è il nome di lavoro di {}", lavoro, sparso));
      continue;
    }
    // Gone already: the move took it before it stopped.
    const fs::path p(file);
    std::error_code ec2;
    const fs::file_status st = fs::symlink_status(p, ec2);
    if (st.type() == fs::file_type::not_found)
      continue;
    if (fs::is_directory(st)) {
      rifiuta("è una cartella");
      continue;
    }
    if (!e_file(fs::directory_entry(p, ec2))) {
      rifiuta("non è un file");
      continue;
    }
    if (presi.insert(file).second)
      ripresa.gruppi[sparso].push_back(file);
    ripresa.nomi[sparso] = lavoro;
  }
  return ripresa;
}

std::string nome_archivio(const std::tm& t, int n) {
  return fmt::format("{}{:04d}{:02d}{:02d}-{:02d}{:02d}{:02d}{}.zip",
                     PREFISSO_ARCHIVIO, t.tm_year + 1900, t.tm_mon + 1,
                     t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                     n > 1 ? fmt::format("-{}", n) : "");
}

std::pair<std::string, std::vector<std::string>> sposta_lavori(
    const Gruppi& gruppi, const std::map<std::string, std::string>& nuovi_nomi) {
  // Everything that is about to move goes into the archive first; the
  // archive is closed before the first file moves.
  const std::tm ora = piattaforma::adesso();
  std::string archivio = nome_archivio(ora);
  for (int n = 2; esiste(archivio); ++n)
    archivio = nome_archivio(ora, n);
  std::vector<piattaforma::VoceZip> voci;
  std::set<std::string> visti;
  for (const auto& [lavoro, files] : gruppi)
    for (const auto& f : files)
      aggiungi_voci(fs::path(f), visti, voci);
  piattaforma::scrivi_zip(archivio, voci);

  std::string diario;
  for (const auto& [sparso, files] : gruppi) {
    const auto rinomina = nuovi_nomi.find(sparso);
    for (const auto& f : files)
      diario += fmt::format(
          "{}\t{}\t{}\n", sparso,
          rinomina == nuovi_nomi.end() ? sparso : rinomina->second, f);
  }
  piattaforma::scrivi_atomico(fs::path(DIARIO_SPOSTAMENTO), diario);

  std::vector<std::string> non_spostati;
  const fs::path ver = "Ver0001";
  const fs::path elab = ver / "ElabVer0001";
  for (const auto& [sparso, files] : gruppi) {
    const auto rinomina = nuovi_nomi.find(sparso);
    const std::string& lavoro =
        rinomina == nuovi_nomi.end() ? sparso : rinomina->second;
    for (const auto& f : files) {
      const fs::path da(f);
      const bool copia = da.has_parent_path();
      fs::path cartella;
      std::string nuovo;
      if (copia) {
        nuovo = da.filename().string();
        cartella = fs::path(lavoro) / elab / CARTELLA_COPIE;
      } else {
        // A loose file's upper-cased name begins with its loose job name.
        nuovo = lavoro + maiuscolo(f).substr(sparso.size());
        const std::string est = dividi_nome(nuovo).second;
        const bool ricevuti =
            est == ".RIL" || est == ".RAW" || nuovo == lavoro + "R.PRN";
        cartella = fs::path(lavoro) / (ricevuti ? ver : elab);
      }
      std::error_code ec;
      fs::create_directories(cartella, ec);
      if (ec)
        throw Errore(fmt::format("Impossibile creare la cartella {}: {}",
                                 cartella.string(), ec.message()));
      const fs::path a = cartella / nuovo;
      if (esiste(a)) {
        non_spostati.push_back(f);
        continue;
      }
      sposta(da, a);
    }
  }

  std::error_code ec;
  const fs::path copie(CARTELLA_COPIE);
  if (fs::is_directory(copie, ec) && fs::is_empty(copie, ec) && !ec)
    fs::remove(copie, ec);
  fs::remove(fs::path(DIARIO_SPOSTAMENTO), ec);
  if (ec)
    throw Errore(fmt::format("Impossibile rimuovere {}: {}",
                             DIARIO_SPOSTAMENTO, ec.message()));
  return {archivio, non_spostati};
}

}  // namespace zor
