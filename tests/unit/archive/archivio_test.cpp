// Job folders, and a survey's paths, load and save, on real temporary
// folders.
#include "archive/archivio.h"

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <cmath>
#include <csignal>
#include <ctime>
#include <functional>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/errore.h"
#include "support/rilievo_esempio.h"
#include "support/supporto.h"

namespace zor {

namespace fs = std::filesystem;
namespace {

using test::CartellaLavori;
using test::da_esadecimale;
using test::esadecimale;
using test::esempio;
using test::intestazione;
using test::PUNTO;
using test::scrivi;
using test::STAZIONE;

// file_elab glues its last argument straight onto the job name, so "C.PRN" becomes CASCINAC.PRN,
// while base_elab stops at the bare job name with no extension.
TEST(Archivio, Percorsi) {
  EXPECT_EQ(file_scarico("CASCINA", "Ver0002", ".RIL"),
            fs::path("CASCINA/Ver0002/CASCINA.RIL"));
  EXPECT_EQ(file_elab("CASCINA", "Ver0002", "ElabVer0001", "C.PRN"),
            fs::path("CASCINA/Ver0002/ElabVer0001/CASCINAC.PRN"));
  EXPECT_EQ(base_elab("A", "Ver0001", "ElabVer0003"),
            fs::path("A/Ver0001/ElabVer0003/A"));
}

// The cases show a match needs the prefix in exact case at the start, then exactly four digits and
// nothing after: "Ver0000" gives 0, while "Ver001", "Ver00001", "Ver10000" and "ElabVer0001" with
// prefix "Ver" give nullopt.
TEST(Archivio, NumeroCartella) {
  const struct {
    const char* nome;
    const char* prefisso;
    std::optional<int> atteso;
  } casi[] = {
      {"Ver0001", "Ver", 1},         {"Ver0000", "Ver", 0},
      {"ElabVer0012", "ElabVer", 12}, {"ver0001", "Ver", std::nullopt},
      {"Ver001", "Ver", std::nullopt}, {"Ver00001", "Ver", std::nullopt},
      {"Ver0001a", "Ver", std::nullopt}, {"VerABCD", "Ver", std::nullopt},
      {"Ver10000", "Ver", std::nullopt}, {"ElabVer0001", "Ver", std::nullopt},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(numero_cartella(c.nome, c.prefisso), c.atteso);
  }
}

// The next number follows the highest valid folder, so Ver0002 stays a gap and Ver0004 comes back;
// the lowercase, five-digit and plain-file entries count neither here nor in scarichi.
TEST(Archivio, ProssimaCartellaNonRiempieIBuchi) {
  CartellaLavori dir;
  EXPECT_EQ(prossima_cartella("JOB", "Ver"), "Ver0001");
  fs::create_directories("JOB/Ver0001");
  fs::create_directories("JOB/Ver0003");
  fs::create_directories("JOB/ver0009");
  fs::create_directories("JOB/Ver00007");
  scrivi("JOB/Ver0005", "a file, not a folder");
  EXPECT_EQ(prossima_cartella("JOB", "Ver"), "Ver0004");
  EXPECT_EQ(scarichi("JOB"), (std::vector<std::string>{"Ver0001", "Ver0003"}));
}

// The missing job folder NUOVO is made along the way, and each call takes the next number, so a
// second call gives Ver0002.
TEST(Archivio, NuovaCartellaCreaAncheIlLavoro) {
  CartellaLavori dir;
  EXPECT_EQ(nuova_cartella("NUOVO", "Ver"), "Ver0001");
  EXPECT_TRUE(fs::is_directory("NUOVO/Ver0001"));
  EXPECT_EQ(nuova_cartella("NUOVO", "Ver"), "Ver0002");
}

// A fifth digit would make a folder that no lookup lists: after 9999 the
// job (or the download) is full, and nothing is created.
TEST(Archivio, DopoLa9999IlLavoroEPieno) {
  CartellaLavori dir;
  // With ElabVer9998 present the next name is ElabVer9999, the last four-digit one, and that
  // folder now exists for the loop below.
  fs::create_directories("J/Ver0001/ElabVer9998");
  EXPECT_EQ(nuova_cartella("J/Ver0001", "ElabVer"), "ElabVer9999");
  // Both levels get the same check: for "Ver" the folder J/Ver9999 is made first so J is full; for
  // "ElabVer" the full state comes from the call above.
  for (const char* prefisso : {"ElabVer", "Ver"}) {
    SCOPED_TRACE(prefisso);
    if (std::string_view(prefisso) == "Ver")
      fs::create_directories("J/Ver9999");
    const std::string cartella =
        prefisso == std::string_view("Ver") ? "J" : "J/Ver0001";
    try {
      nuova_cartella(cartella, prefisso);
      ADD_FAILURE() << "no failure";
    } catch (const Errore& e) {
      // The message shows the last folder as fs::path joins it, so the separator is the platform's
      // own.
      EXPECT_EQ(std::string(e.what()),
                fmt::format("LAVORO PIENO: {} è l'ultima cartella possibile, "
                            "usa un altro nome",
                            (fs::path(cartella) /
                             (std::string(prefisso) + "9999"))
                                .string()));
    }
    // prossima_cartella refuses a full folder too, not only nuova_cartella.
    EXPECT_THROW(prossima_cartella(cartella, prefisso), Errore);
  }
  // The failed calls created nothing: each level still holds exactly the folders made by hand.
  EXPECT_EQ(sottocartelle("J/Ver0001", "ElabVer"),
            (std::vector<std::string>{"ElabVer9998", "ElabVer9999"}));
  EXPECT_EQ(sottocartelle("J", "Ver"),
            (std::vector<std::string>{"Ver0001", "Ver9999"}));
  // What exists keeps working.
  scrivi("J/Ver0001/ElabVer9999/J.RIC", "EDP");
  EXPECT_EQ(ultima_elaborazione("J").second, "ElabVer9999");
}

// A missing job gives nullopt, and Ver0002 is passed over because it has no JOB.RIL, so the latest
// download is Ver0001.
TEST(Archivio, UltimoScaricoVuoleIlRil) {
  CartellaLavori dir;
  EXPECT_EQ(ultimo_scarico("JOB"), std::nullopt);
  scrivi("JOB/Ver0001/JOB.RIL", "5=1\n");
  fs::create_directories("JOB/Ver0002");
  EXPECT_EQ(ultimo_scarico("JOB"), "Ver0001");
}

// Only an elaboration holding a .RIC counts: ElabVer0003 is empty and Ver0002 has none, giving
// (Ver0001, ElabVer0002); yet prossima_cartella counts the empty ElabVer0003 and answers
// ElabVer0004.
TEST(Archivio, UltimaElaborazione) {
  CartellaLavori dir;
  using Coppia = std::pair<std::optional<std::string>, std::optional<std::string>>;
  EXPECT_EQ(ultima_elaborazione("JOB"), Coppia(std::nullopt, std::nullopt));
  scrivi("JOB/Ver0001/ElabVer0001/JOB.RIC", "EDP");
  scrivi("JOB/Ver0001/ElabVer0002/JOB.RIC", "EDP");
  fs::create_directories("JOB/Ver0001/ElabVer0003");  // no survey in it
  fs::create_directories("JOB/Ver0002");
  EXPECT_EQ(ultima_elaborazione("JOB"), Coppia("Ver0001", "ElabVer0002"));
  EXPECT_EQ(elaborazioni("JOB", "Ver0001"),
            (std::vector<std::string>{"ElabVer0001", "ElabVer0002"}));
  EXPECT_EQ(prossima_cartella("JOB/Ver0001", "ElabVer"), "ElabVer0004");
}

// Only folders with at least one valid Ver folder are jobs, listed in sorted order; VUOTO, ALTRO
// with its lowercase ver0001, and the plain file are left out.
TEST(Archivio, ElencoLavori) {
  CartellaLavori dir;
  fs::create_directories("ZETA/Ver0001");
  fs::create_directories("ALFA/Ver0002");
  fs::create_directories("VUOTO");
  fs::create_directories("ALTRO/ver0001");
  scrivi("FILE.RIC", "");
  EXPECT_EQ(elenco_lavori(), (std::vector<std::string>{"ALFA", "ZETA"}));
}

// A job with no folder is titled by its name alone; data_file gives a 10-character date for the
// file just written.
TEST(Archivio, TitoloLavoro) {
  CartellaLavori dir;
  EXPECT_EQ(titolo_lavoro("CASCINA"), "CASCINA");
  fs::create_directories("CASCINA/Ver0001");
  scrivi("CASCINA/Ver0002/CASCINA.RIL", "");
  const std::string oggi = data_file("CASCINA/Ver0002/CASCINA.RIL");
  ASSERT_EQ(oggi.size(), 10u);
  // The oldest download has no received data: the bare job name.
  EXPECT_EQ(titolo_lavoro("CASCINA", "Ver0002", "ElabVer0001", "06/02/2026"),
            "CASCINA - Ver0002 del " + oggi + " - ElabVer0001 del 06/02/2026");
  EXPECT_EQ(titolo_lavoro("CASCINA", "Ver0001", "ElabVer0001"),
            "CASCINA - Ver0001 - ElabVer0001");
  scrivi("CASCINA/Ver0001/CASCINA.RIL", "");
  // Once Ver0001, the oldest download, has its .RIL, the job's part of the title carries that
  // file's date too.
  EXPECT_EQ(titolo_lavoro("CASCINA", "Ver0002"),
            "CASCINA del " + oggi + " - Ver0002 del " + oggi);
}

// A missing file yields an empty date instead of an exception.
TEST(Archivio, DataFileMancanteEVuota) {
  CartellaLavori dir;
  EXPECT_EQ(data_file("NIENTE.RIL"), "");
}

// The cases show the answer trimmed, uppercased and cut to 8 characters ("cantiere_nord" gives
// CANTIERE), with the last extension dropped; an empty result means the answer names no job.
TEST(NomeLavoro, Risposte) {
  const struct {
    const char* risposta;
    const char* atteso;
  } casi[] = {
      {"  rilievo.ric  ", "RILIEVO"},
      {"cantiere_nord", "CANTIERE"},
      {".abc", ".ABC"},        // only dots before the point: no extension
      {"a.b.c", "A.B"},
      {"città", "CITTÀ"},
      {"", ""},
      // Names that would lead outside the job's folder are no job.
      {"../x", ""},
      {"..", ""},
      {".", ""},
      {"a/b", ""},
      {"a\\b", ""},
      {"c:lavoro", ""},
      {"/etc", ""},
      // Nor are names no folder should carry, nor the rescue folder.
      {"a\x01b", ""},
      {"ab\x1f", ""},
      {"a\tb", ""},
      {"a\x7f", ""},
      {"recupero", ""},
      {"Recupero.ril", ""},
      {"recupero1", ""},  // its first 8 characters
      {"recuperi", "RECUPERI"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.risposta);
    EXPECT_EQ(nome_da_risposta(c.risposta), c.atteso);
  }
  // NUL first and NUL inside: the system would cut the folder's name there.
  EXPECT_EQ(nome_da_risposta(std::string_view("\0ab", 3)), "");
  EXPECT_EQ(nome_da_risposta(std::string_view("ab\0c", 4)), "");
}

// The header carries the record count as the bytes 02 00 here, and 00 00 for the empty survey
// below, followed by the station and point records in order.
TEST(Rilievo, SalvaScriveIlFileByte) {
  test::CartellaLavori dir;
  salva_rilievo(esempio());
  EXPECT_EQ(test::esadecimale(
                test::leggi_byte("CASCINA/Ver0001/ElabVer0001/CASCINA.RIC")),
            esadecimale(da_esadecimale(intestazione("02 00") + STAZIONE + PUNTO)));
}

TEST(Rilievo, CaricaLeggeIlFile) {
  test::CartellaLavori dir;
  std::filesystem::create_directories("CASCINA/Ver0001/ElabVer0001");
  const auto byte = da_esadecimale(intestazione("02 00") + STAZIONE + PUNTO);
  test::scrivi("CASCINA/Ver0001/ElabVer0001/CASCINA.RIC",
               std::string(byte.begin(), byte.end()));
  // Name, download and elaboration come from the arguments; only the date "261015" is read from
  // the header.
  const Rilievo r = carica_rilievo("CASCINA", "Ver0001", "ElabVer0001");
  EXPECT_EQ(r.nome, "CASCINA");
  EXPECT_EQ(r.data, "261015");
  EXPECT_EQ(r.ver, "Ver0001");
  EXPECT_EQ(r.elab, "ElabVer0001");
  EXPECT_EQ(r.rec, esempio().rec);
}

TEST(Rilievo, RilievoVuoto) {
  test::CartellaLavori dir;
  salva_rilievo(Rilievo("CASCINA", "261015", "Ver0001", "ElabVer0001"));
  const auto byte = test::leggi_byte("CASCINA/Ver0001/ElabVer0001/CASCINA.RIC");
  EXPECT_EQ(esadecimale(byte), esadecimale(da_esadecimale(intestazione("00 00"))));
  EXPECT_TRUE(carica_rilievo("CASCINA", "Ver0001", "ElabVer0001").rec.empty());
}

// Loading a survey whose file does not exist throws Errore rather than giving an empty survey.
TEST(Rilievo, FileMancante) {
  test::CartellaLavori dir;
  EXPECT_THROW(carica_rilievo("CASCINA", "Ver0001", "ElabVer0001"), Errore);
}

TEST(Rilievo, PercorsiEDate) {
  test::CartellaLavori dir;
  const Rilievo r("CASCINA", "261015", "Ver0001", "ElabVer0001");
  EXPECT_EQ(cartella_rilievo(r), std::filesystem::path("CASCINA/Ver0001/ElabVer0001"));
  EXPECT_EQ(base_rilievo(r),
            std::filesystem::path("CASCINA/Ver0001/ElabVer0001/CASCINA"));
  EXPECT_EQ(file_rilievo(r),
            std::filesystem::path("CASCINA/Ver0001/ElabVer0001/CASCINA.RIC"));

  struct Caso {
    const char* data;
    const char* estesa;
    const char* titolo;
  };
  // A six-character date is rearranged into day/month/year for data_estesa even with a letter in
  // it, but the title spells out the year as 2026 only for all digits and otherwise shows the date
  // raw; five or seven characters stay as given.
  const Caso casi[] = {
      {"261015", "15/10/26", "CASCINA - Ver0001 - ElabVer0001 del 15/10/2026"},
      {"26A015", "15/A0/26", "CASCINA - Ver0001 - ElabVer0001 del 26A015"},
      {"2\xEF\xBF\xBD" "1015", "15/10/2\xEF\xBF\xBD",
       "CASCINA - Ver0001 - ElabVer0001 del 2\xEF\xBF\xBD" "1015"},
      {"26101", "26101", "CASCINA - Ver0001 - ElabVer0001 del 26101"},
      {"2610150", "2610150", "CASCINA - Ver0001 - ElabVer0001 del 2610150"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.data);
    const Rilievo d("CASCINA", c.data, "Ver0001", "ElabVer0001");
    EXPECT_EQ(d.data_estesa(), c.estesa);
    EXPECT_EQ(titolo_rilievo(d), c.titolo);
  }
}

TEST(Rilievo, DataDiOggi) {
  const std::time_t t = std::time(nullptr);
  std::tm oggi{};
  localtime_r(&t, &oggi);
  const Rilievo r("CASCINA", data_odierna());
  // data_odierna is YYMMDD with the year as tm_year minus 100, so two digits for years from 2000;
  // a survey built from name and date alone has no download, elaboration or records.
  EXPECT_EQ(r.data, fmt::format("{:02d}{:02d}{:02d}", oggi.tm_year - 100,
                                oggi.tm_mon + 1, oggi.tm_mday));
  EXPECT_EQ(r.ver, "");
  EXPECT_EQ(r.elab, "");
  EXPECT_TRUE(r.rec.empty());
}

// A save that fails leaves the previous file byte for byte as it was.
TEST(Rilievo, SalvataggioFallitoNonToccaIlFile) {
  test::CartellaLavori dir;
  salva_rilievo(esempio());
  const auto prima = test::leggi_byte("CASCINA/Ver0001/ElabVer0001/CASCINA.RIC");

  struct Caso {
    const char* nome;
    std::function<void(Rilievo&)> guasta;
    const char* messaggio;  // nullptr: any message
  };
  // Each case spoils one field of a valid survey so that encoding it fails before the old file is
  // replaced.
  const Caso casi[] = {
      {"distance out of range",
       [](Rilievo& r) { r.rec[1].dist = 1e40; }, "valore fuori scala: 1e+40"},
      {"height not a number",
       [](Rilievo& r) { r.rec[0].h = std::nan(""); }, nullptr},
      {"code above 16 bits", [](Rilievo& r) { r.rec[1].cod = 32768; },
       nullptr},
      {"code below 16 bits", [](Rilievo& r) { r.rec[1].cod = -32769; },
       nullptr},
      {"type not ASCII", [](Rilievo& r) { r.rec[1].tipo = '\x80'; }, nullptr},
      {"date not ASCII", [](Rilievo& r) { r.data = "26101è"; }, nullptr},
      {"job name outside code page 437",
       [](Rilievo& r) { r.nome = "CASCINA€"; }, nullptr},
      {"job name with a capital the code page lacks",
       [](Rilievo& r) { r.nome = "CITTÀ"; }, nullptr},
      {"too many records",
       [](Rilievo& r) { r.rec.resize(32768, Record('.', "P")); }, nullptr},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    Rilievo r = esempio();
    c.guasta(r);
    // A changed job name moves the file: put the same old file there.
    std::filesystem::create_directories(cartella_rilievo(r));
    // The old bytes are written wherever the spoiled survey would go, so every case has a file to
    // protect.
    test::scrivi(file_rilievo(r), std::string(prima.begin(), prima.end()));
    // errore_di returns the thrown message; the NE check against "(nessun errore)" only asks that
    // some error came back.
    const std::string m = test::errore_di([&] { salva_rilievo(r); });
    if (c.messaggio)
      EXPECT_EQ(m, c.messaggio);
    else
      EXPECT_NE(m, "(nessun errore)");
    EXPECT_EQ(esadecimale(test::leggi_byte(file_rilievo(r))), esadecimale(prima));
    // A single entry in the folder shows no temporary file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cartella_rilievo(r)),
                            std::filesystem::directory_iterator()),
              1);
  }
  // A survey of 32767 records is still stored.
  Rilievo r = esempio();
  // 32767 records still save while 32768 failed above, so the limit is the largest signed 16-bit
  // count.
  r.rec.resize(32767, Record('.', "P"));
  salva_rilievo(r);
  EXPECT_EQ(carica_rilievo("CASCINA", "Ver0001", "ElabVer0001").rec.size(),
            32767u);
}

#ifndef _WIN32  // the file size limit is a POSIX resource limit
// A disk that refuses the bytes (here: a file size limit) leaves the old
// file in place too, and no temporary file behind.
TEST(Rilievo, DiscoPienoNonToccaIlFile) {
  test::CartellaLavori dir;
  salva_rilievo(esempio());
  const auto prima = test::leggi_byte("CASCINA/Ver0001/ElabVer0001/CASCINA.RIC");
  Rilievo grande = esempio();
  grande.rec.resize(100, Record('.', "P"));

  rlimit vecchio{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vecchio), 0);
  // With SIGXFSZ ignored, a write past the size limit fails with an error the save can report,
  // instead of the signal ending the test process.
  const auto gestore = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limite = vecchio;
  // A 1000-byte cap on file size is what the 100-record survey must run into for the save to fail.
  limite.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
  const std::string m = test::errore_di([&] { salva_rilievo(grande); });
  // The old limit and signal handler come back before any check, so a failing expectation cannot
  // leave them in place for later tests.
  setrlimit(RLIMIT_FSIZE, &vecchio);
  std::signal(SIGXFSZ, gestore);

  EXPECT_TRUE(m.starts_with("Impossibile scrivere")) << m;
  EXPECT_EQ(esadecimale(test::leggi_byte(
                "CASCINA/Ver0001/ElabVer0001/CASCINA.RIC")),
            esadecimale(prima));
  int file = 0;
  for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(
           "CASCINA/Ver0001/ElabVer0001"))
    ++file;
  // Only CASCINA.RIC remains, so the failed save left no temporary file.
  EXPECT_EQ(file, 1);
}
#endif

TEST(Rilievo, SalvaCreaLeCartelle) {
  test::CartellaLavori dir;
  Rilievo r = esempio();
  r.ver = "Ver0003";
  r.elab = "ElabVer0002";
  // The save makes the missing Ver0003 and ElabVer0002 folders itself before writing the .RIC.
  salva_rilievo(r);
  EXPECT_TRUE(std::filesystem::is_regular_file(
      "CASCINA/Ver0003/ElabVer0002/CASCINA.RIC"));
}

}  // namespace
}  // namespace zor
