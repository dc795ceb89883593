// Every file the program saves in place (the settings, a survey, the
// typology table), when the disk fails at any step of the save or the
// folder cannot be written: the previous file stays byte for byte, no
// temporary file is left, and the next save goes through.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "archive/archivio.h"
#include "archive/config.h"
#include "archive/tipologie.h"
#include "base/errore.h"
#include "formats/rilievo.h"
#include "formats/tipologie.h"
#include "support/guasti.h"
#include "support/supporto.h"

namespace zor {
namespace {

namespace fs = std::filesystem;
using test::contenuto;
using test::esadecimale;
using Nomi = std::vector<std::string>;

bool fallisce(const std::function<void()>& f) {
  try {
    f();
  } catch (const Errore&) {
    return true;
  }
  return false;
}

Rilievo rilievo(int punti) {
  Rilievo r("CASCINA", "261015", "Ver0001", "ElabVer0001");
  r.rec.emplace_back('S', "ST1", 0.0, 0.0, 0.0, 1.5);
  for (int i = 0; i < punti; ++i)
    r.rec.emplace_back('.', "P" + std::to_string(i), 100.0, 100.0, 12.5, 1.0,
                       5, "Spigolo");
  return r;
}

Tipologie tipologie(const std::string& muro) {
  Tipologie t;
  t.tab[3] = Tipologia{muro, 1, 1, 1};
  t.tab[99] = Tipologia{"Termine di proprietà", -1, 2, 3};
  return t;
}

// A file that is saved: how its first version comes to be, the save that
// must fail or succeed whole, and what a good save leaves readable.
struct FileSalvato {
  const char* nome;
  fs::path file;
  std::function<void()> prima;
  std::function<void()> salva;
  std::function<void()> verifica;
};

std::vector<FileSalvato> file_salvati() {
  return {
      {"settings", "ZOR.CFG",
       // A hand-written file with comments and CR LF, which a save would
       // rewrite.
       [] {
         test::scrivi("ZOR.CFG",
                      "# scritto a mano\r\nporta=/dev/ttyS1\r\nbaud=9600\r\n");
       },
       [] {
         Cfg cfg = carica_cfg();
         cfg["porta"] = "/dev/ttyUSB3";
         salva_cfg(cfg);
       },
       [] { EXPECT_EQ(carica_cfg().at("porta"), "/dev/ttyUSB3"); }},
      {"survey", "CASCINA/Ver0001/ElabVer0001/CASCINA.RIC",
       [] { salva_rilievo(rilievo(1)); },
       [] { salva_rilievo(rilievo(40)); },
       [] {
         EXPECT_EQ(
             carica_rilievo("CASCINA", "Ver0001", "ElabVer0001").rec.size(),
             41u);
       }},
      {"typology table", "TIPO.DAT", [] { salva_tipologie(tipologie("Muro")); },
       [] { salva_tipologie(tipologie("Muro di cinta")); },
       [] { EXPECT_EQ(carica_tipologie().descr(3), "Muro di cinta"); }},
  };
}

fs::path cartella(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

TEST(Salvataggi, GuastoAOgniPasso) {
  for (const FileSalvato& f : file_salvati()) {
    SCOPED_TRACE(f.nome);
    test::CartellaLavori dir;
    f.prima();
    const std::string prima = test::leggi(f.file);
    const Nomi nomi = {f.file.filename().string()};
    ASSERT_EQ(contenuto(cartella(f.file)), nomi);
    for (const auto& c : test::casi_guasto()) {
      SCOPED_TRACE(c.nome);
      test::Guasto g(c.passo, c.errore);
      EXPECT_TRUE(fallisce(f.salva));
      EXPECT_TRUE(g.scattato());
      EXPECT_EQ(esadecimale(test::leggi(f.file)), esadecimale(prima));
      EXPECT_EQ(contenuto(cartella(f.file)), nomi);
    }
    f.salva();
    f.verifica();
  }
}

// The real thing, without injection: the file's folder is one the user may
// not write in.
TEST(Salvataggi, CartellaNonScrivibile) {
  for (const FileSalvato& f : file_salvati()) {
    SCOPED_TRACE(f.nome);
    test::CartellaLavori dir;
    f.prima();
    const std::string prima = test::leggi(f.file);
    const Nomi nomi = {f.file.filename().string()};
    ASSERT_EQ(contenuto(cartella(f.file)), nomi);
    // The other user must get through the folders above.
    for (fs::path p = f.file.parent_path(); !p.empty(); p = p.parent_path())
      fs::permissions(p, fs::perms(0755));
    fs::permissions(".", fs::perms(0755));
    fs::permissions(cartella(f.file), fs::perms(0555));
    EXPECT_EQ(test::come_utente_comune(
                  [&] { return fallisce(f.salva) ? 0 : 1; }),
              0);
    EXPECT_EQ(esadecimale(test::leggi(f.file)), esadecimale(prima));
    EXPECT_EQ(contenuto(cartella(f.file)), nomi);
  }
}

}  // namespace
}  // namespace zor
