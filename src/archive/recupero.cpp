// The rescue folder: data that cannot be stored where they belong.
#include "archive/recupero.h"

#include <array>
#include <chrono>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>

#include <fmt/format.h>

#include "archive/sparsi.h"
#include "base/errore.h"
#include "platform/file.h"
#include "platform/orologio.h"
#include "platform/sistema.h"
#include "platform/zip.h"

namespace zor {

namespace fs = std::filesystem;

namespace {

// How many names a rescue tries in one place before the next place: a
// hundred rescues of one job within one second are no rescues of ours.
constexpr int NOMI_PER_CARTELLA = 100;

// \a nome as the name of a folder or a file of a rescue: what no name may
// hold (a control character, where the system would cut it at NUL, or a
// separator) becomes "_", and so do an empty name and one of dots.
std::string nome_sicuro(std::string_view nome) {
  std::string n(nome);
  for (char& c : n)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F' || c == '/' ||
        c == '\\' || c == ':')
      c = '_';
  if (n.find_first_not_of('.') == std::string::npos)
    n.insert(0, "_");
  return n;
}

// Creates a folder under \a radice that did not exist before and returns
// it.  Throws Errore when \a radice cannot take one, or when every name
// tried is taken.
fs::path cartella_nuova(const fs::path& radice, const std::string& stelo) {
  std::error_code ec;
  fs::create_directories(radice, ec);
  if (ec)
    throw Errore(fmt::format("{}: {}", radice.string(), ec.message()));
  for (int k = 1; k <= NOMI_PER_CARTELLA; ++k) {
    const fs::path p =
        radice / (k == 1 ? stelo : fmt::format("{}_{}", stelo, k));
    // Creation fails on a name that exists, so two rescues in the same
    // second (or two programs) never share a folder.
    if (fs::create_directory(p, ec))
      return p;
    if (ec && ec != std::errc::file_exists)
      throw Errore(fmt::format("{}: {}", p.string(), ec.message()));
    ec.clear();
  }
  throw Errore(fmt::format("{}: {} nomi già presi", (radice / stelo).string(),
                           NOMI_PER_CARTELLA));
}

// What the leftover of a save was to become.
enum class Avanzo {
  ESTRANEO,    ///< not one of ours: never touched
  DATI,        ///< may be the only copy when its file is missing
  RIFACIBILE,  ///< made again from what is still there: removed
};

// The one list of the temporary files the program leaves in the jobs folder
// and in its jobs' folders when it is killed halfway, by the ending of the
// file each was to become.  Downloads, surveys, their companions, the
// typology table, the settings and the copies kept before a save are data
// (a .DAT is also an export, kept to be safe); reports, exports and the
// survey check's drawing are made again by their commands.  The start-up
// move's list and archive (below) are made again too: until the archive
// is complete nothing has moved, and the list names files still in place.
constexpr std::array<std::pair<std::string_view, Avanzo>, 13> TEMPORANEI = {{
    {".RIL", Avanzo::DATI},
    {".RAW", Avanzo::DATI},
    {".RIC", Avanzo::DATI},
    {".ZOR", Avanzo::DATI},
    {".LIN", Avanzo::DATI},
    {".DAT", Avanzo::DATI},
    {".CFG", Avanzo::DATI},
    {".BAK", Avanzo::DATI},
    {".PRN", Avanzo::RIFACIBILE},
    {".RCL", Avanzo::RIFACIBILE},
    {".PQR", Avanzo::RIFACIBILE},
    {".DXF", Avanzo::RIFACIBILE},
    {".SVG", Avanzo::RIFACIBILE},
}};

// What a temporary file named \a nome is, and the file it was to become:
// a save's temporary file (platform::file_del_temporaneo) of one of the
// files above or of the move's list, or the move's archive being written
// (platform::zip_del_temporaneo).
std::pair<Avanzo, std::string> avanzo_di(const std::string& nome) {
  if (const auto file = piattaforma::file_del_temporaneo(nome)) {
    if (*file == DIARIO_SPOSTAMENTO)
      return {Avanzo::RIFACIBILE, *file};
    const std::string e = fs::path(*file).extension().string();
    for (const auto& [finale, avanzo] : TEMPORANEI)
      if (e == finale)
        return {avanzo, *file};
  }
  if (const auto zip = piattaforma::zip_del_temporaneo(nome);
      zip && zip->starts_with(PREFISSO_ARCHIVIO))
    return {Avanzo::RIFACIBILE, *zip};
  return {Avanzo::ESTRANEO, ""};
}

void sistema_cartella(const fs::path& cartella,
                      std::vector<fs::path>& recuperati) {
  using Orologio = fs::file_time_type::clock;
  const auto limite = Orologio::now() - std::chrono::minutes(10);
  std::error_code ec;
  std::vector<std::tuple<fs::path, std::string, Avanzo>> avanzi;
  for (const auto& voce : fs::directory_iterator(cartella, ec)) {
    std::error_code ec2;
    if (!voce.is_regular_file(ec2))
      continue;
    const auto [tipo, file] = avanzo_di(voce.path().filename().string());
    if (tipo != Avanzo::ESTRANEO && voce.last_write_time(ec2) < limite && !ec2)
      avanzi.emplace_back(voce.path(), file, tipo);
  }
  for (const auto& [avanzo, file, tipo] : avanzi) {
    if (tipo == Avanzo::DATI && !fs::exists(cartella / file, ec)) {
      try {
        const auto dati = piattaforma::leggi_file(avanzo);
        recuperati.push_back(
            recupera(fs::path(file).stem().string(), {{file, dati}}) /
            nome_sicuro(file));
      } catch (const std::exception&) {
        continue;  // kept where it is: nothing is lost
      }
    }
    fs::remove(avanzo, ec);
  }
}

void sistema_tutto(std::vector<fs::path>& recuperati);

}  // namespace

std::vector<fs::path> sistema_temporanei() {
  std::vector<fs::path> recuperati;
  // A tidy-up only: a folder that cannot be walked is left as it is, and
  // the start goes on.
  try {
    sistema_tutto(recuperati);
  } catch (const std::exception&) {}
  return recuperati;
}

namespace {

void sistema_tutto(std::vector<fs::path>& recuperati) {
  const fs::path lavori = ".";
  sistema_cartella(lavori, recuperati);
  std::error_code ec;
  for (const auto& lavoro : fs::directory_iterator(lavori, ec)) {
    std::error_code ec2;
    if (!lavoro.is_directory(ec2) ||
        lavoro.path().filename() == fs::path(std::string(CARTELLA_RECUPERO)))
      continue;
    sistema_cartella(lavoro.path(), recuperati);
    for (const auto& ver : fs::directory_iterator(lavoro.path(), ec2)) {
      std::error_code ec3;
      if (!ver.is_directory(ec3))
        continue;
      sistema_cartella(ver.path(), recuperati);
      for (const auto& elab : fs::directory_iterator(ver.path(), ec3)) {
        std::error_code ec4;
        if (elab.is_directory(ec4))
          sistema_cartella(elab.path(), recuperati);
      }
    }
  }
}

}  // namespace

fs::path recupera(std::string_view nome,
                  const std::vector<FileRecuperato>& file) {
  const std::tm t = piattaforma::adesso();
  const std::string stelo = fmt::format(
      "{}_{:04d}{:02d}{:02d}_{:02d}{:02d}{:02d}", nome_sicuro(nome),
      t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  std::vector<fs::path> radici{fs::path(std::string(CARTELLA_RECUPERO))};
  if (const fs::path casa = piattaforma::cartella_utente(); !casa.empty())
    radici.push_back(casa / "ZOR_RECUPERO");
  std::error_code ec;
  if (const fs::path tmp = fs::temp_directory_path(ec); !ec)
    radici.push_back(tmp / "ZOR_RECUPERO");
  std::string motivi;
  for (const fs::path& radice : radici) {
    fs::path cartella;
    try {
      cartella = cartella_nuova(radice, stelo);
      for (const FileRecuperato& f : file)
        piattaforma::scrivi_atomico(cartella / nome_sicuro(f.nome), f.dati);
      return cartella;
    } catch (const std::exception& e) {
      // Half a rescue in one place is no rescue: the next place gets all.
      if (!cartella.empty())
        fs::remove_all(cartella, ec);
      motivi += (motivi.empty() ? "" : "; ") + std::string(e.what());
    }
  }
  throw Errore(
      fmt::format("nessuna cartella di recupero scrivibile ({})", motivi));
}

}  // namespace zor
