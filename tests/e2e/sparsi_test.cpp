// The start-up move of loose job files, driven through the real program.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/versione.h"
#include "archive/archivio.h"
#include "archive/sparsi.h"
#include "support/archivio_zip.h"
#include "support/data_file.h"
#include "support/programma.h"
#include "support/supporto.h"

namespace zor {
namespace {

namespace fs = std::filesystem;
using test::CartellaLavori;
using test::esegui;
using test::imposta_data;
using test::leggi;
using test::leggi_zip;
using test::scrivi;

// Sorts a copy and returns it, so listings from directory iterators, whose order is unspecified,
// can be compared with a list written in any order.
std::vector<std::string> ordinati(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Every file and folder under the jobs folder, relative, folders with a
// trailing "/", sorted.
std::vector<std::string> contenuto() {
  // Paths are relative to the current directory, so the result matches the jobs folder only while
  // the test runs inside it, as the relative reads and writes in these tests require.
  std::vector<std::string> out;
  for (const auto& v : fs::recursive_directory_iterator("."))
    out.push_back(fs::relative(v.path(), ".").generic_string() +
                  (v.is_directory() ? "/" : ""));
  return ordinati(out);
}

// Only the top level is scanned and the extension test is case-sensitive, so the job's own
// CASCINA.ZIP (extension ".ZIP") is never counted; only the archive the move writes is. The order
// is unspecified, which is why callers use only the size or a single element.
std::vector<std::string> zip_presenti() {
  std::vector<std::string> out;
  for (const auto& v : fs::directory_iterator("."))
    if (v.path().extension() == ".zip")
      out.push_back(v.path().filename().string());
  return out;
}

// Each file holds its own old name, so a misplaced file is easy to see.
void crea(const std::vector<std::string>& nomi) {
  // scrivi creates any folders a name needs, such as COPIE_ZOR/CASCINA_2023; the content naming
  // the path lets the archive check compare each entry with "contenuto di " plus its own entry
  // name.
  for (const auto& n : nomi)
    scrivi(n, "contenuto di " + n + "\r\n");
}

const std::string RIGA(78, '=');

// The exact screen text up to the prompt; \a nomi is the comma-separated list of upper-case job
// names, e.g. "CASCINA, POZZO".
std::string offerta(std::string_view nomi) {
  return RIGA + "\n ARCHIVIO DEI LAVORI" + std::string(30, ' ') +
         std::string(VERSIONE) + "\n" + RIGA +
         "\n"
         "Ogni lavoro ora ha la sua cartella, con dentro tutti i suoi file.\n"
         "In questa cartella ci sono lavori con i file sparsi:\n"
         "\n"
         "  " +
         std::string(nomi) +
         "\n"
         "\n"
         "Prima dello spostamento viene fatta una copia di tutti i file in uno "
         "zip.\n"
         "Sposto ogni lavoro nella sua cartella? (S/N) [S]: ";
}

// What follows the dialogue: the main menu, left at once.
const std::string MENU = RIGA + "\n ZOR ";

// The older flat layout: the CASCINA example, a lower-case job, copies
// (one of them a folder), a destination that already exists, an orphan
// report, the typology table and a survey named TIPO.
void layout_piatto() {
  // What stays put: TIPO.DAT, TIPO.RIC, ORFANOR.PRN, ZOR.INI, CASCINA.ZIP and
  // COPIE_ZOR/CASCINA_1999.RIC remain loose after the move, as the expected listing shows.
  crea({"CASCINA.RIC", "CASCINA.RIL", "CASCINA.RAW", "CASCINAR.PRN",
        "CASCINAC.PRN", "CASCINA.PQR", "TIPO.DAT", "TIPO.RIC", "ORFANOR.PRN",
        "pozzo.ric", "pozzo.ril", "pozzo.dxf", "ZOR.INI", "CASCINA.ZIP",
        "COPIE_ZOR/CASCINA_2024-03-01.RIC", "COPIE_ZOR/CASCINA_1999.RIC",
        "COPIE_ZOR/CASCINA_2023/CASCINA.RIC",
        "COPIE_ZOR/CASCINA_2023/CASCINA.RIL", "COPIE_ZOR/pozzo_2025.ric"});
  // Occupies the place pozzo.ric would go to, so that file must stay loose and be reported as
  // already present.
  scrivi("POZZO/Ver0001/ElabVer0001/POZZO.RIC", "rilievo già al suo posto");
  // Times with even seconds, which a DOS zip time holds exactly; the archive check reads them
  // back, one for a loose file and one inside a copied folder.
  imposta_data("CASCINA.RIC", 2024, 3, 1, 9, 41, 22);
  imposta_data("COPIE_ZOR/CASCINA_2023/CASCINA.RIL", 2023, 6, 30, 18, 5, 0);
}

TEST(AvvioSparsi, SpostaOgniLavoroNellaSuaCartella) {
  CartellaLavori dir;
  layout_piatto();

  // The empty line takes the default S, the next dismisses "BATTI INVIO PER CONTINUARE", and 0
  // leaves the menu.
  const auto esito = esegui(ZOR_EXE, {dir.percorso().string()}, "\n\n0\n");

  EXPECT_EQ(esito.stato, 0) << esito.errori;
  const auto zip = zip_presenti();
  ASSERT_EQ(zip.size(), 1u);
  const std::string& archivio = zip[0];
  EXPECT_TRUE(archivio.starts_with("ZOR_prima_dello_spostamento_2"));
  // Traced: "ZOR_prima_dello_spostamento_" is 28 characters, YYYYMMDD fills 28 to 35, '-' is at
  // 36, hhmmss fills 37 to 42 and ".zip" 43 to 46, 47 in all.
  EXPECT_EQ(archivio.size(), 47u);  // ..._YYYYMMDD-hhmmss.zip
  EXPECT_EQ(archivio[36], '-');
  const std::string dialogo =
      offerta("CASCINA, POZZO") +
      "Spostati 2 lavori. Copia dei file com'erano: " + archivio +
      "\n"
      "  non spostato (già presente nella cartella del lavoro): pozzo.ric\n"
      "\n"
      "BATTI INVIO PER CONTINUARE";
  // Comparing the exact prefix, then the menu banner right after it, proves nothing else is
  // printed between the dialogue and the menu.
  EXPECT_EQ(esito.uscita.substr(0, dialogo.size()), dialogo);
  EXPECT_EQ(esito.uscita.substr(dialogo.size(), MENU.size()), MENU);

  // Downloads (.RIL, .RAW, R.PRN) land in Ver0001 and the rest, copies included, in ElabVer0001;
  // lower-case names become upper case (pozzo.dxf to POZZO.DXF) but copies keep theirs
  // (pozzo_2025.ric), and the copied folder CASCINA_2023 moves whole.
  EXPECT_EQ(contenuto(),
            ordinati({
                "CASCINA/",
                "CASCINA/Ver0001/",
                "CASCINA/Ver0001/CASCINA.RAW",
                "CASCINA/Ver0001/CASCINA.RIL",
                "CASCINA/Ver0001/CASCINAR.PRN",
                "CASCINA/Ver0001/ElabVer0001/",
                "CASCINA/Ver0001/ElabVer0001/CASCINA.PQR",
                "CASCINA/Ver0001/ElabVer0001/CASCINA.RIC",
                "CASCINA/Ver0001/ElabVer0001/CASCINAC.PRN",
                "CASCINA/Ver0001/ElabVer0001/COPIE_ZOR/",
                "CASCINA/Ver0001/ElabVer0001/COPIE_ZOR/CASCINA_2023/",
                "CASCINA/Ver0001/ElabVer0001/COPIE_ZOR/CASCINA_2023/"
                "CASCINA.RIC",
                "CASCINA/Ver0001/ElabVer0001/COPIE_ZOR/CASCINA_2023/"
                "CASCINA.RIL",
                "CASCINA/Ver0001/ElabVer0001/COPIE_ZOR/CASCINA_2024-03-01.RIC",
                "CASCINA.ZIP",
                "COPIE_ZOR/",
                "COPIE_ZOR/CASCINA_1999.RIC",
                "ORFANOR.PRN",
                "POZZO/",
                "POZZO/Ver0001/",
                "POZZO/Ver0001/POZZO.RIL",
                "POZZO/Ver0001/ElabVer0001/",
                "POZZO/Ver0001/ElabVer0001/COPIE_ZOR/",
                "POZZO/Ver0001/ElabVer0001/COPIE_ZOR/pozzo_2025.ric",
                "POZZO/Ver0001/ElabVer0001/POZZO.DXF",
                "POZZO/Ver0001/ElabVer0001/POZZO.RIC",
                "TIPO.DAT",
                "TIPO.RIC",
                "ZOR.INI",
                "pozzo.ric",
                archivio,
            }));
  // Contents travel unchanged; the file already in place is not touched.
  EXPECT_EQ(leggi("CASCINA/Ver0001/CASCINAR.PRN"),
            "contenuto di CASCINAR.PRN\r\n");
  EXPECT_EQ(leggi("POZZO/Ver0001/ElabVer0001/POZZO.DXF"),
            "contenuto di pozzo.dxf\r\n");
  EXPECT_EQ(leggi("POZZO/Ver0001/ElabVer0001/POZZO.RIC"),
            "rilievo già al suo posto");
  EXPECT_EQ(leggi("pozzo.ric"), "contenuto di pozzo.ric\r\n");
  EXPECT_EQ(leggi("CASCINA/Ver0001/ElabVer0001/COPIE_ZOR/CASCINA_2023/"
                  "CASCINA.RIL"),
            "contenuto di COPIE_ZOR/CASCINA_2023/CASCINA.RIL\r\n");

  // The archive: every file offered (the one left in place too), under
  // its old path, deflated, with its time.
  std::vector<std::string> nomi;
  // Folder entries end with "/" and carry no content, so only file entries are checked for bytes
  // and method 8, which is deflate.
  for (const auto& v : leggi_zip(archivio)) {
    SCOPED_TRACE(v.nome);
    nomi.push_back(v.nome);
    if (v.nome.ends_with("/"))
      continue;
    EXPECT_EQ(v.contenuto, "contenuto di " + v.nome + "\r\n");
    EXPECT_EQ(v.metodo, 8);
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets before comparing with the
    // times set in layout_piatto.
    if (v.nome == "CASCINA.RIC") {
      EXPECT_EQ(std::vector<int>({v.data.tm_year + 1900, v.data.tm_mon + 1,
                                  v.data.tm_mday, v.data.tm_hour,
                                  v.data.tm_min, v.data.tm_sec}),
                std::vector<int>({2024, 3, 1, 9, 41, 22}));
    }
    if (v.nome == "COPIE_ZOR/CASCINA_2023/CASCINA.RIL") {
      EXPECT_EQ(std::vector<int>({v.data.tm_year + 1900, v.data.tm_mon + 1,
                                  v.data.tm_mday, v.data.tm_hour,
                                  v.data.tm_min, v.data.tm_sec}),
                std::vector<int>({2023, 6, 30, 18, 5, 0}));
    }
  }
  // pozzo.ric is in the archive though it stayed loose, and the copied folder has an entry of its
  // own; nothing left loose by rule (TIPO, ORFANOR.PRN, ZOR.INI, CASCINA.ZIP, CASCINA_1999.RIC) is
  // archived.
  EXPECT_EQ(ordinati(nomi), ordinati({
                                "CASCINA.PQR",
                                "CASCINA.RAW",
                                "CASCINA.RIC",
                                "CASCINA.RIL",
                                "CASCINAC.PRN",
                                "CASCINAR.PRN",
                                "COPIE_ZOR/CASCINA_2023/",
                                "COPIE_ZOR/CASCINA_2023/CASCINA.RIC",
                                "COPIE_ZOR/CASCINA_2023/CASCINA.RIL",
                                "COPIE_ZOR/CASCINA_2024-03-01.RIC",
                                "COPIE_ZOR/pozzo_2025.ric",
                                "pozzo.dxf",
                                "pozzo.ric",
                                "pozzo.ril",
                            }));

  // The commands now find the moved survey as the job's latest.
  EXPECT_EQ(ultima_elaborazione("CASCINA"),
            std::make_pair(std::optional<std::string>("Ver0001"),
                           std::optional<std::string>("ElabVer0001")));
  // These library calls run in the test process and resolve "CASCINA" against the current
  // directory, the jobs folder.
  EXPECT_EQ(ultimo_scarico("CASCINA"), std::optional<std::string>("Ver0001"));

  // The file left loose brings the question back at the next start, for
  // its job only; this time the answer is no.
  const auto di_nuovo = esegui(ZOR_EXE, {dir.percorso().string()}, "n\n0\n");
  EXPECT_EQ(di_nuovo.stato, 0) << di_nuovo.errori;
  const std::string seconda = offerta("POZZO");
  EXPECT_EQ(di_nuovo.uscita.substr(0, seconda.size()), seconda);
  EXPECT_EQ(di_nuovo.uscita.substr(seconda.size(), MENU.size()), MENU);
  // A refusal writes no archive: the one zip is still the first run's.
  EXPECT_EQ(zip_presenti().size(), 1u);
}

TEST(AvvioSparsi, RispostaNoNonCambiaNiente) {
  CartellaLavori dir;
  layout_piatto();
  const auto prima = contenuto();

  // An upper-case N refuses just as the lower-case n does.
  const auto esito = esegui(ZOR_EXE, {dir.percorso().string()}, "N\n0\n");

  EXPECT_EQ(esito.stato, 0) << esito.errori;
  const std::string dialogo = offerta("CASCINA, POZZO");
  EXPECT_EQ(esito.uscita.substr(0, dialogo.size()), dialogo);
  EXPECT_EQ(esito.uscita.substr(dialogo.size(), MENU.size()), MENU);
  EXPECT_EQ(contenuto(), prima);
  EXPECT_TRUE(zip_presenti().empty());
}

TEST(AvvioSparsi, NienteDaSpostareNessunaDomanda) {
  CartellaLavori dir;
  // None of these is a loose job: the typology table, orphan reports, a copy without loose files
  // of its job, and a job already in its folder; so the program opens on the menu.
  crea({"TIPO.DAT", "ORFANO.PRN", "ORFANOC.PRN", "COPIE_ZOR/CASCINA_2024.RIC",
        "CASCINA/Ver0001/CASCINA.RIL"});
  const auto esito = esegui(ZOR_EXE, {dir.percorso().string()}, "0\n");
  EXPECT_EQ(esito.stato, 0) << esito.errori;
  EXPECT_TRUE(esito.uscita.starts_with(MENU)) << esito.uscita;
}

// A file the archive cannot hold stops everything before anything moves;
// the program goes on to the menu, and the question comes back next time.
TEST(AvvioSparsi, ArchivioImpossibileNienteSpostato) {
  CartellaLavori dir;
  layout_piatto();
  // 1978 is earlier than 1980, the first year a DOS zip date can hold, so archiving fails on this
  // file before any file moves.
  imposta_data("pozzo.dxf", 1978, 5, 2, 10, 0, 0);
  const auto prima = contenuto();

  const auto esito = esegui(ZOR_EXE, {dir.percorso().string()}, "S\n\n0\n");

  EXPECT_EQ(esito.stato, 0) << esito.errori;
  const std::string dialogo =
      offerta("CASCINA, POZZO") +
      "Spostamento non riuscito: pozzo.dxf: la data del file (1978) non può "
      "essere registrata nello zip\n"
      "\n"
      "BATTI INVIO PER CONTINUARE";
  EXPECT_EQ(esito.uscita.substr(0, dialogo.size()), dialogo);
  EXPECT_EQ(esito.uscita.substr(dialogo.size(), MENU.size()), MENU);
  // The listing matches the one taken before the run and no zip exists, so a failed archive is not
  // left behind either.
  EXPECT_EQ(contenuto(), prima);
  EXPECT_TRUE(zip_presenti().empty());
}

// An entry of a copied folder that cannot be read: the same, nothing moves.
TEST(AvvioSparsi, CopiaIlleggibileNienteSpostato) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need privileges on Windows";
#endif
  CartellaLavori dir;
  crea({"CASCINA.RIC", "COPIE_ZOR/CASCINA_2023/CASCINA.RIC"});
  // A dangling link: its target sparito.RIL does not exist, so the copied folder holds an entry
  // that cannot be read.
  fs::create_symlink("sparito.RIL", "COPIE_ZOR/CASCINA_2023/CASCINA.RIL");
  const auto prima = contenuto();

  const auto esito = esegui(ZOR_EXE, {dir.percorso().string()}, "\n\n0\n");

  EXPECT_EQ(esito.stato, 0) << esito.errori;
  // The archive name carries the time of the run, so the exact check stops at its prefix and the
  // rest is looked for with find.
  const std::string dialogo = offerta("CASCINA") +
                              "Spostamento non riuscito: Impossibile scrivere "
                              "l'archivio ZOR_prima_dello_spostamento_";
  EXPECT_EQ(esito.uscita.substr(0, dialogo.size()), dialogo);
  EXPECT_NE(esito.uscita.find(".zip: COPIE_ZOR/CASCINA_2023/CASCINA.RIL non "
                              "è un file leggibile\n\nBATTI INVIO PER "
                              "CONTINUARE" +
                              MENU),
            std::string::npos)
      << esito.uscita;
  EXPECT_EQ(contenuto(), prima);
  EXPECT_TRUE(zip_presenti().empty());
}

// A folder of sample jobs; PODERE's real survey gives command 2 something to list after the move.
const fs::path ESEMPI = test::esempi();

// Loose jobs named longer than the job prompt allows move under the name
// the prompt gives, so that a command can open them afterwards; two that
// would get one name stay loose, untouched, and the offer says why.
TEST(AvvioSparsi, NomiLunghiDiventanoNomiDaPrompt) {
  CartellaLavori dir;
  const fs::path podere = ESEMPI / "jobs" / "PODERE" / "Ver0001";
  // A 12-character name, 4 over the 8 a job name may have; CANTIERENORD cuts to CANTIERE.
  fs::copy_file(podere / "PODERE.RIL", "CANTIERENORD.RIL");
  fs::copy_file(podere / "ElabVer0001" / "PODERE.RIC", "CANTIERENORD.RIC");
  crea({"CANTIERENORDC.PRN", "VIGNETOALTO1.RIC", "VIGNETOALTO2.RIC",
        "VIGNETOALTO2R.PRN"});
  // Kept to show at the end that the survey's bytes travel unchanged though its name changes.
  const std::string ril = leggi("CANTIERENORD.RIL");

  // The move, then command 2 on the job typed by its old name.
  const auto esito = esegui(ZOR_EXE, {dir.percorso().string()},
                            "\n\n2\nCANTIERENORD\nF\n\n0\n");

  EXPECT_EQ(esito.stato, 0) << esito.errori;
  const auto zip = zip_presenti();
  ASSERT_EQ(zip.size(), 1u);
  // VIGNETOALTO1 and VIGNETOALTO2 both cut to VIGNETOA, so neither moves; each names the other as
  // the clash.
  const std::string offerta_lunghi =
      RIGA + "\n ARCHIVIO DEI LAVORI" + std::string(30, ' ') +
      std::string(VERSIONE) + "\n" + RIGA +
      "\n"
      "Ogni lavoro ora ha la sua cartella, con dentro tutti i suoi file.\n"
      "In questa cartella ci sono lavori con i file sparsi:\n"
      "\n"
      "  CANTIERENORD, VIGNETOALTO1, VIGNETOALTO2\n"
      "\n"
      "Cambiano nome, perché un lavoro si chiama con al più 8 caratteri:\n"
      "  CANTIERENORD diventa CANTIERE\n"
      "\n"
      "Restano dove sono, senza cambiare niente:\n"
      "  VIGNETOALTO1: diventerebbe VIGNETOA come VIGNETOALTO2\n"
      "  VIGNETOALTO2: diventerebbe VIGNETOA come VIGNETOALTO1\n"
      "Per spostarli, dai ai loro file un nome di al più 8 caratteri che non "
      "sia di un altro lavoro.\n"
      "\n"
      "Prima dello spostamento viene fatta una copia di tutti i file in uno "
      "zip.\n"
      "Sposto ogni lavoro nella sua cartella? (S/N) [S]: "
      "Spostati 1 lavori. Copia dei file com'erano: " +
      zip[0] + "\n\nBATTI INVIO PER CONTINUARE";
  EXPECT_EQ(esito.uscita.substr(0, offerta_lunghi.size()), offerta_lunghi);
  // The listing is written under the new name, so the prompt turned the 12 typed characters into
  // CANTIERE and found the moved job.
  EXPECT_NE(esito.uscita.find("Scritto " +
                              (dir.percorso() / "CANTIERE" / "Ver0001" /
                               "CANTIERER.PRN")
                                  .string()),
            std::string::npos)
      << esito.uscita;
  EXPECT_EQ(esito.uscita.find("LAVORO INESISTENTE"), std::string::npos);

  EXPECT_EQ(contenuto(),
            ordinati({
                "CANTIERE/",
                "CANTIERE/Ver0001/",
                "CANTIERE/Ver0001/CANTIERE.RIL",
                "CANTIERE/Ver0001/CANTIERER.PRN",
                "CANTIERE/Ver0001/ElabVer0001/",
                "CANTIERE/Ver0001/ElabVer0001/CANTIERE.RIC",
                "CANTIERE/Ver0001/ElabVer0001/CANTIEREC.PRN",
                "VIGNETOALTO1.RIC",
                "VIGNETOALTO2.RIC",
                "VIGNETOALTO2R.PRN",
                zip[0],
            }));
  EXPECT_EQ(leggi("CANTIERE/Ver0001/CANTIERE.RIL"), ril);
  EXPECT_EQ(leggi("VIGNETOALTO2R.PRN"), "contenuto di VIGNETOALTO2R.PRN\r\n");
  EXPECT_EQ(ultima_elaborazione("CANTIERE"),
            std::make_pair(std::optional<std::string>("Ver0001"),
                           std::optional<std::string>("ElabVer0001")));
  std::vector<std::string> nomi;
  for (const auto& v : leggi_zip(zip[0]))
    nomi.push_back(v.nome);
  // Only the moved job's files are archived; the two clashing jobs left untouched are not, unlike
  // pozzo.ric in the first test, which was offered and left in place.
  EXPECT_EQ(ordinati(nomi), ordinati({"CANTIERENORD.RIC", "CANTIERENORD.RIL",
                                      "CANTIERENORDC.PRN"}));
}

// A move of a renamed job, stopped after its survey had gone: the next
// start offers what is left, under the same new name, though the job's
// folder exists and no .RIC or .RIL is loose any more.
TEST(AvvioSparsi, SpostamentoFermatoRipresoAllAvvio) {
  CartellaLavori dir;
  // CANTIERENORD.RIC is already in its new place and only the .RIL and the report are still loose;
  // ALTRO.PQR stays untouched through the run.
  crea({"CANTIERE/Ver0001/ElabVer0001/CANTIERE.RIC", "CANTIERENORD.RIL",
        "CANTIERENORDR.PRN", "ALTRO.PQR"});
  // Each line holds three tab-separated fields, the loose job name, its new name and one file; the
  // screen names this list ZOR_spostamento_in_corso.txt.
  scrivi(std::string(DIARIO_SPOSTAMENTO),
         "CANTIERENORD\tCANTIERE\tCANTIERENORD.RIC\n"
         "CANTIERENORD\tCANTIERE\tCANTIERENORD.RIL\n"
         "CANTIERENORD\tCANTIERE\tCANTIERENORDR.PRN\n");

  const auto esito = esegui(ZOR_EXE, {dir.percorso().string()}, "\n\n0\n");

  EXPECT_EQ(esito.stato, 0) << esito.errori;
  const auto zip = zip_presenti();
  ASSERT_EQ(zip.size(), 1u);
  // Only the two files still loose are listed as still to go; the line for the .RIC already moved
  // is not shown.
  const std::string coda =
      "  CANTIERENORD\n"
      "\n"
      "Uno spostamento fermato a metà ha lasciato l'elenco "
      "ZOR_spostamento_in_corso.txt:\n"
      "  CANTIERENORD.RIL va in CANTIERE\n"
      "  CANTIERENORDR.PRN va in CANTIERE\n"
      "\n"
      "Cambiano nome, perché un lavoro si chiama con al più 8 caratteri:\n"
      "  CANTIERENORD diventa CANTIERE\n"
      "\n"
      "Prima dello spostamento viene fatta una copia di tutti i file in uno "
      "zip.\n"
      "Sposto ogni lavoro nella sua cartella? (S/N) [S]: "
      "Spostati 1 lavori. Copia dei file com'erano: " +
      zip[0] + "\n";
  EXPECT_NE(esito.uscita.find(coda), std::string::npos) << esito.uscita;
  // The list is gone after the resumed move completes, and both remaining files reached CANTIERE
  // under the new name.
  EXPECT_EQ(contenuto(), ordinati({
                             "ALTRO.PQR",
                             "CANTIERE/",
                             "CANTIERE/Ver0001/",
                             "CANTIERE/Ver0001/CANTIERE.RIL",
                             "CANTIERE/Ver0001/CANTIERER.PRN",
                             "CANTIERE/Ver0001/ElabVer0001/",
                             "CANTIERE/Ver0001/ElabVer0001/CANTIERE.RIC",
                             zip[0],
                         }));
}

// Every file and folder under \a radice but \a escluso, with its bytes, so
// that any change around the jobs folder shows.
std::map<std::string, std::string> fotografia(const fs::path& radice,
                                              const fs::path& escluso) {
  // Keys are generic relative paths, so the map sorts and compares the same on every platform;
  // folders map to "/" and files to their bytes.
  std::map<std::string, std::string> out;
  for (auto it = fs::recursive_directory_iterator(radice);
       it != fs::recursive_directory_iterator(); ++it) {
    if (it->path() == escluso) {
      // Skips the excluded folder without entering it, so the outer snapshot covers only what lies
      // around the jobs folder.
      it.disable_recursion_pending();
      continue;
    }
    const std::string nome = fs::relative(it->path(), radice).generic_string();
    out[nome] = it->is_directory() ? "/" : leggi(it->path());
  }
  return out;
}

// A list of a stopped move edited by hand or by a hostile program: each
// line that could take a file from outside the jobs folder, move one out
// of it, or take the settings, the typology table or a whole job is
// refused with its number, and nothing around the jobs folder changes.
TEST(AvvioSparsi, ElencoManomessoNonEsceDallaCartella) {
  CartellaLavori dir;
  // The jobs folder is a subfolder of the test folder, and fuori lies beside it, so "../" paths
  // and absolute paths both have a real target outside it.
  const fs::path lavori = dir.percorso() / "lavori";
  const fs::path fuori = dir.percorso() / "fuori";
  const std::string assoluto = fs::absolute(fuori).string();
  struct Caso {
    const char* nome;
    std::string elenco;
    std::string perche;
  };
  const std::vector<Caso> casi = {
      {"sopra la cartella", "ESTERNO\tESTERNO\t../ESTERNO.RIC\n",
       "percorso fuori dalla cartella dei lavori"},
      {"percorso assoluto", "ESTERNO\tESTERNO\t" + assoluto + "/ESTERNO.RIC\n",
       "percorso fuori dalla cartella dei lavori"},
      {"dalle copie in su", "ESTERNO\tESTERNO\tCOPIE_ZOR/../../ESTERNO.RIC\n",
       "percorso fuori dalla cartella dei lavori"},
      {"una cartella di fuori", "FUORI\tFUORI\t../fuori\n",
       "percorso fuori dalla cartella dei lavori"},
      {"lavoro assoluto", "SEGRETO\t" + assoluto + "\tSEGRETO.PQR\n",
       assoluto + " non è il nome di lavoro di SEGRETO"},
      {"lavoro sopra", "SEGRETO\t..\tSEGRETO.PQR\n",
       ".. non è il nome di lavoro di SEGRETO"},
      {"nome sparso sopra", "../ESTERNO\tESTERNO\t../ESTERNO.RIC\n",
       "percorso fuori dalla cartella dei lavori"},
      {"tabella delle tipologie", "TIPO\tTIPO\tTIPO.DAT\n",
       "non è mai il file di un lavoro"},
      {"impostazioni", "ZOR\tZOR\tZOR.CFG\n", "non è mai il file di un lavoro"},
      {"un lavoro intero", "PODERE\tPODERE\tPODERE\n", "è una cartella"},
      {"un lavoro dentro un altro", "A\tA\tPODERE\n",
       "non è un file del lavoro A"},
      {"campi in più", "SEGRETO\tSEGRETO\tSEGRETO.PQR\t../ESTERNO.RIC\n",
       "non ha i tre campi di uno spostamento"},
  };
  // Both folders are rebuilt for each case, so a file one case moved could not hide a move in the
  // next.
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    fs::remove_all(lavori);
    fs::remove_all(fuori);
    // The file "../ESTERNO.RIC" names, one level above the jobs folder.
    scrivi(dir.percorso() / "ESTERNO.RIC", "di un altro");
    scrivi(fuori / "ESTERNO.RIC", "di un altro ancora");
    scrivi(fuori / "dentro" / "LETTERA.TXT", "privata");
    scrivi(lavori / "ZOR.CFG", "porta=COM1\n");
    scrivi(lavori / "TIPO.DAT", "tabella");
    scrivi(lavori / "SEGRETO.PQR", "punti");
    scrivi(lavori / "COPIE_ZOR" / "NOTE.TXT", "di nessun lavoro");
    scrivi(lavori / "PODERE/Ver0001/ElabVer0001/PODERE.RIC", "rilievo");
    scrivi(lavori / std::string(DIARIO_SPOSTAMENTO), c.elenco);
    const auto prima = fotografia(dir.percorso(), lavori);
    // lavori/"nessuno" never exists, so nothing inside the jobs folder is excluded.
    const auto dentro = fotografia(lavori, lavori / "nessuno");

    const auto esito = esegui(ZOR_EXE, {lavori.string()}, "S\n\n0\n");

    EXPECT_EQ(esito.stato, 0) << esito.errori;
    // Each list has a single line, so each refusal reads "riga 1".
    EXPECT_NE(esito.uscita.find("  riga 1 rifiutata, " + c.perche + ": "),
              std::string::npos)
        << esito.uscita;
    EXPECT_NE(esito.uscita.find("Quello che le righe rifiutate nominano resta "
                                "com'è.\n\nBATTI INVIO PER CONTINUARE"),
              std::string::npos)
        << esito.uscita;
    EXPECT_EQ(fotografia(dir.percorso(), lavori), prima);
    // Inside, nothing moved either; the list, all refused, is gone.
    auto resta = dentro;
    // Apart from the list being removed, the inside must be byte for byte as before.
    resta.erase(std::string(DIARIO_SPOSTAMENTO));
    EXPECT_EQ(fotografia(lavori, lavori / "nessuno"), resta);
  }
}

// A list longer than the files there are is refused whole: the move it
// names does not happen.  One of two million lines is not even read.
TEST(AvvioSparsi, ElencoTroppoLungoRifiutato) {
  // Each line is 20 bytes (ALFA, tab, ALFA, tab, ALFAR.PRN, newline: 4+1+4+1+9+1), so two million
  // lines make the 40000000 bytes the message reports.
  const std::vector<std::pair<int, std::string>> casi = {
      {1000, "ha 1000 righe, troppe per i 2 file che ci sono"},
      {2000000, "è troppo lungo (40000000 byte) per i 2 file che ci sono"},
  };
  for (const auto& [righe, perche] : casi) {
    SCOPED_TRACE(righe);
    CartellaLavori dir;
    crea({"ALFAR.PRN"});
    std::string elenco;
    for (int i = 0; i < righe; ++i)
      elenco += "ALFA\tALFA\tALFAR.PRN\n";
    scrivi(std::string(DIARIO_SPOSTAMENTO), elenco);
    elenco.clear();
    const auto prima = contenuto();

    // No question is asked, so one Enter continues past the message and 0 leaves.
    const auto esito = esegui(ZOR_EXE, {dir.percorso().string()}, "\n0\n");

    EXPECT_EQ(esito.stato, 0) << esito.errori;
    EXPECT_NE(esito.uscita.find(
                  "lasciato l'elenco ZOR_spostamento_in_corso.txt:\n"
                  "  non si usa: " +
                  perche +
                  "\n"
                  "Quello che le righe rifiutate nominano resta com'è.\n"),
              std::string::npos)
        << esito.uscita.substr(0, 2000);
    // What must remain is what was there before minus the list: ALFAR.PRN stays loose.
    auto resta = prima;
    resta.erase(
        std::find(resta.begin(), resta.end(), std::string(DIARIO_SPOSTAMENTO)));
    EXPECT_EQ(contenuto(), resta);
  }
}

// When no loose job can move, the offer explains and asks nothing.
TEST(AvvioSparsi, NessunLavoroSpostabileNessunaDomanda) {
  CartellaLavori dir;
  // CANTIERENORD would cut to CANTIERE, which is already a job folder, so no loose job can move.
  crea({"CANTIERENORD.RIC", "CANTIERE/Ver0001/CANTIERE.RIL"});
  const auto prima = contenuto();

  const auto esito = esegui(ZOR_EXE, {dir.percorso().string()}, "\n0\n");

  EXPECT_EQ(esito.stato, 0) << esito.errori;
  const std::string coda =
      "  CANTIERENORD\n"
      "\n"
      "Restano dove sono, senza cambiare niente:\n"
      "  CANTIERENORD: diventerebbe CANTIERE, che c'è già\n"
      "Per spostarli, dai ai loro file un nome di al più 8 caratteri che non "
      "sia di un altro lavoro.\n"
      "\nBATTI INVIO PER CONTINUARE";
  // The explanation is followed straight by the Enter prompt and the menu, with no S/N question
  // and no archive.
  EXPECT_NE(esito.uscita.find(coda + MENU), std::string::npos)
      << esito.uscita;
  EXPECT_EQ(contenuto(), prima);
  EXPECT_TRUE(zip_presenti().empty());
}

}  // namespace
}  // namespace zor
