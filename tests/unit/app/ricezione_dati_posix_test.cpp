// Storing a download when it cannot go where it belongs: the bytes and the
// lines reach the rescue folder before anything is asked, and another job
// name stores them properly.
#include "app/ricezione_dati.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <regex>

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "archive/archivio.h"
#include "base/errore.h"
#include "support/guasti.h"
#include "support/supporto.h"

namespace zor {
namespace {

namespace fs = std::filesystem;
using test::contenuto;
using test::leggi;
using Nomi = std::vector<std::string>;

const std::string GREZZI = "2=A\r\n5=P1\r\n7=1\r\n8=2\r\n9=3\r\n$\r\n";
const std::vector<std::string> RIGHE = {"2=A", "5=P1", "7=1", "8=2", "9=3"};
const std::string RIL = "2=A\r\n5=P1\r\n7=1\r\n8=2\r\n9=3\r\n\x1a";

std::span<const std::uint8_t> byte_di(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The only folder of \a radice, which must be named JOB_YYYYMMDD_HHMMSS.
fs::path unico_recupero(const fs::path& radice, const std::string& nome) {
  const Nomi n = contenuto(radice);
  EXPECT_EQ(n.size(), 1u);
  if (n.size() != 1)
    return {};
  EXPECT_TRUE(std::regex_match(n[0], std::regex(nome + "_\\d{8}_\\d{6}")))
      << n[0];
  return radice / n[0];
}

struct Risultato {
  Deposito scarico;
  std::string schermo;
};

Risultato conserva(const std::string& risposte,
                   const std::vector<std::string>& righe = RIGHE) {
  test::Console con(risposte);
  Risultato r{
      conserva_scarico("LAV", byte_di(GREZZI), righe), ""};
  r.schermo = con.uscita();
  return r;
}

TEST(ConservaScarico, SenzaGuastiNessunaDomanda) {
  test::CartellaLavori dir;
  const Risultato r = conserva("");
  EXPECT_EQ(r.schermo, "");
  EXPECT_EQ(r.scarico.nome, "LAV");
  EXPECT_EQ(r.scarico.ver, "Ver0001");
  EXPECT_EQ(r.scarico.ril, fs::path("LAV/Ver0001/LAV.RIL"));
  EXPECT_EQ(leggi("LAV/Ver0001/LAV.RIL"), RIL);
  EXPECT_EQ(leggi("LAV/Ver0001/LAV.RAW"), GREZZI);
  EXPECT_FALSE(fs::exists("RECUPERO"));
}

// Each way the job's own place can refuse the data; each time the data
// are rescued at once and a second name stores them.
TEST(ConservaScarico, RecuperoEAltroNome) {
  struct Caso {
    const char* descrizione;
    std::function<void()> prepara;
    std::string errore;
  };
  const Caso casi[] = {
      {"a file named like the job", [] { test::scrivi("LAV", "x"); },
       "Impossibile creare la cartella " + test::percorso_nativo("LAV/Ver0001") +
           ": Not a directory"},
      {"the job is full",
       [] { fs::create_directories("LAV/Ver9999"); },
       "LAVORO PIENO: " + test::percorso_nativo("LAV/Ver9999") +
           " è l'ultima cartella possibile, usa un altro nome"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    test::CartellaLavori dir;
    c.prepara();
    const Risultato r = conserva("altro\n");
    const fs::path rec = unico_recupero("RECUPERO", "LAV");
    EXPECT_EQ(leggi(rec / "LAV.RIL"), RIL);
    EXPECT_EQ(leggi(rec / "LAV.RAW"), GREZZI);
    EXPECT_EQ(r.schermo,
              "ERRORE : " + c.errore + "\n" +
                  "DATI RICEVUTI SALVATI IN " + rec.string() + "\n" +
                  "Per metterli in un lavoro batti il suo nome (INVIO = "
                  "lasciali dove sono).\nNome Lavoro: ");
    EXPECT_EQ(r.scarico.nome, "ALTRO");
    EXPECT_EQ(r.scarico.ver, "Ver0001");
    EXPECT_EQ(leggi("ALTRO/Ver0001/ALTRO.RIL"), RIL);
    EXPECT_EQ(leggi("ALTRO/Ver0001/ALTRO.RAW"), GREZZI);
  }
}

TEST(ConservaScarico, DiscoPienoRestaInRecupero) {
  test::CartellaLavori dir;
  Risultato r;
  {
    test::Guasto g(test::Passo::SCRIVI, ENOSPC);
    r = conserva("\n");
    EXPECT_TRUE(g.scattato());
  }
  const fs::path rec = unico_recupero("RECUPERO", "LAV");
  EXPECT_EQ(r.scarico.nome, "");
  EXPECT_EQ(r.scarico.ver, "");
  EXPECT_EQ(r.scarico.ril, rec / "LAV.RIL");
  EXPECT_EQ(leggi(rec / "LAV.RIL"), RIL);
  EXPECT_EQ(leggi(rec / "LAV.RAW"), GREZZI);
  EXPECT_NE(r.schermo.find("ERRORE : Impossibile scrivere " +
                           test::percorso_nativo("LAV/Ver0001/LAV.RAW") +
                           ": No space left on device\n"),
            std::string::npos)
      << r.schermo;
  // The half-made download holds no .RIL, so it is no download.
  EXPECT_EQ(contenuto("LAV/Ver0001"), Nomi{});
}

TEST(ConservaScarico, ByteSenzaRigheInRecupero) {
  test::CartellaLavori dir;
  test::scrivi("LAV", "x");
  const Risultato r = conserva("\n", {});
  const fs::path rec = unico_recupero("RECUPERO", "LAV");
  EXPECT_EQ(contenuto(rec), Nomi{"LAV_ILLEGGIBILE.RAW"});
  EXPECT_EQ(leggi(rec / "LAV_ILLEGGIBILE.RAW"), GREZZI);
  EXPECT_EQ(r.scarico.ril, fs::path());
}

// A jobs folder that cannot be written at all: the rescue goes to the
// user's own folder, and with that unwritable too, to the temporary one.
TEST(ConservaScarico, CartellaLavoriNonScrivibile) {
  test::CartellaLavori dir;
  fs::create_directories("lavori");
  fs::create_directories("casa");
  fs::create_directories("tmp");
  fs::permissions("casa", fs::perms::all);
  fs::permissions("tmp", fs::perms::all);
  fs::permissions("lavori", fs::perms(0555));
  fs::permissions(".", fs::perms(0755));  // the other user must get in
  const fs::path base = fs::current_path();
  // Stored by a user who may not write in the jobs folder: true when the
  // download went into \a cartella's rescue folder.
  const auto salvato_in = [&](const char* cartella) {
    return test::come_utente_comune([&] {
             fs::current_path("lavori");
             setenv("HOME", (base / "casa").c_str(), 1);
             setenv("TMPDIR", (base / "tmp").c_str(), 1);
             const Risultato r = conserva("\n");
             return r.scarico.ril.parent_path().parent_path() ==
                            base / cartella / "ZOR_RECUPERO"
                        ? 0
                        : 1;
           }) == 0;
  };
  EXPECT_TRUE(salvato_in("casa"));
  const fs::path rec = unico_recupero(base / "casa" / "ZOR_RECUPERO", "LAV");
  EXPECT_EQ(leggi(rec / "LAV.RIL"), RIL);
  EXPECT_EQ(contenuto("lavori"), Nomi{});

  fs::permissions("casa/ZOR_RECUPERO", fs::perms(0555));
  EXPECT_TRUE(salvato_in("tmp"));
  EXPECT_EQ(leggi(unico_recupero(base / "tmp" / "ZOR_RECUPERO", "LAV") /
                  "LAV.RAW"),
            GREZZI);
  fs::permissions("casa/ZOR_RECUPERO", fs::perms::all);
  fs::permissions("lavori", fs::perms::all);
}

// Nowhere to write: the screen says so, and no other name is asked for
// again once the answer is empty.
TEST(ConservaScarico, NessunPostoLoDice) {
  test::CartellaLavori dir;
  fs::create_directories("lavori");
  fs::permissions("lavori", fs::perms(0555));
  fs::permissions(".", fs::perms(0755));
  const fs::path base = fs::current_path();
  EXPECT_EQ(test::come_utente_comune([&] {
              fs::current_path("lavori");
              setenv("HOME", "/proc/nessuna", 1);
              setenv("TMPDIR", "/proc/nessuna", 1);
              const Risultato r = conserva("\n");
              return r.scarico.ril.empty() &&
                             r.schermo.find("DATI RICEVUTI NON SALVATI: "
                                            "nessuna cartella di recupero "
                                            "scrivibile (") !=
                                 std::string::npos &&
                             r.schermo.find("(INVIO = rinuncia, i dati "
                                            "andranno persi).\n") !=
                                 std::string::npos
                         ? 0
                         : 1;
            }),
            0);
  fs::permissions("lavori", fs::perms::all);
}

// A rescue place whose names are all taken is tried a bounded number of
// times and then given up for the next place: it never loops for ever.
TEST(ConservaScarico, NomiPresiPostoSeguente) {
  test::CartellaLavori dir;
  test::scrivi("LAV", "x");
  // Every name the next few seconds could give, with its hundred suffixes.
  const auto adesso = std::chrono::system_clock::now();
  for (int s = 0; s < 5; ++s) {
    const std::string stelo =
        fmt::format("LAV_{:%Y%m%d_%H%M%S}",
                    fmt::localtime(std::chrono::system_clock::to_time_t(
                        adesso + std::chrono::seconds(s))));
    fs::create_directories("RECUPERO/" + stelo);
    for (int k = 2; k <= 100; ++k)
      fs::create_directories(fmt::format("RECUPERO/{}_{}", stelo, k));
  }
  const std::string casa = (fs::current_path() / "casa").string();
  const char* prima = std::getenv("HOME");
  const std::string home = prima ? prima : "";
  setenv("HOME", casa.c_str(), 1);
  const Risultato r = conserva("\n");
  if (prima)
    setenv("HOME", home.c_str(), 1);
  else
    unsetenv("HOME");
  const fs::path rec = unico_recupero(fs::path(casa) / "ZOR_RECUPERO", "LAV");
  EXPECT_EQ(r.scarico.ril, rec / "LAV.RIL");
  EXPECT_EQ(leggi(rec / "LAV.RIL"), RIL);
  EXPECT_EQ(contenuto("RECUPERO").size(), 500u);
}

// At the rescue prompt a job that has downloads is asked about as command
// 1 asks, and a name that can be no job (the rescue folder's, one with a
// control character) is refused and asked again.
TEST(ConservaScarico, AltroNomeComeComando1) {
  const std::string domanda =
      "ALTRO.RIL > Esiste!!  CREO IL NUOVO SCARICO Ver0002? (S/N) [N]: ";
  const std::string invito =
      "Per metterli in un lavoro batti il suo nome (INVIO = lasciali dove "
      "sono).\nNome Lavoro: ";
  const struct {
    const char* descrizione;
    std::string risposte;
    std::string dopo_il_recupero;  // the screen after "SALVATI IN ..."
    const char* ver;               // where ALTRO's new download went
  } casi[] = {
      {"yes", "altro\ns\n", invito + domanda, "Ver0002"},
      {"no, then nothing", "altro\nn\n\n", invito + domanda + invito, ""},
      {"the rescue folder", "recupero\n\n",
       invito + "NOME DI LAVORO NON VALIDO\n" + invito, ""},
      {"a control character", std::string("al\x01tro\n\n", 8),
       invito + "NOME DI LAVORO NON VALIDO\n" + invito, ""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.descrizione);
    test::CartellaLavori dir;
    test::scrivi("LAV", "x");
    test::scrivi("ALTRO/Ver0001/ALTRO.RIL", "2=Z\r\n\x1a");
    const Risultato r = conserva(c.risposte);
    const fs::path rec = unico_recupero("RECUPERO", "LAV");
    const std::string inizio =
        "DATI RICEVUTI SALVATI IN " + rec.string() + "\n";
    const auto dove = r.schermo.find(inizio);
    ASSERT_NE(dove, std::string::npos) << r.schermo;
    EXPECT_EQ(r.schermo.substr(dove + inizio.size()), c.dopo_il_recupero);
    EXPECT_EQ(r.scarico.ver, c.ver);
    EXPECT_EQ(sottocartelle("ALTRO", "Ver").size(),
              std::string(c.ver).empty() ? 1u : 2u);
    EXPECT_EQ(contenuto("RECUPERO"), Nomi{rec.filename().string()});
  }
}

}  // namespace
}  // namespace zor
