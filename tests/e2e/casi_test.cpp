// The end-to-end cases: each folder of casi/ holds the jobs folder before
// (prima/), the answers (comandi.txt), the expected screen (schermo.txt) and
// the expected files (dopo/).  The program must end with status 0, print
// exactly the expected screen and leave every expected file byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/versione.h"
#include "platform/seriale.h"
#include "platform/sistema.h"
#include "support/programma.h"
#include "support/supporto.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> nomi_casi() {
  std::vector<std::string> nomi;
  for (const auto& e : fs::directory_iterator(ZOR_CASI))
    if (e.is_directory())
      nomi.push_back(e.path().filename().string());
  std::sort(nomi.begin(), nomi.end());
  return nomi;
}

void sostituisci(std::string& s, std::string_view da, std::string_view a) {
  for (auto p = s.find(da); p != std::string::npos; p = s.find(da, p + a.size()))
    s.replace(p, da.size(), a);
}

// The paths a screen shows, with the system's own separator: a word that
// begins with the jobs folder or holds two "/" and a letter ("S/N", dates
// and a typed device name such as /dev/ttyS1 stay).
void separatori(std::string& s) {
  constexpr char SEP = static_cast<char>(fs::path::preferred_separator);
  if (SEP == '/')
    return;
  const auto fine_parola = [](char c) {
    return std::isspace(static_cast<unsigned char>(c)) ||
           std::string_view("\"'()[]:,?").find(c) != std::string_view::npos;
  };
  for (std::size_t i = 0; i < s.size();) {
    std::size_t j = i;
    while (j < s.size() && !fine_parola(s[j]))
      ++j;
    const std::string_view parola(s.data() + i, j - i);
    const bool lettera = std::any_of(parola.begin(), parola.end(), [](char c) {
      return std::isalpha(static_cast<unsigned char>(c));
    });
    if (lettera && !parola.starts_with('/') &&
        (parola.starts_with("{CARTELLA}") ||
         std::count(parola.begin(), parola.end(), '/') >= 2))
      std::replace(s.begin() + static_cast<std::ptrdiff_t>(i),
                   s.begin() + static_cast<std::ptrdiff_t>(j), '/', SEP);
    i = j == i ? i + 1 : j;
  }
}

// The cases are written in Linux terms; elsewhere the default port, the
// settings file's line end and the separator of the paths shown (on the
// screen, and in the conversion's summary kept as JOB.TXT) are the
// system's own (no change on Linux).
std::string nel_sistema(std::string s, const fs::path& file) {
  sostituisci(s, "/dev/ttyUSB0", piattaforma::PORTA_DEFAULT);
  if (file.empty() || file.extension() == ".TXT")
    separatori(s);
  if (file.filename() == "ZOR.CFG" && piattaforma::A_CAPO != "\n") {
    std::string r;
    for (const char c : s)
      r += c == '\n' ? std::string(piattaforma::A_CAPO) : std::string(1, c);
    s = r;
  }
  return s;
}

// Fills in the program's version and what depends on the run and the
// machine: the jobs folder, the separator "{/}", today's date (DD/MM/YYYY,
// YYMMDD or DDMMYYYY), the serial ports present, the system's default port
// and line end.
std::string riempi(std::string s, const fs::path& cartella,
                   const fs::path& file = {}) {
  s = nel_sistema(std::move(s), file);
  const std::tm oggi = fmt::localtime(std::time(nullptr));
  const auto porte = piattaforma::porte_seriali();
  sostituisci(s, "{PORTE}",
              porte.empty() ? std::string("nessuna")
                            : fmt::format("{}", fmt::join(porte, ", ")));
  sostituisci(s, "{VERSIONE}", VERSIONE);
  sostituisci(s, "{CARTELLA}", cartella.string());
  // A path of one separator, which separatori cannot tell from "S/N".
  sostituisci(s, "{/}",
              std::string(1, static_cast<char>(fs::path::preferred_separator)));
  sostituisci(s, "{OGGI}", fmt::format("{:%d/%m/%Y}", oggi));
  sostituisci(s, "{AAMMGG}", fmt::format("{:%y%m%d}", oggi));
  sostituisci(s, "{GGMMAAAA}", fmt::format("{:%d%m%Y}", oggi));
  return s;
}

class Caso : public ::testing::TestWithParam<std::string> {};

TEST_P(Caso, SchermoEFile) {
  const fs::path caso = fs::path(ZOR_CASI) / GetParam();
  std::string modello = (fs::temp_directory_path() / "zor-e2e-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(modello.data()));
  const fs::path lavori = fs::canonical(modello);
  if (fs::exists(caso / "prima"))
    fs::copy(caso / "prima", lavori, fs::copy_options::recursive);
  if (fs::exists(lavori / "ZOR.CFG")) {
    const std::string cfg = leggi(lavori / "ZOR.CFG");
    if (nel_sistema(cfg, "ZOR.CFG") != cfg)
      scrivi(lavori / "ZOR.CFG", nel_sistema(cfg, "ZOR.CFG"));
  }

  const std::string comandi =
      fs::exists(caso / "comandi.txt") ? leggi(caso / "comandi.txt") : "";
  const Esito esito = esegui(ZOR_EXE, {lavori.string()}, comandi);

  EXPECT_EQ(esito.stato, 0) << esito.errori;
  EXPECT_EQ(esito.uscita, riempi(leggi(caso / "schermo.txt"), lavori));
  if (fs::exists(caso / "dopo")) {
    for (const auto& e : fs::recursive_directory_iterator(caso / "dopo")) {
      if (!e.is_regular_file())
        continue;
      const fs::path rel = fs::relative(e.path(), caso / "dopo");
      SCOPED_TRACE(rel.string());
      ASSERT_TRUE(fs::exists(lavori / rel)) << "missing " << rel;
      EXPECT_EQ(esadecimale(leggi(lavori / rel)),
                esadecimale(riempi(leggi(e.path()), lavori, rel)));
    }
  }
  fs::remove_all(lavori);
}

INSTANTIATE_TEST_SUITE_P(Casi, Caso, ::testing::ValuesIn(nomi_casi()),
                         [](const auto& info) {
                           std::string n = info.param;
                           std::erase_if(n, [](char c) {
                             return !std::isalnum(static_cast<unsigned char>(c));
                           });
                           return n;
                         });

}  // namespace
}  // namespace zor::test
