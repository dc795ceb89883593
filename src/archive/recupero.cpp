// The rescue folder: data that cannot be stored where they belong.
#include "archive/recupero.h"

#include <array>
#include <chrono>
#include <system_error>

#include <fmt/format.h>

#include "base/errore.h"
#include "platform/file.h"
#include "platform/orologio.h"
#include "platform/sistema.h"

namespace zor {

namespace fs = std::filesystem;

namespace {

// Creates a folder under \a radice that did not exist before and returns
// it.  Throws Errore when \a radice cannot take one.
fs::path cartella_nuova(const fs::path& radice, const std::string& stelo) {
  std::error_code ec;
  fs::create_directories(radice, ec);
  if (ec)
    throw Errore(fmt::format("{}: {}", radice.string(), ec.message()));
  for (int k = 1;; ++k) {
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
}

// The endings of the files the program writes; a leftover of any other
// file is not ours to touch.
bool nostro(const fs::path& file) {
  static constexpr std::array<std::string_view, 12> FINALI = {
      ".RIL", ".RAW", ".RIC", ".ZOR", ".LIN", ".PRN",
      ".RCL", ".PQR", ".DXF", ".DAT", ".CFG", ".BAK"};
  const std::string e = file.extension().string();
  for (const std::string_view f : FINALI)
    if (e == f)
      return true;
  return false;
}

void sistema_cartella(const fs::path& cartella,
                      std::vector<fs::path>& recuperati) {
  using Orologio = fs::file_time_type::clock;
  const auto limite = Orologio::now() - std::chrono::minutes(10);
  std::error_code ec;
  std::vector<std::pair<fs::path, std::string>> avanzi;
  for (const auto& voce : fs::directory_iterator(cartella, ec)) {
    std::error_code ec2;
    if (!voce.is_regular_file(ec2))
      continue;
    const auto file =
        piattaforma::file_del_temporaneo(voce.path().filename().string());
    if (file && nostro(*file) && voce.last_write_time(ec2) < limite && !ec2)
      avanzi.emplace_back(voce.path(), *file);
  }
  for (const auto& [avanzo, file] : avanzi) {
    if (!fs::exists(cartella / file, ec)) {
      try {
        const auto dati = piattaforma::leggi_file(avanzo);
        recuperati.push_back(
            recupera(fs::path(file).stem().string(), {{file, dati}}) / file);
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
  } catch (const std::exception&) {
  }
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
      "{}_{:04d}{:02d}{:02d}_{:02d}{:02d}{:02d}", nome, t.tm_year + 1900,
      t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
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
        piattaforma::scrivi_atomico(cartella / f.nome, f.dati);
      return cartella;
    } catch (const std::exception& e) {
      // Half a rescue in one place is no rescue: the next place gets all.
      if (!cartella.empty())
        fs::remove_all(cartella, ec);
      motivi += (motivi.empty() ? "" : "; ") + std::string(e.what());
    }
  }
  throw Errore(fmt::format("nessuna cartella di recupero scrivibile ({})",
                           motivi));
}

}  // namespace zor
