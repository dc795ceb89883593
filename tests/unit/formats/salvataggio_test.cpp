// Saving a survey or the typology table when the disk fails at any step:
// the previous file stays byte for byte and no temporary file is left.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/errore.h"
#include "archive/archivio.h"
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

// Runs f and reports true only when it throws Errore; any other exception escapes, and a normal
// return gives false. This turns a save into a yes/no result, usable both in EXPECT_TRUE and as
// the exit value of the lambda handed to come_utente_comune.
bool fallisce(const std::function<void()>& f) {
  try {
    f();
  } catch (const Errore&) {
    return true;
  }
  return false;
}

// The survey holds one station record plus `punti` observation records, so rilievo(1) has 2
// records and rilievo(40) has 41, the count checked after the fault loop.
Rilievo rilievo(int punti) {
  Rilievo r("CASCINA", "261015", "Ver0001", "ElabVer0001");
  r.rec.emplace_back('S', "ST1", 0.0, 0.0, 0.0, 1.5);
  for (int i = 0; i < punti; ++i)
    r.rec.emplace_back('.', "P" + std::to_string(i), 100.0, 100.0, 12.5, 1.0,
                       5, "Spigolo");
  return r;
}

// Fills codes 3 and 99 only. Passing a different `muro` changes just the description of code 3, so
// the old file and the attempted new one differ.
Tipologie tipologie(const std::string& muro) {
  Tipologie t;
  t.tab[3] = Tipologia{muro, 1, 1, 1};
  t.tab[99] = Tipologia{"Termine di proprietà", -1, 2, 3};
  return t;
}

// For every fault case the save must throw, the fault must have fired, the saved file must keep
// its bytes and the folder must hold nothing but the survey file. The final save, made with no
// Guasto in scope, then has to succeed.
TEST(SalvaRilievo, GuastoAOgniPasso) {
  test::CartellaLavori dir;
  salva_rilievo(rilievo(1));
  // The folders follow the survey's name, version and elaboration as given to the Rilievo
  // constructor, and the file takes the survey's name.
  const fs::path file = "CASCINA/Ver0001/ElabVer0001/CASCINA.RIC";
  const auto prima = test::leggi_byte(file);
  for (const auto& c : test::casi_guasto()) {
    SCOPED_TRACE(c.nome);
    test::Guasto g(c.passo, c.errore);
    EXPECT_TRUE(fallisce([] { salva_rilievo(rilievo(40)); }));
    EXPECT_TRUE(g.scattato());
    EXPECT_EQ(esadecimale(test::leggi_byte(file)), esadecimale(prima));
    // A folder that lists only the survey file shows that no temporary file was left behind.
    EXPECT_EQ(contenuto(file.parent_path()), Nomi{"CASCINA.RIC"});
  }
  salva_rilievo(rilievo(40));
  EXPECT_EQ(carica_rilievo("CASCINA", "Ver0001", "ElabVer0001").rec.size(),
            41u);
}

TEST(SalvaRilievo, CartellaNonScrivibile) {
  test::CartellaLavori dir;
  salva_rilievo(rilievo(1));
  const fs::path file = "CASCINA/Ver0001/ElabVer0001/CASCINA.RIC";
  const auto prima = test::leggi_byte(file);
  // The parent folders are opened up so the path can be walked, then only the survey's own folder
  // is made read-only, so the failure can only come from writing there.
  for (const fs::path p : {".", "CASCINA", "CASCINA/Ver0001"})
    fs::permissions(p, fs::perms(0755));
  fs::permissions(file.parent_path(), fs::perms(0555));
  // The inner lambda maps a thrown Errore to 0 and a completed save to 1, and come_utente_comune
  // is expected to hand that value back.
  EXPECT_EQ(test::come_utente_comune(
                [] { return fallisce([] { salva_rilievo(rilievo(40)); }) ? 0 : 1; }),
            0);
  EXPECT_EQ(esadecimale(test::leggi_byte(file)), esadecimale(prima));
  EXPECT_EQ(contenuto(file.parent_path()), Nomi{"CASCINA.RIC"});
}

TEST(SalvaTipologie, GuastoAOgniPasso) {
  test::CartellaLavori dir;
  tipologie("Muro").salva();
  const auto prima = test::leggi_byte("TIPO.DAT");
  for (const auto& c : test::casi_guasto()) {
    SCOPED_TRACE(c.nome);
    test::Guasto g(c.passo, c.errore);
    EXPECT_TRUE(fallisce([] { tipologie("Muro di cinta").salva(); }));
    EXPECT_TRUE(g.scattato());
    EXPECT_EQ(esadecimale(test::leggi_byte("TIPO.DAT")), esadecimale(prima));
    EXPECT_EQ(contenuto("."), Nomi{"TIPO.DAT"});
  }
  tipologie("Muro di cinta").salva();
  EXPECT_EQ(Tipologie::carica().descr(3), "Muro di cinta");
}

TEST(SalvaTipologie, CartellaNonScrivibile) {
  test::CartellaLavori dir;
  tipologie("Muro").salva();
  const auto prima = test::leggi_byte("TIPO.DAT");
  // TIPO.DAT lives in the working folder, so making "." read-only blocks both replacing the file
  // and creating a temporary beside it.
  fs::permissions(".", fs::perms(0555));
  EXPECT_EQ(test::come_utente_comune([] {
              return fallisce([] { tipologie("Siepe").salva(); }) ? 0 : 1;
            }),
            0);
  EXPECT_EQ(esadecimale(test::leggi_byte("TIPO.DAT")), esadecimale(prima));
  EXPECT_EQ(contenuto("."), Nomi{"TIPO.DAT"});
}

}  // namespace
}  // namespace zor
