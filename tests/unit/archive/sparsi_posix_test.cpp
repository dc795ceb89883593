// Grouping and moving the loose job files of the older flat layout.
#include "archive/sparsi.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/spostamento_lavori.h"
#include "app/versione.h"
#include "platform/orologio.h"
#include "support/archivio_zip.h"
#include "support/data_file.h"
#include "support/supporto.h"

namespace zor {
namespace {

namespace fs = std::filesystem;
using test::CartellaLavori;
using test::imposta_data;
using test::leggi;
using test::leggi_zip;
using test::scrivi;

// Every regular file under the jobs folder, relative, sorted.
std::vector<std::string> tutti_i_file() {
  std::vector<std::string> out;
  for (const auto& v : fs::recursive_directory_iterator("."))
    if (v.is_regular_file())
      out.push_back(fs::relative(v.path(), ".").generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> ordinati(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Each file holds its own name, so a misplaced file is easy to see.
void crea(const std::vector<std::string>& nomi) {
  for (const auto& n : nomi)
    scrivi(n, n);
}

std::vector<std::string> zip_presenti() {
  std::vector<std::string> out;
  for (const auto& v : fs::directory_iterator("."))
    if (v.path().extension() == ".zip")
      out.push_back(v.path().filename().string());
  return out;
}

TEST(Sparsi, DividiNome) {
  struct Caso {
    const char* nome;
    const char* stem;
    const char* est;
  };
  for (const Caso c : {
           Caso{"CASCINA.RIC", "CASCINA", ".RIC"},
           Caso{"cascina.ric", "cascina", ".ric"},
           Caso{"via.roma.ric", "via.roma", ".ric"},  // several dots
           Caso{"CASCINA", "CASCINA", ""},            // no dot
           Caso{".RIC", ".RIC", ""},                  // only dots before it
           Caso{"..RIC", "..RIC", ""},
           Caso{".A.RIC", ".A", ".RIC"},
           Caso{"CASCINA.", "CASCINA", "."},
       }) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(dividi_nome(c.nome), std::make_pair(std::string(c.stem),
                                                  std::string(c.est)));
  }
}

TEST(Sparsi, NomeArchivio) {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 1;
  t.tm_mday = 5;
  t.tm_hour = 4;
  t.tm_min = 3;
  t.tm_sec = 9;
  EXPECT_EQ(nome_archivio(t),
            "ZOR_prima_dello_spostamento_20260205-040309.zip");
  EXPECT_EQ(nome_archivio(t, 2),
            "ZOR_prima_dello_spostamento_20260205-040309-2.zip");
}

// A move restarted within the second of an earlier one (which was stopped
// after its archive) gets an archive of its own.
TEST(Sparsi, ArchivioDelloStessoSecondo) {
  CartellaLavori dir;
  crea({"CASCINA.RIC"});
  // The archives of this second and of the next few are already there.
  std::tm t = piattaforma::adesso();
  std::vector<std::string> presenti;
  for (int s = 0; s < 4; ++s, ++t.tm_sec) {
    std::tm u = t;
    std::mktime(&u);
    presenti.push_back(nome_archivio(u));
    scrivi(presenti.back(), "di prima");
  }
  const auto [archivio, non_spostati] = sposta_lavori(file_sparsi());
  EXPECT_TRUE(archivio.ends_with("-2.zip")) << archivio;
  for (const auto& p : presenti)
    EXPECT_EQ(leggi(p), "di prima");
  EXPECT_EQ(leggi_zip(archivio).size(), 1u);
}

TEST(Sparsi, GruppiDeiFileSparsi) {
  CartellaLavori dir;
  crea({"CASCINA.RIC", "CASCINA.RIL", "CASCINA.RAW", "CASCINAR.PRN",
        "CASCINAC.PRN", "CASCINA.PQR", "CASCINAX.PRN",
        // Never a job's: the typology table, settings, archives, scripts.
        "TIPO.DAT", "TIPO.BAK", "TIPO.RIC", "TIPOL.PRN", "ZOR.CFG",
        "CASCINA.ZIP", "CASCINA.ini", "CASCINA.sh", "CASCINA.CMD",
        "CASCINA.EXE",
        // An orphan report: no survey or received data of its own.
        "ORFANO.PRN", "ORFANOR.PRN",
        // Lower case, several dots, a name longer than 8.
        "pozzo.ric", "pozzo.dxf", "Pozzor.prn", "via.roma.ric", "via.roma.prn",
        "CANTIERENORD.RIL",
        // Two jobs where one name is the other plus R.
        "AB.RIC", "ABR.RIC", "ABR.PRN", "ABC.PRN",
        // A file named like a job, without extension.
        "pozzo",
        // Copies.
        "COPIE_ZOR/CASCINA_2024-03-01.RIC", "COPIE_ZOR/cascina_2025.prn",
        "COPIE_ZOR/CASCINA_1999.RIC", "COPIE_ZOR/ALTRO_2024.RIC",
        "COPIE_ZOR/CASCINA_2023/CASCINA.RIC", "COPIE_ZOR/AB_2024.RIC",
        "COPIE_ZOR/ABR_2024.RIC",
        // An existing job folder is not a loose file.
        "CASCINA/Ver0001/CASCINA.RIL"});
  fs::create_directory("SOLO.RIC");  // a folder, not a survey

  const Gruppi atteso = {
      {"AB", {"AB.RIC", "ABC.PRN", "COPIE_ZOR/AB_2024.RIC"}},
      {"ABR", {"ABR.PRN", "ABR.RIC", "COPIE_ZOR/ABR_2024.RIC"}},
      {"CANTIERENORD", {"CANTIERENORD.RIL"}},
      {"CASCINA",
       {"CASCINA.PQR", "CASCINA.RAW", "CASCINA.RIC", "CASCINA.RIL",
        "CASCINAC.PRN", "CASCINAR.PRN", "COPIE_ZOR/CASCINA_2023",
        "COPIE_ZOR/CASCINA_2024-03-01.RIC", "COPIE_ZOR/cascina_2025.prn"}},
      {"POZZO", {"Pozzor.prn", "pozzo", "pozzo.dxf", "pozzo.ric"}},
      {"VIA.ROMA", {"via.roma.prn", "via.roma.ric"}},
  };
  EXPECT_EQ(file_sparsi(), atteso);
}

TEST(Sparsi, NienteDaSpostare) {
  CartellaLavori dir;
  crea({"TIPO.DAT", "ZOR.CFG", "ORFANO.PRN", "COPIE_ZOR/CASCINA_2024.RIC",
        "CASCINA/Ver0001/CASCINA.RIL"});
  EXPECT_TRUE(file_sparsi().empty());
}

TEST(Sparsi, SpostaCascina) {
  CartellaLavori dir;
  crea({"CASCINA.RIC", "CASCINA.RIL", "CASCINA.RAW", "CASCINAR.PRN",
        "CASCINAC.PRN", "CASCINA.PQR", "TIPO.DAT", "cascina.dxf",
        "COPIE_ZOR/CASCINA_2024-03-01.RIC",
        "COPIE_ZOR/CASCINA_2023/CASCINA.RIC",
        "COPIE_ZOR/CASCINA_2023/SOTTO/NOTE.TXT"});
  fs::create_directory("COPIE_ZOR/CASCINA_2023/VUOTA");
  imposta_data("CASCINA.RIC", 2024, 3, 1, 8, 15, 30);
  imposta_data("COPIE_ZOR/CASCINA_2023/SOTTO/NOTE.TXT", 2023, 11, 2, 17, 0, 4);

  const auto [archivio, non_spostati] = sposta_lavori(file_sparsi());

  EXPECT_TRUE(non_spostati.empty());
  ASSERT_EQ(zip_presenti(), std::vector<std::string>{archivio});
  EXPECT_TRUE(archivio.starts_with("ZOR_prima_dello_spostamento_"));
  EXPECT_EQ(archivio.size(),
            std::string_view("ZOR_prima_dello_spostamento_20260205-143012.zip")
                .size());

  const std::vector<std::string> attesi = {
      "CASCINA/Ver0001/CASCINA.RAW",
      "CASCINA/Ver0001/CASCINA.RIL",
      "CASCINA/Ver0001/CASCINAR.PRN",
      "CASCINA/Ver0001/ElabVer0001/CASCINA.DXF",
      "CASCINA/Ver0001/ElabVer0001/CASCINA.PQR",
      "CASCINA/Ver0001/ElabVer0001/CASCINA.RIC",
      "CASCINA/Ver0001/ElabVer0001/CASCINAC.PRN",
      "CASCINA/Ver0001/ElabVer0001/COPIE_ZOR/CASCINA_2023/CASCINA.RIC",
      "CASCINA/Ver0001/ElabVer0001/COPIE_ZOR/CASCINA_2023/SOTTO/NOTE.TXT",
      "CASCINA/Ver0001/ElabVer0001/COPIE_ZOR/CASCINA_2024-03-01.RIC",
      "TIPO.DAT",
      archivio,
  };
  EXPECT_EQ(tutti_i_file(), ordinati(attesi));
  EXPECT_TRUE(fs::is_directory(
      "CASCINA/Ver0001/ElabVer0001/COPIE_ZOR/CASCINA_2023/VUOTA"));
  EXPECT_FALSE(fs::exists("COPIE_ZOR")) << "emptied, so removed";
  // Contents travel unchanged (each file holds its old name).
  EXPECT_EQ(leggi("CASCINA/Ver0001/ElabVer0001/CASCINA.DXF"), "cascina.dxf");
  EXPECT_EQ(leggi("CASCINA/Ver0001/ElabVer0001/COPIE_ZOR/CASCINA_2023/SOTTO/"
                  "NOTE.TXT"),
            "COPIE_ZOR/CASCINA_2023/SOTTO/NOTE.TXT");

  // The archive holds everything that moved, under its old relative path,
  // a copies folder with all of its content.
  const auto voci = leggi_zip(archivio);
  std::vector<std::string> nomi;
  for (const auto& v : voci) {
    SCOPED_TRACE(v.nome);
    nomi.push_back(v.nome);
    if (!v.nome.ends_with("/")) {
      EXPECT_EQ(v.contenuto, v.nome);
      EXPECT_EQ(v.metodo, 8) << "deflate";
    }
  }
  const std::vector<std::string> nomi_attesi = {
      "CASCINA.PQR",
      "CASCINA.RAW",
      "CASCINA.RIC",
      "CASCINA.RIL",
      "CASCINAC.PRN",
      "CASCINAR.PRN",
      "COPIE_ZOR/CASCINA_2023/",
      "COPIE_ZOR/CASCINA_2023/CASCINA.RIC",
      "COPIE_ZOR/CASCINA_2023/SOTTO/",
      "COPIE_ZOR/CASCINA_2023/SOTTO/NOTE.TXT",
      "COPIE_ZOR/CASCINA_2023/VUOTA/",
      "COPIE_ZOR/CASCINA_2024-03-01.RIC",
      "cascina.dxf",
  };
  EXPECT_EQ(ordinati(nomi), nomi_attesi);
  const auto data_di = [&](std::string_view nome) {
    for (const auto& v : voci)
      if (v.nome == nome)
        return v.data;
    return std::tm{};
  };
  const std::tm a = data_di("CASCINA.RIC");
  EXPECT_EQ(std::vector<int>({a.tm_year + 1900, a.tm_mon + 1, a.tm_mday,
                              a.tm_hour, a.tm_min, a.tm_sec}),
            std::vector<int>({2024, 3, 1, 8, 15, 30}));
  const std::tm b = data_di("COPIE_ZOR/CASCINA_2023/SOTTO/NOTE.TXT");
  EXPECT_EQ(std::vector<int>({b.tm_year + 1900, b.tm_mon + 1, b.tm_mday,
                              b.tm_hour, b.tm_min, b.tm_sec}),
            std::vector<int>({2023, 11, 2, 17, 0, 4}));
}

TEST(Sparsi, FileDiDueLavoriSpostatoUnaVolta) {
  CartellaLavori dir;
  crea({"AB.RIC", "ABR.RIC", "ABR.PRN", "ABC.PRN"});
  const auto [archivio, non_spostati] = sposta_lavori(file_sparsi());
  EXPECT_TRUE(non_spostati.empty());
  EXPECT_EQ(tutti_i_file(),
            (std::vector<std::string>{
                "AB/Ver0001/ElabVer0001/AB.RIC",
                "AB/Ver0001/ElabVer0001/ABC.PRN",
                "ABR/Ver0001/ElabVer0001/ABR.PRN",
                "ABR/Ver0001/ElabVer0001/ABR.RIC", archivio}));
  EXPECT_EQ(leggi_zip(archivio).size(), 4u);
}

// Loose names that the job prompt would change move under the prompt's
// name when it is free; otherwise they stay, with the reason.
TEST(Sparsi, PianoDeiNomi) {
  struct Caso {
    std::vector<std::string> sparsi;
    std::vector<std::string> occupati;
    std::map<std::string, std::string> nuovi_nomi;
    std::vector<std::pair<std::string, std::string>> fermi;
  };
  const Caso casi[] = {
      /* Valid names move as they are, also into a folder that exists. */
      {{"CASCINA", "POZZO"}, {"POZZO"}, {}, {}},
      /* Longer than 8 characters. */
      {{"CANTIERENORD"}, {}, {{"CANTIERENORD", "CANTIERE"}}, {}},
      /* A stem with a dot: the prompt would drop what follows it. */
      {{"A.B"}, {}, {{"A.B", "A"}}, {}},
      /* Two long names that would become one: neither moves. */
      {{"VIGNETOALTO1", "VIGNETOALTO2"},
       {},
       {},
       {{"VIGNETOALTO1", "diventerebbe VIGNETOA come VIGNETOALTO2"},
        {"VIGNETOALTO2", "diventerebbe VIGNETOA come VIGNETOALTO1"}}},
      /* The new name is another loose job's: that one moves, not this. */
      {{"CANTIERE", "CANTIERENORD"},
       {},
       {},
       {{"CANTIERENORD", "diventerebbe CANTIERE come CANTIERE"}}},
      /* The new name is taken in the jobs folder. */
      {{"CANTIERENORD"},
       {"CANTIERE"},
       {},
       {{"CANTIERENORD", "diventerebbe CANTIERE, che c'è già"}}},
      /* No job at all by the prompt's rules. */
      {{"A:B"}, {}, {}, {{"A:B", "il nome non può essere quello di un lavoro"}}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.sparsi[0]);
    Gruppi sparsi;
    for (const auto& n : c.sparsi)
      sparsi[n] = {n + ".RIC"};
    const Piano piano = pianifica(sparsi, [&](const std::string& nome) {
      return std::find(c.occupati.begin(), c.occupati.end(), nome) !=
             c.occupati.end();
    });
    EXPECT_EQ(piano.nuovi_nomi, c.nuovi_nomi);
    EXPECT_EQ(piano.fermi, c.fermi);
    Gruppi attesi = sparsi;
    for (const auto& [n, perche] : c.fermi)
      attesi.erase(n);
    EXPECT_EQ(piano.gruppi, attesi);
  }
}

// A renamed job: its loose files get the new stem and keep their endings,
// its copies keep their names, the archive keeps the old names.
TEST(Sparsi, SpostaConNomeNuovo) {
  CartellaLavori dir;
  crea({"CantiereNord.ric", "CANTIERENORD.RIL", "CANTIERENORDR.PRN",
        "CANTIERENORDC.PRN", "COPIE_ZOR/CANTIERENORD_2024.RIC"});
  const auto [archivio, non_spostati] = sposta_lavori(
      file_sparsi(), {{"CANTIERENORD", "CANTIERE"}});
  EXPECT_TRUE(non_spostati.empty());
  EXPECT_EQ(tutti_i_file(),
            (std::vector<std::string>{
                "CANTIERE/Ver0001/CANTIERE.RIL",
                "CANTIERE/Ver0001/CANTIERER.PRN",
                "CANTIERE/Ver0001/ElabVer0001/CANTIERE.RIC",
                "CANTIERE/Ver0001/ElabVer0001/CANTIEREC.PRN",
                "CANTIERE/Ver0001/ElabVer0001/COPIE_ZOR/CANTIERENORD_2024.RIC",
                archivio}));
  EXPECT_EQ(leggi("CANTIERE/Ver0001/ElabVer0001/CANTIERE.RIC"),
            "CantiereNord.ric");
  std::vector<std::string> nomi;
  for (const auto& v : leggi_zip(archivio))
    nomi.push_back(v.nome);
  EXPECT_EQ(ordinati(nomi),
            ordinati({"CANTIERENORD.RIL", "CANTIERENORDC.PRN",
                      "CANTIERENORDR.PRN", "COPIE_ZOR/CANTIERENORD_2024.RIC",
                      "CantiereNord.ric"}));
}

TEST(Sparsi, DestinazioneEsistenteNonSovrascritta) {
  CartellaLavori dir;
  crea({"CASCINA.RIC", "cascina.ric", "CASCINA.RIL",
        "COPIE_ZOR/CASCINA_2024.RIC", "COPIE_ZOR/CASCINA_2025.RIC",
        "COPIE_ZOR/ALTRO_2024.RIC"});
  scrivi("CASCINA/Ver0001/ElabVer0001/COPIE_ZOR/CASCINA_2025.RIC", "già");
  scrivi("CASCINA/Ver0001/CASCINA.RIL", "già");

  const auto [archivio, non_spostati] = sposta_lavori(file_sparsi());

  // CASCINA.RIC and cascina.ric get the same new name: the second stays.
  EXPECT_EQ(non_spostati,
            (std::vector<std::string>{"CASCINA.RIL", "cascina.ric",
                                      "COPIE_ZOR/CASCINA_2025.RIC"}));
  EXPECT_EQ(tutti_i_file(),
            ordinati({
                "CASCINA.RIL",
                "CASCINA/Ver0001/CASCINA.RIL",
                "CASCINA/Ver0001/ElabVer0001/CASCINA.RIC",
                "CASCINA/Ver0001/ElabVer0001/COPIE_ZOR/CASCINA_2024.RIC",
                "CASCINA/Ver0001/ElabVer0001/COPIE_ZOR/CASCINA_2025.RIC",
                "COPIE_ZOR/ALTRO_2024.RIC", "COPIE_ZOR/CASCINA_2025.RIC",
                "cascina.ric", archivio}));
  EXPECT_EQ(leggi("CASCINA/Ver0001/CASCINA.RIL"), "già");
  EXPECT_EQ(leggi("CASCINA/Ver0001/ElabVer0001/COPIE_ZOR/CASCINA_2025.RIC"),
            "già");
  EXPECT_EQ(leggi("CASCINA/Ver0001/ElabVer0001/CASCINA.RIC"), "CASCINA.RIC");
  EXPECT_EQ(leggi_zip(archivio).size(), 5u);
}

TEST(Sparsi, ArchivioFallitoNienteSpostato) {
  CartellaLavori dir;
  crea({"ALFA.RIC", "CASCINA.RIC", "CASCINA.RIL"});
  imposta_data("CASCINA.RIL", 1979, 6, 1, 12, 0, 0);
  const auto prima = tutti_i_file();
  EXPECT_THROW(sposta_lavori(file_sparsi()), std::exception);
  EXPECT_EQ(tutti_i_file(), prima);
  EXPECT_TRUE(zip_presenti().empty());
}

TEST(Sparsi, CopiaIlleggibileNienteSpostato) {
  CartellaLavori dir;
  crea({"CASCINA.RIC"});
  fs::create_directories("COPIE_ZOR/CASCINA_2023");
  fs::create_symlink("non-esiste", "COPIE_ZOR/CASCINA_2023/ROTTO.RIC");
  EXPECT_THROW(sposta_lavori(file_sparsi()), std::exception);
  EXPECT_TRUE(fs::exists("CASCINA.RIC"));
  EXPECT_TRUE(fs::is_symlink("COPIE_ZOR/CASCINA_2023/ROTTO.RIC"));
  EXPECT_FALSE(fs::exists("CASCINA"));
  EXPECT_TRUE(zip_presenti().empty());
}

// A file named like the job blocks its folder: the move stops there, what
// was moved before stays moved, and the archive holds everything.
TEST(Sparsi, FallimentoDuranteLoSpostamento) {
  CartellaLavori dir;
  crea({"ALFA.RIC", "ALFA.RIL", "BETA", "BETA.RIC"});
  EXPECT_THROW(sposta_lavori(file_sparsi()), std::exception);
  const auto zip = zip_presenti();
  ASSERT_EQ(zip.size(), 1u);
  EXPECT_EQ(tutti_i_file(),
            (std::vector<std::string>{"ALFA/Ver0001/ALFA.RIL",
                                      "ALFA/Ver0001/ElabVer0001/ALFA.RIC",
                                      "BETA", "BETA.RIC", zip[0],
                                      std::string(DIARIO_SPOSTAMENTO)}));
  EXPECT_EQ(leggi_zip(zip[0]).size(), 4u);
}

// A move stopped after a job's survey and received lines have gone: what
// is still loose of that job has no .RIC or .RIL beside it, and only the
// stopped move's list says where it belongs.  The next move takes it there
// and removes the list.
TEST(Sparsi, SpostamentoFermatoSiRiprende) {
  CartellaLavori dir;
  crea({"ALFA.RIC", "ALFA.RIL", "ALFAC.PRN", "COPIE_ZOR/ALFA_2024.RIC"});
  // Something in the way of the copies folder stops the move there.
  scrivi("ALFA/Ver0001/ElabVer0001/COPIE_ZOR", "di intralcio");
  EXPECT_THROW(sposta_lavori(file_sparsi()), std::exception);
  EXPECT_TRUE(file_sparsi().empty());
  const Ripresa ripresa = da_riprendere();
  EXPECT_EQ(ripresa.gruppi,
            (Gruppi{{"ALFA", {(fs::path("COPIE_ZOR") / "ALFA_2024.RIC").string()}}}));
  EXPECT_EQ(ripresa.nomi, (std::map<std::string, std::string>{{"ALFA", "ALFA"}}));

  fs::remove("ALFA/Ver0001/ElabVer0001/COPIE_ZOR");
  const auto [archivio, non_spostati] = sposta_lavori(ripresa.gruppi);
  EXPECT_TRUE(non_spostati.empty());
  EXPECT_FALSE(fs::exists(DIARIO_SPOSTAMENTO));
  EXPECT_TRUE(da_riprendere().gruppi.empty());
  EXPECT_EQ(leggi("ALFA/Ver0001/ElabVer0001/COPIE_ZOR/ALFA_2024.RIC"),
            "COPIE_ZOR/ALFA_2024.RIC");
}

// Lines that a stop cut short, and files no longer there, are no entries.
TEST(Sparsi, ListaDelloSpostamentoGuasta) {
  CartellaLavori dir;
  crea({"ALFAR.PRN"});
  scrivi(std::string(DIARIO_SPOSTAMENTO),
         "ALFA\tALFA\tALFA.RIC\nALFA\tALFA\tALFAR.PRN\nBETA\tBE");
  const Ripresa ripresa = da_riprendere();
  EXPECT_EQ(ripresa.gruppi, (Gruppi{{"ALFA", {"ALFAR.PRN"}}}));
}

// Only what the move itself could have listed is taken, each file once;
// every other line is refused with its number and reason, and a line
// whose file has gone already is passed over.
TEST(Sparsi, ListaDelloSpostamentoControllata) {
  CartellaLavori dir;
  crea({"ALFAR.PRN", "ALFA.PQR", "COPIE_ZOR/ALFA_2024.RIC",
        "COPIE_ZOR/BETA_2024.RIC", "TIPO.DAT", "ALFA.ZIP"});
  fs::create_directories("COPIE_ZOR/ALFA_2023");
  fs::create_directories("LAVORONUOVO/Ver0001/ElabVer0001");
  crea({"LAVORONUOVO/Ver0001/ElabVer0001/LAVORONUOVO.RIC"});
  scrivi(std::string(DIARIO_SPOSTAMENTO),
         "ALFA\tALFA\tALFAR.PRN\n"                // 1 taken
         "ALFA\tALFA\tALFAR.PRN\n"                // 2 taken once
         "ALFA\tALFA\tALFA.RIC\n"                 // 3 moved already
         "ALFA\tALFA\tCOPIE_ZOR/ALFA_2024.RIC\n"  // 4 taken
         "ALFA\tALFA\tCOPIE_ZOR/BETA_2024.RIC\n"  // 5 another job's copy
         "ALFA\tALFA\tCOPIE_ZOR/ALFA_2023\n"      // 6 a folder
         "ALFA\tALFA\tALFA.ZIP\n"                 // 7 never a job's
         "ALFA\tBETA\tALFA.PQR\n"                 // 8 not ALFA's job
         "\n"
         "ALFA\tALFA\tLAVORONUOVO/Ver0001\n"  // 10 inside a job
         "ALFA\tALFA\n");                     // 11 cut short
  const Ripresa r = da_riprendere();
  EXPECT_TRUE(r.elenco);
  EXPECT_EQ(r.elenco_rifiutato, "");
  EXPECT_EQ(r.gruppi,
            (Gruppi{{"ALFA", {"ALFAR.PRN", "COPIE_ZOR/ALFA_2024.RIC"}}}));
  std::vector<std::string> rifiutate;
  for (const auto& x : r.rifiutate)
    rifiutate.push_back(std::to_string(x.numero) + " " + x.perche);
  EXPECT_EQ(rifiutate, (std::vector<std::string>{
                           "5 non è una copia del lavoro ALFA",
                           "6 è una cartella",
                           "7 non è mai il file di un lavoro",
                           "8 BETA non è il nome di lavoro di ALFA",
                           "10 non è un file sparso né una copia in COPIE_ZOR",
                           "11 non ha i tre campi di uno spostamento",
                       }));
  EXPECT_EQ(r.rifiutate[3].riga, "ALFA\tBETA\tALFA.PQR");
}

// A kill after the last file had moved, before the emptied copies folder
// and the list were removed: the next start removes both, silently.
TEST(ControllaSparsi, CopieVuoteDiUnoSpostamentoFinito) {
  CartellaLavori dir;
  fs::create_directory("COPIE_ZOR");
  crea({"ALFA/Ver0001/ElabVer0001/COPIE_ZOR/ALFA_2024.RIC"});
  scrivi(std::string(DIARIO_SPOSTAMENTO),
         "ALFA\tALFA\tCOPIE_ZOR/ALFA_2024.RIC\n");
  test::Console con("\n");
  controlla_sparsi();
  EXPECT_EQ(con.uscita(), "");
  EXPECT_FALSE(fs::exists("COPIE_ZOR"));
  EXPECT_FALSE(fs::exists(DIARIO_SPOSTAMENTO));
  // Without a list an empty copies folder is not the move's to remove.
  fs::create_directory("COPIE_ZOR");
  controlla_sparsi();
  EXPECT_TRUE(fs::is_directory("COPIE_ZOR"));
}

// A job folder on another file system: the files are copied with their
// times and then removed.
TEST(Sparsi, SpostamentoSuAltroFileSystem) {
  if (!fs::is_directory("/dev/shm"))
    GTEST_SKIP() << "no /dev/shm";
  CartellaLavori dir;
  std::string modello = "/dev/shm/zor-test-XXXXXX";
  ASSERT_NE(mkdtemp(modello.data()), nullptr);
  const fs::path altrove = modello;
  crea({"CASCINA.RIC", "CASCINA.RIL", "COPIE_ZOR/CASCINA_2023/A.RIC"});
  imposta_data("CASCINA.RIC", 2024, 3, 1, 8, 15, 30);
  fs::create_directory_symlink(altrove, "CASCINA");
  const auto data = fs::last_write_time("CASCINA.RIC");
  struct stat a {}, b {};
  ASSERT_EQ(stat(".", &a), 0);
  ASSERT_EQ(stat(altrove.c_str(), &b), 0);
  if (a.st_dev == b.st_dev) {
    fs::remove_all(altrove);
    GTEST_SKIP() << "/dev/shm is on the same file system";
  }

  const auto [archivio, non_spostati] = sposta_lavori(file_sparsi());

  EXPECT_TRUE(non_spostati.empty());
  EXPECT_FALSE(fs::exists("CASCINA.RIC"));
  EXPECT_FALSE(fs::exists("CASCINA.RIL"));
  EXPECT_FALSE(fs::exists("COPIE_ZOR"));
  EXPECT_EQ(leggi(altrove / "Ver0001/ElabVer0001/CASCINA.RIC"), "CASCINA.RIC");
  EXPECT_EQ(leggi(altrove / "Ver0001/CASCINA.RIL"), "CASCINA.RIL");
  EXPECT_EQ(leggi(altrove / "Ver0001/ElabVer0001/COPIE_ZOR/CASCINA_2023/A.RIC"),
            "COPIE_ZOR/CASCINA_2023/A.RIC");
  EXPECT_EQ(fs::last_write_time(altrove / "Ver0001/ElabVer0001/CASCINA.RIC"),
            data);
  fs::remove_all(altrove);
}


const std::string TITOLO =
    std::string(78, '=') + "\n ARCHIVIO DEI LAVORI" + std::string(30, ' ') +
    std::string(VERSIONE) + "\n" + std::string(78, '=') + "\n";

std::string offerta(std::string_view nomi) {
  return TITOLO +
         "Ogni lavoro ora ha la sua cartella, con dentro tutti i suoi file.\n"
         "In questa cartella ci sono lavori con i file sparsi:\n"
         "\n"
         "  " + std::string(nomi) + "\n"
         "\n"
         "Prima dello spostamento viene fatta una copia di tutti i file in uno "
         "zip.\n"
         "Sposto ogni lavoro nella sua cartella? (S/N) [S]: ";
}

TEST(ControllaSparsi, NienteDaOffrireNienteSchermo) {
  CartellaLavori dir;
  crea({"TIPO.DAT", "ORFANO.PRN"});
  test::Console con("\n");
  controlla_sparsi();
  EXPECT_EQ(con.uscita(), "");
}

// A list with nothing to take: the refused lines are shown, the first
// twenty of them, with what the screen cannot show replaced, and nothing
// is asked.
TEST(ControllaSparsi, ElencoConSoleRigheRifiutate) {
  CartellaLavori dir;
  std::string elenco = "A\tA\t../\x1b[2J" + std::string(70, 'X') + "\n";
  for (int i = 0; i < 24; ++i)
    elenco += "TIPO\tTIPO\tTIPO.DAT\n";
  scrivi(std::string(DIARIO_SPOSTAMENTO), elenco);
  test::Console con("\n");
  controlla_sparsi();
  std::string atteso =
      TITOLO +
      "Uno spostamento fermato a metà ha lasciato l'elenco "
      "ZOR_spostamento_in_corso.txt:\n"
      "  riga 1 rifiutata, percorso fuori dalla cartella dei lavori: A A "
      "../?[2J" +
      std::string(49, 'X') + "...\n";
  for (int riga = 2; riga <= 20; ++riga)
    atteso += "  riga " + std::to_string(riga) +
              " rifiutata, non è mai il file di un lavoro: TIPO TIPO "
              "TIPO.DAT\n";
  atteso +=
      "  e altre 5 righe rifiutate\n"
      "Quello che le righe rifiutate nominano resta com'è.\n"
      "\n"
      "BATTI INVIO PER CONTINUARE";
  EXPECT_EQ(con.uscita(), atteso);
  EXPECT_FALSE(fs::exists(DIARIO_SPOSTAMENTO));
}

TEST(ControllaSparsi, RispostaNoNonCambiaNiente) {
  for (const char* risposta : {"N\n", "no\n", "x\n", "yes\n"}) {
    SCOPED_TRACE(risposta);
    CartellaLavori dir;
    crea({"CASCINA.RIC", "pozzo.ril", "COPIE_ZOR/CASCINA_2024.RIC"});
    const auto prima = tutti_i_file();
    test::Console con(risposta);
    controlla_sparsi();
    EXPECT_EQ(con.uscita(), offerta("CASCINA, POZZO"));
    EXPECT_EQ(tutti_i_file(), prima);
    EXPECT_TRUE(zip_presenti().empty());
  }
}

TEST(ControllaSparsi, RispostaSiSpostaEDiceCosaResta) {
  CartellaLavori dir;
  crea({"CASCINA.RIC", "CASCINA.RIL", "pozzo.ril",
        "COPIE_ZOR/CASCINA_2024.RIC"});
  scrivi("CASCINA/Ver0001/CASCINA.RIL", "già");
  test::Console con("\n\n");
  controlla_sparsi();
  const auto zip = zip_presenti();
  ASSERT_EQ(zip.size(), 1u);
  EXPECT_EQ(con.uscita(),
            offerta("CASCINA, POZZO") +
                "Spostati 2 lavori. Copia dei file com'erano: " + zip[0] +
                "\n"
                "  non spostato (già presente nella cartella del lavoro): "
                "CASCINA.RIL\n"
                "\n"
                "BATTI INVIO PER CONTINUARE");
  EXPECT_EQ(tutti_i_file(),
            ordinati({"CASCINA.RIL", "CASCINA/Ver0001/CASCINA.RIL",
                      "CASCINA/Ver0001/ElabVer0001/CASCINA.RIC",
                      "CASCINA/Ver0001/ElabVer0001/COPIE_ZOR/CASCINA_2024.RIC",
                      "POZZO/Ver0001/POZZO.RIL", zip[0]}));
}

TEST(ControllaSparsi, FallimentoRiferito) {
  CartellaLavori dir;
  crea({"CASCINA.RIC"});
  imposta_data("CASCINA.RIC", 1975, 1, 1, 0, 0, 0);
  test::Console con("S\n\n");
  controlla_sparsi();
  EXPECT_EQ(con.uscita(),
            offerta("CASCINA") +
                "Spostamento non riuscito: CASCINA.RIC: la data del file "
                "(1975) non può essere registrata nello zip\n"
                "\n"
                "BATTI INVIO PER CONTINUARE");
  EXPECT_EQ(tutti_i_file(), std::vector<std::string>{"CASCINA.RIC"});
}

}  // namespace
}  // namespace zor
