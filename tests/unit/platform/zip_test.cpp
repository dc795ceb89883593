// The zip writer, checked by reading its archives back with libzip.
#include "platform/zip.h"

#include <sys/stat.h>
#include <zip.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/errore.h"
#include "support/archivio_zip.h"
#include "support/data_file.h"
#include "support/supporto.h"

namespace zor::piattaforma {
namespace {

namespace fs = std::filesystem;
using test::CartellaLavori;
using test::imposta_data;
using test::leggi_zip;
using test::scrivi;

// Round-trips a 5000-byte file, a folder entry and a file inside that folder through scrivi_zip,
// then reads them back with libzip to check order, contents, compression method and the date
// stored for each entry.
TEST(Zip, FileECartelleConDataEContenuto) {
  CartellaLavori dir;
  // Both this 5000-byte run and the five-byte file below are expected to come back deflated.
  const std::string lungo(5000, 'A');
  scrivi("CASCINA.RIC", lungo);
  scrivi("COPIE_ZOR/VECCHIA/DENTRO.TXT", "uno\r\n");
  imposta_data("CASCINA.RIC", 2024, 3, 1, 14, 30, 12);
  // Midnight on 1 January 1980 is the earliest date expected to survive; the failure test below
  // shows a 1979 date refused.
  imposta_data("COPIE_ZOR/VECCHIA/DENTRO.TXT", 1980, 1, 1, 0, 0, 0);
#ifdef _WIN32
  // wine's C runtime reads a folder's time after 2038 wrong; Windows's own
  // does not.
  const int ultimo_anno =
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")
          ? 2037
          : 2107;
#else
  // 2107 is 1980 plus 127, the top of the seven-bit year in a zip entry's date field.
  const int ultimo_anno = 2107;
#endif
  // The even second 58 matters, since the zip time field keeps seconds only in two-second steps.
  imposta_data("COPIE_ZOR/VECCHIA", ultimo_anno, 12, 31, 23, 59, 58);

  // Each entry gives the name inside the archive first, then the path on disk; the folder entry's
  // name ends in a slash and it carries a third value, true.
  scrivi_zip("a.zip", {{"CASCINA.RIC", "CASCINA.RIC"},
                       {"COPIE_ZOR/VECCHIA/", "COPIE_ZOR/VECCHIA", true},
                       {"COPIE_ZOR/VECCHIA/DENTRO.TXT",
                        "COPIE_ZOR/VECCHIA/DENTRO.TXT"}});

  // Entries come back in the order they were passed, so the indices below match the list above.
  const auto voci = leggi_zip("a.zip");
  ASSERT_EQ(voci.size(), 3u);
  EXPECT_EQ(voci[0].nome, "CASCINA.RIC");
  EXPECT_EQ(voci[0].contenuto, lungo);
  EXPECT_EQ(voci[0].metodo, ZIP_CM_DEFLATE);
  EXPECT_EQ(voci[1].nome, "COPIE_ZOR/VECCHIA/");
  EXPECT_EQ(voci[2].nome, "COPIE_ZOR/VECCHIA/DENTRO.TXT");
  EXPECT_EQ(voci[2].contenuto, "uno\r\n");
  EXPECT_EQ(voci[2].metodo, ZIP_CM_DEFLATE);
  // std::tm counts years from 1900 and months from 0, so the loop adds those offsets back before
  // comparing.
  struct Caso {
    std::size_t i;
    int anno, mese, giorno, ora, min, sec;
  };
  for (const Caso c : {Caso{0, 2024, 3, 1, 14, 30, 12},
                       Caso{1, ultimo_anno, 12, 31, 23, 59, 58},
                       Caso{2, 1980, 1, 1, 0, 0, 0}}) {
    SCOPED_TRACE(voci[c.i].nome);
    const std::tm& t = voci[c.i].data;
    EXPECT_EQ(t.tm_year + 1900, c.anno);
    EXPECT_EQ(t.tm_mon + 1, c.mese);
    EXPECT_EQ(t.tm_mday, c.giorno);
    EXPECT_EQ(t.tm_hour, c.ora);
    EXPECT_EQ(t.tm_min, c.min);
    EXPECT_EQ(t.tm_sec, c.sec);
  }
}

// A file stamped at 13 seconds comes back at 12: the odd second is dropped, not rounded up.
TEST(Zip, SecondiDispariArrotondatiPerDifetto) {
  CartellaLavori dir;
  scrivi("A.RIL", "x");
  imposta_data("A.RIL", 2026, 2, 5, 14, 30, 13);
  scrivi_zip("a.zip", {{"A.RIL", "A.RIL"}});
  EXPECT_EQ(leggi_zip("a.zip").at(0).data.tm_sec, 12);
}

// An empty file still gives one entry, and its content reads back as empty.
TEST(Zip, FileVuoto) {
  CartellaLavori dir;
  scrivi("VUOTO.PRN", "");
  scrivi_zip("a.zip", {{"VUOTO.PRN", "VUOTO.PRN"}});
  const auto voci = leggi_zip("a.zip");
  ASSERT_EQ(voci.size(), 1u);
  EXPECT_EQ(voci[0].contenuto, "");
}

// Each failure leaves no archive behind.
TEST(Zip, FallimentiSenzaArchivio) {
  // prepara builds the bad input; voce is passed after a readable entry, so the archive must also
  // be removed after one entry has succeeded.
  struct Caso {
    const char* descrizione;
    void (*prepara)();
    VoceZip voce;
    const char* messaggio;
  };
  const Caso casi[] = {
      {"data prima del 1980",
       [] {
         scrivi("VECCHIO.RIC", "x");
         imposta_data("VECCHIO.RIC", 1979, 12, 31, 23, 0, 0);
       },
       {"VECCHIO.RIC", "VECCHIO.RIC"},
       "VECCHIO.RIC: la data del file (1979) non può essere registrata"},
      {"file mancante", [] {}, {"MANCA.RIC", "MANCA.RIC"},
       "MANCA.RIC non è un file leggibile"},
#ifndef _WIN32  // links and fifos are POSIX things
      {"collegamento rotto",
       [] { fs::create_symlink("non-esiste", "ROTTO.RIC"); },
       {"ROTTO.RIC", "ROTTO.RIC"},
       "ROTTO.RIC non è un file leggibile"},
      {"fifo", [] { mkfifo("FIFO.RIC", 0644); }, {"FIFO.RIC", "FIFO.RIC"},
       "FIFO.RIC non è un file leggibile"},
#endif
      {"cartella come file", [] { fs::create_directory("DIR"); },
       {"DIR", "DIR"}, "DIR non è un file leggibile"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    // Created inside the loop, so each case runs under its own CartellaLavori.
    CartellaLavori dir;
    scrivi("BUONO.RIL", "ok");
    c.prepara();
    try {
      scrivi_zip("a.zip", {{"BUONO.RIL", "BUONO.RIL"}, c.voce});
      ADD_FAILURE() << "no failure";
    } catch (const Errore& e) {
      // The error text need only contain the expected message, not equal it.
      EXPECT_NE(std::string(e.what()).find(c.messaggio), std::string::npos)
          << e.what();
    }
    // Neither the archive nor libzip's temporary file is left.
    for (const auto& v : fs::directory_iterator("."))
      EXPECT_FALSE(v.path().filename().string().starts_with("a.zip"))
          << v.path();
  }
}

// An existing a.zip makes scrivi_zip throw, and its old bytes stay as they were.
TEST(Zip, NonSovrascriveUnArchivioEsistente) {
  CartellaLavori dir;
  scrivi("A.RIL", "nuovo");
  scrivi("a.zip", "vecchio");
  EXPECT_THROW(scrivi_zip("a.zip", {{"A.RIL", "A.RIL"}}), Errore);
  EXPECT_EQ(test::leggi("a.zip"), "vecchio");
}

}  // namespace
}  // namespace zor::piattaforma
