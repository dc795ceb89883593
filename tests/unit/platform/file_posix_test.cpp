// Atomic file replacement: a save that fails at any step leaves the old
// file byte for byte and no temporary file behind.
#include "platform/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/errore.h"
#include "support/guasti.h"
#include "support/supporto.h"

namespace zor {
namespace {

namespace fs = std::filesystem;
using test::CartellaLavori;
using test::contenuto;
using test::esadecimale;
using test::Guasto;

using Nomi = std::vector<std::string>;

// Bytes that a text-mode writer would alter: CR LF, a lone LF, 0x1A, 0x00.
const std::string VECCHIO = std::string("EDP \x1A\r\nvecchio\n\0fine", 20);

TEST(ScriviAtomico, SostituisceIlFile) {
  CartellaLavori dir;
  test::scrivi("A.DAT", VECCHIO);
  piattaforma::scrivi_atomico("A.DAT", std::string("nuovo\r\n\x1A"));
  EXPECT_EQ(test::leggi("A.DAT"), "nuovo\r\n\x1A");
  EXPECT_EQ(contenuto("."), Nomi{"A.DAT"});
}

TEST(ScriviAtomico, MantieneIPermessi) {
  CartellaLavori dir;
  test::scrivi("A.DAT", VECCHIO);
  fs::permissions("A.DAT", fs::perms(0640));
  piattaforma::scrivi_atomico("A.DAT", std::string("nuovo"));
  EXPECT_EQ(fs::status("A.DAT").permissions(), fs::perms(0640));
}

// A symbolic link (a TIPO.DAT shared by two jobs folders) stays a link: the
// file it leads to gets the new bytes, with its temporary file beside it.
TEST(ScriviAtomico, AttraversoUnCollegamento) {
  CartellaLavori dir;
  fs::create_directories("comune");
  fs::create_directories("lavori");
  test::scrivi("comune/TIPO.DAT", VECCHIO);
  fs::create_symlink("../comune/TIPO.DAT", "lavori/TIPO.DAT");
  piattaforma::scrivi_atomico("lavori/TIPO.DAT", std::string("nuovo"));
  EXPECT_TRUE(fs::is_symlink("lavori/TIPO.DAT"));
  EXPECT_EQ(test::leggi("comune/TIPO.DAT"), "nuovo");
  EXPECT_EQ(contenuto("lavori"), Nomi{"TIPO.DAT"});
  EXPECT_EQ(contenuto("comune"), Nomi{"TIPO.DAT"});
  // A link to a file not yet there makes that file.
  fs::create_symlink("../comune/NUOVO.DAT", "lavori/NUOVO.DAT");
  piattaforma::scrivi_atomico("lavori/NUOVO.DAT", std::string("x"));
  EXPECT_TRUE(fs::is_symlink("lavori/NUOVO.DAT"));
  EXPECT_EQ(test::leggi("comune/NUOVO.DAT"), "x");
}

// A file made read-only is refused with a message that says so, and stays
// as it was, even for a user (root) whom permissions do not stop.
TEST(ScriviAtomico, FileDiSolaLettura) {
  CartellaLavori dir;
  test::scrivi("A.RIC", VECCHIO);
  fs::permissions("A.RIC", fs::perms(0444));
  try {
    piattaforma::scrivi_atomico("A.RIC", std::string("nuovo"));
    ADD_FAILURE() << "no failure";
  } catch (const Errore& e) {
    EXPECT_EQ(std::string(e.what()),
              "Impossibile scrivere A.RIC: il file è di sola lettura");
  }
  EXPECT_EQ(esadecimale(test::leggi("A.RIC")), esadecimale(VECCHIO));
  EXPECT_EQ(contenuto("."), Nomi{"A.RIC"});
  fs::permissions("A.RIC", fs::perms(0644));
}

// Every step of the replacement, broken in turn.
TEST(ScriviAtomico, GuastoAOgniPassoLasciaIlFileIntatto) {
  CartellaLavori dir;
  fs::create_directory("LAVORO");
  test::scrivi("LAVORO/A.DAT", VECCHIO);
  for (const auto& c : test::casi_guasto()) {
    SCOPED_TRACE(c.nome);
    std::string m;
    {
      Guasto g(c.passo, c.errore);
      m = test::errore_di([] {
        piattaforma::scrivi_atomico("LAVORO/A.DAT",
                                    std::string(5000, 'N'));
      });
      EXPECT_TRUE(g.scattato());
    }
    EXPECT_EQ(m, fmt::format("Impossibile scrivere LAVORO/A.DAT: {}",
                             std::strerror(c.errore)));
    EXPECT_EQ(esadecimale(test::leggi("LAVORO/A.DAT")), esadecimale(VECCHIO));
    EXPECT_EQ(contenuto("LAVORO"), Nomi{"A.DAT"});
  }
  // Nothing stays armed: the next save goes through.
  piattaforma::scrivi_atomico("LAVORO/A.DAT", std::string("nuovo"));
  EXPECT_EQ(test::leggi("LAVORO/A.DAT"), "nuovo");
}

// Reports and exports are replaced just as atomically, but without the wait
// for the disk: a failure at any other step still leaves the old file.
TEST(ScriviAtomico, InCacheSenzaAttendereIlDisco) {
  CartellaLavori dir;
  test::scrivi("A.PRN", VECCHIO);
  {
    Guasto g(test::Passo::SINCRONIZZA, EIO);
    piattaforma::scrivi_atomico("A.PRN", std::string("nuovo"),
                                piattaforma::Durata::CACHE);
    EXPECT_FALSE(g.scattato());  // no flush was asked for
  }
  EXPECT_EQ(test::leggi("A.PRN"), "nuovo");
  for (const auto& c : test::casi_guasto()) {
    if (c.passo == test::Passo::SINCRONIZZA)
      continue;
    SCOPED_TRACE(c.nome);
    Guasto g(c.passo, c.errore);
    EXPECT_THROW(piattaforma::scrivi_atomico("A.PRN", std::string("altro"),
                                             piattaforma::Durata::CACHE),
                 Errore);
    EXPECT_EQ(test::leggi("A.PRN"), "nuovo");
    EXPECT_EQ(contenuto("."), Nomi{"A.PRN"});
  }
}

// A new file that cannot be written leaves nothing at all.
TEST(ScriviAtomico, GuastoSuFileNuovoNonLasciaNulla) {
  CartellaLavori dir;
  for (const auto& c : test::casi_guasto()) {
    SCOPED_TRACE(c.nome);
    Guasto g(c.passo, c.errore);
    EXPECT_THROW(piattaforma::scrivi_atomico("A.DAT", std::string("nuovo")),
                 Errore);
    EXPECT_EQ(contenuto("."), Nomi{});
  }
}

// The real thing, without injection: a folder the user may not write in.
TEST(ScriviAtomico, CartellaNonScrivibile) {
  CartellaLavori dir;
  fs::permissions(".", fs::perms(0755));
  fs::create_directory("CHIUSA");
  test::scrivi("CHIUSA/A.DAT", VECCHIO);
  fs::permissions("CHIUSA", fs::perms(0555));
  const int stato = test::come_utente_comune([] {
    const std::string m = test::errore_di([] {
      piattaforma::scrivi_atomico("CHIUSA/A.DAT", std::string("nuovo"));
    });
    return m == "Impossibile scrivere CHIUSA/A.DAT: Permission denied" ? 0 : 1;
  });
  EXPECT_EQ(stato, 0);
  EXPECT_EQ(esadecimale(test::leggi("CHIUSA/A.DAT")), esadecimale(VECCHIO));
  EXPECT_EQ(contenuto("CHIUSA"), Nomi{"A.DAT"});
}

// The real thing again: in a shared folder with the sticky bit (like /tmp)
// a user may create files but not replace another user's file, so the
// temporary file is written and only the rename is refused.  This needs a
// second user, which only a test started as root has.
TEST(ScriviAtomico, RinominaRifiutataDavvero) {
  if (geteuid() != 0)
    GTEST_SKIP() << "needs root to act as a second user";
  CartellaLavori dir;
  fs::permissions(".", fs::perms(0755));
  fs::create_directory("COMUNE");
  test::scrivi("COMUNE/A.DAT", VECCHIO);
  ASSERT_EQ(chmod("COMUNE", 01777), 0);
  const int stato = test::come_utente_comune([] {
    const std::string m = test::errore_di([] {
      piattaforma::scrivi_atomico("COMUNE/A.DAT", std::string("nuovo"));
    });
    return m == "Impossibile scrivere COMUNE/A.DAT: Operation not permitted"
               ? 0
               : 1;
  });
  EXPECT_EQ(stato, 0);
  EXPECT_EQ(esadecimale(test::leggi("COMUNE/A.DAT")), esadecimale(VECCHIO));
  EXPECT_EQ(contenuto("COMUNE"), Nomi{"A.DAT"});
}

}  // namespace
}  // namespace zor
