// Job folders on real temporary folders.
#include "archive/archivio.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/dialoghi.h"
#include "base/errore.h"
#include "support/supporto.h"

namespace zor {

namespace fs = std::filesystem;
namespace {

using test::CartellaLavori;
using test::Console;
using test::scrivi;

TEST(Archivio, Percorsi) {
  EXPECT_EQ(file_scarico("CASCINA", "Ver0002", ".RIL"),
            fs::path("CASCINA/Ver0002/CASCINA.RIL"));
  EXPECT_EQ(file_elab("CASCINA", "Ver0002", "ElabVer0001", "C.PRN"),
            fs::path("CASCINA/Ver0002/ElabVer0001/CASCINAC.PRN"));
  EXPECT_EQ(base_elab("A", "Ver0001", "ElabVer0003"),
            fs::path("A/Ver0001/ElabVer0003/A"));
}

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
  fs::create_directories("J/Ver0001/ElabVer9998");
  EXPECT_EQ(nuova_cartella("J/Ver0001", "ElabVer"), "ElabVer9999");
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
      EXPECT_EQ(std::string(e.what()),
                fmt::format("LAVORO PIENO: {} è l'ultima cartella possibile, "
                            "usa un altro nome",
                            (fs::path(cartella) /
                             (std::string(prefisso) + "9999"))
                                .string()));
    }
    EXPECT_THROW(prossima_cartella(cartella, prefisso), Errore);
  }
  EXPECT_EQ(sottocartelle("J/Ver0001", "ElabVer"),
            (std::vector<std::string>{"ElabVer9998", "ElabVer9999"}));
  EXPECT_EQ(sottocartelle("J", "Ver"),
            (std::vector<std::string>{"Ver0001", "Ver9999"}));
  // What exists keeps working.
  scrivi("J/Ver0001/ElabVer9999/J.RIC", "EDP");
  EXPECT_EQ(ultima_elaborazione("J").second, "ElabVer9999");
}

TEST(Archivio, UltimoScaricoVuoleIlRil) {
  CartellaLavori dir;
  EXPECT_EQ(ultimo_scarico("JOB"), std::nullopt);
  scrivi("JOB/Ver0001/JOB.RIL", "5=1\n");
  fs::create_directories("JOB/Ver0002");
  EXPECT_EQ(ultimo_scarico("JOB"), "Ver0001");
}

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

TEST(Archivio, ElencoLavori) {
  CartellaLavori dir;
  fs::create_directories("ZETA/Ver0001");
  fs::create_directories("ALFA/Ver0002");
  fs::create_directories("VUOTO");
  fs::create_directories("ALTRO/ver0001");
  scrivi("FILE.RIC", "");
  EXPECT_EQ(elenco_lavori(), (std::vector<std::string>{"ALFA", "ZETA"}));
}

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
  EXPECT_EQ(titolo_lavoro("CASCINA", "Ver0002"),
            "CASCINA del " + oggi + " - Ver0002 del " + oggi);
}

TEST(Archivio, DataFileMancanteEVuota) {
  CartellaLavori dir;
  EXPECT_EQ(data_file("NIENTE.RIL"), "");
}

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
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.risposta);
    EXPECT_EQ(nome_da_risposta(c.risposta), c.atteso);
  }
}

TEST(NomeLavoro, Prompt) {
  Console con("cascina\n");
  EXPECT_EQ(nome_lavoro(), "CASCINA");
  EXPECT_EQ(con.uscita(), "Nome Lavoro: ");
}

}  // namespace
}  // namespace zor
