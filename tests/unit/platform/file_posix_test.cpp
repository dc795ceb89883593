// Atomic file replacement: a save that fails at any step leaves the old
// file byte for byte and no temporary file behind.
#include "platform/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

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

// A file written a piece at a time is replaced only when it is confirmed,
// with every piece in order.
TEST(FileAtomico, APezzi) {
  CartellaLavori dir;
  test::scrivi("A.DXF", VECCHIO);
  {
    piattaforma::FileAtomico f("A.DXF", piattaforma::Durata::CACHE);
    f.scrivi("0\r\n");
    f.scrivi("");
    f.scrivi(std::string(70000, 'x'));
    // Until then the old file is what a reader sees.
    EXPECT_EQ(esadecimale(test::leggi("A.DXF")), esadecimale(VECCHIO));
    piattaforma::FileAtomico spostato = std::move(f);
    spostato.scrivi("EOF");
    spostato.conferma();
  }
  EXPECT_EQ(test::leggi("A.DXF"), "0\r\n" + std::string(70000, 'x') + "EOF");
  EXPECT_EQ(contenuto("."), Nomi{"A.DXF"});
}

// A file not confirmed (the builder failed, or the surveyor interrupted)
// leaves the old file and no temporary file; a new one leaves nothing.
TEST(FileAtomico, NonConfermatoNonLasciaNulla) {
  CartellaLavori dir;
  test::scrivi("A.PQR", VECCHIO);
  {
    piattaforma::FileAtomico f("A.PQR");
    f.scrivi(std::string(100000, 'N'));
    EXPECT_EQ(contenuto(".").size(), 2u);  // the temporary file is there
  }
  {
    piattaforma::FileAtomico f("B.PQR");
    f.scrivi("nuovo");
  }
  EXPECT_EQ(esadecimale(test::leggi("A.PQR")), esadecimale(VECCHIO));
  EXPECT_EQ(contenuto("."), Nomi{"A.PQR"});
}

// Every step broken in turn after some blocks went through: a write on the
// way, the flush, the close, the rename.  The old file stays, nothing else
// is left, and the handle, spent, refuses to go on.
TEST(FileAtomico, GuastoDopoIPrimiBlocchi) {
  CartellaLavori dir;
  test::scrivi("A.RIC", VECCHIO);
  for (const auto& c : test::casi_guasto()) {
    if (c.passo == test::Passo::CREA || c.passo == test::Passo::PERMESSI)
      continue;  // before any block: the matrix of scrivi_atomico
    SCOPED_TRACE(c.nome);
    std::string m;
    {
      piattaforma::FileAtomico f("A.RIC");
      f.scrivi(std::string(65536, 'N'));
      f.scrivi(std::string(65536, 'M'));
      Guasto g(c.passo, c.errore);
      m = test::errore_di([&] {
        f.scrivi(std::string(65536, 'O'));
        f.conferma();
      });
      EXPECT_TRUE(g.scattato());
      EXPECT_THROW(f.conferma(), Errore);
    }
    EXPECT_EQ(m, fmt::format("Impossibile scrivere A.RIC: {}",
                             std::strerror(c.errore)));
    EXPECT_EQ(esadecimale(test::leggi("A.RIC")), esadecimale(VECCHIO));
    EXPECT_EQ(contenuto("."), Nomi{"A.RIC"});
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
