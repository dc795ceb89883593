// The survey editor: record screens, commands, saving, and the new job
// command.
#include "app/gestione_rilievo.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/versione.h"
#include "archive/archivio.h"
#include "archive/tipologie.h"
#include "support/supporto.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

Tipologie tipologie() {
  Tipologie tip;
  tip.tab[5] = {"SPIGOLO FABBRICATO", 1, 1, 1};
  return tip;
}

TEST(ModificaRecord, Osservazione) {
  Record r('.', "P1", 70, 90, 100, 1.3, 0, "VECCHIA");
  // "S" and "x" are no observation types; the name is cut to 5 characters,
  // the description to 20; a code of 40000 does not fit the file.
  test::Console con(
      "S\nx\n>\nABCDEFG\n40000\n5\nDESCRIZIONE DI VENTI CARATTERI\n"
      "10,5\n\n\n1.5\n");
  modifica_record(r, tipologie(), false);
  EXPECT_EQ(r, Record('>', "ABCDE", 10.5, 90, 100, 1.5, 5,
                      "DESCRIZIONE DI VENTI"));
  EXPECT_EQ(con.uscita(),
            "Tipo ( . < > * ) [.]: Tipo ( . < > * ) [.]: "
            "Tipo ( . < > * ) [.]: Punto [P1]: "
            "Codice tipologia [0]:   numero intero non valido\n"
            "Codice tipologia [0]:    = SPIGOLO FABBRICATO\n"
            "Descrizione [VECCHIA]: Azimut (gon) [70]: Zenit (gon) [90]: "
            "Dist. inclinata [100]: H rif. (prisma) [1.3]: ");
}

TEST(ModificaRecord, Stazione) {
  Record r('S', "A1", 0, 0, 0, 1.23456, 3, "VERTICE");
  test::Console con("\n\n\n\n");
  modifica_record(r, tipologie(), true);
  // Accepting the shown height keeps it as shown, to 4 decimals.
  EXPECT_EQ(r, Record('S', "A1", 0, 0, 0, 1.2346, 3, "VERTICE"));
  EXPECT_EQ(con.uscita(),
            "Codice Stazione [A1]: Altezza strumentale [1.2346]: "
            "Tipologia stazione [3]: Descrizione [VERTICE]: ");
}

TEST(ModificaRecord, TipoIgnotoAFineInput) {
  // A type loaded from a file may be any byte; once the input has ended the
  // record keeps it instead of asking for ever.
  Record r('#', "P1");
  test::Console con("");
  modifica_record(r, tipologie(), false);
  EXPECT_EQ(r.tipo, '#');
}

// A survey of two stations: A with three observations, B with none.
Rilievo esempio() {
  Rilievo ril("LAV", "261015", "Ver0001", "ElabVer0001");
  ril.rec = {
      Record('S', "A", 0, 0, 0, 1.5, 5, "VERTICE"),
      Record('.', "P1", 70, 90, 100, 1.3, 5),
      Record('>', "B", 50, 100, 100, 1.5, 0, "STAZIONE B LONTANA"),
      Record('*', "X", 0, 100, 10, 0),
      Record('S', "B"),
  };
  return ril;
}

std::vector<Record> carica() {
  return carica_rilievo("LAV", "Ver0001", "ElabVer0001").rec;
}

const std::string RIGA78(78, '=');

TEST(GestioneRilievo, SchermoStazione) {
  test::CartellaLavori dir;
  salva_rilievo(esempio());
  salva_tipologie(tipologie());
  Cfg cfg;
  test::Console con("LAV\nA\nD\n\n\n");
  gestione_rilievo(cfg);
  const std::string testata_lavoro =
      RIGA78 + "\n GESTIONE RILIEVO  -  LAV.: LAV  data: 15/10/26         " +
      std::string(VERSIONE) + "\n" + RIGA78 +
      "\n- N. stazioni inserite :    2           - N. punti di dettaglio :"
      "     3\nStazioni: A B\n\nINVIO = esci   N = nuova stazione in fondo\n"
      "Stazione: ";
  const std::string testata_stazione =
      RIGA78 + "\n GESTIONE RILIEVO  -  LAV.: LAV                   " +
      std::string(VERSIONE) + "\n" + RIGA78 +
      "\nCodice Stazione : A      Altezza strumentale : 1.500   Tipologia "
      "stazione : 5 VERTICE\n\n";
  const std::string comandi =
      "\nM n = modifica   C n = cancella   I n = inserisci dopo n (0 = in "
      "testa)\nS = dati stazione   K = cancella stazione   D = dist. "
      "orizz./incl.   INVIO = torna\nComando: ";
  const std::string atteso =
      RIGA78 + "\n GESTIONE RILIEVO                                 " +
      std::string(VERSIONE) + "\n" + RIGA78 + "\nNome Lavoro: " +
      "LAV - Ver0001 - ElabVer0001 del 15/10/2026\n" + testata_lavoro +
      testata_stazione +
      " N. T Punto Cod Tipo             Descrizione     Azimut     Zenit "
      "Dist.Inc. H Rif.\n"
      "  1 . P1      5 SPIGOLO FABBRICA                70.0000   90.0000   "
      "100.000  1.300\n"
      "  2 > B       0                  STAZIONE B L   50.0000  100.0000   "
      "100.000  1.500\n"
      "  3 * X       0                                  0.0000  100.0000    "
      "10.000  0.000\n" +
      comandi + testata_stazione +
      " N. T Punto Cod Tipo             Descrizione     Azimut     Zenit  "
      "Dist.Or. H Rif.\n"
      "  1 . P1      5 SPIGOLO FABBRICA                70.0000   90.0000    "
      "98.769  1.300\n"
      "  2 > B       0                  STAZIONE B L   50.0000  100.0000   "
      "100.000  1.500\n"
      "  3 * X       0                                  0.0000  100.0000    "
      "10.000  0.000\n" +
      comandi + testata_lavoro;
  EXPECT_EQ(con.uscita(), atteso);
}

TEST(GestioneRilievo, ComandiIgnorati) {
  test::CartellaLavori dir;
  salva_rilievo(esempio());
  const std::string prima = test::leggi(file_rilievo(esempio()));
  Cfg cfg;
  // Wrong numbers, missing numbers and unknown words change nothing, so
  // there is no save question; "a" does not open "A".
  test::Console con("LAV\na\n\nA\nM 0\nM 4\nC\nC 1x\nI 4\nX 1\n\n\n");
  gestione_rilievo(cfg);
  EXPECT_NE(con.uscita().find("ERRORE - STAZIONE NON TROVATA\n\nBATTI INVIO"),
            std::string::npos);
  EXPECT_EQ(con.uscita().find("Salvo"), std::string::npos);
  EXPECT_EQ(test::leggi(file_rilievo(esempio())), prima);
}

TEST(GestioneRilievo, RifiutoDelSalvataggioLasciaIlFile) {
  test::CartellaLavori dir;
  salva_rilievo(esempio());
  const std::string prima = test::leggi(file_rilievo(esempio()));
  Cfg cfg;
  // C 1 answered no still marks the survey modified; K deletes A and its
  // points in memory; the save is declined.
  test::Console con("LAV\nA\nc 1\nN\nK\nS\n\nN\n");
  gestione_rilievo(cfg);
  EXPECT_NE(con.uscita().find("Cancello il punto P1? (S/N) [N]: "),
            std::string::npos);
  EXPECT_NE(con.uscita().find(
                "Cancello la stazione A e i suoi 3 punti? (S/N) [N]: "),
            std::string::npos);
  EXPECT_TRUE(con.uscita().ends_with(
      "Salvo le modifiche in " +
      test::percorso_nativo("LAV/Ver0001/ElabVer0001/LAV.RIC") +
      "? (S/N) [S]: "));
  EXPECT_EQ(test::leggi(file_rilievo(esempio())), prima);
}

TEST(GestioneRilievo, InserisciCancellaEFineInputSalva) {
  test::CartellaLavori dir;
  salva_rilievo(esempio());
  Cfg cfg;
  const std::string nuovo_punto = ".\nQ\n\n\n1\n2\n3\n4\n";
  // On B: I 0 adds Q at the top, I 1 adds R after it, I 0 with an empty
  // name adds nothing.  On A: C 3 deletes X.  Then a new station C at the
  // end, a new station with no name (dropped), and the end of input, which
  // leaves both screens and saves.
  test::Console con("LAV\nB\nI 0\n" + nuovo_punto + "I 1\n>\nR\n\n\n\n\n\n\n" +
                    "I 0\n.\n\n\n\n\n\n\n\n\nA\nC 3\nS\n\nN\nC\n\n\n\nN\n");
  gestione_rilievo(cfg);
  const std::vector<Record> atteso = {
      Record('S', "A", 0, 0, 0, 1.5, 5, "VERTICE"),
      Record('.', "P1", 70, 90, 100, 1.3, 5),
      Record('>', "B", 50, 100, 100, 1.5, 0, "STAZIONE B LONTANA"),
      Record('S', "B"),
      Record('.', "Q", 1, 2, 3, 4),
      Record('>', "R"),
      Record('S', "C"),
  };
  EXPECT_EQ(carica(), atteso);
  EXPECT_TRUE(con.uscita().ends_with("Salvato.\n\nBATTI INVIO PER CONTINUARE"));
}

TEST(InizializzaLavoro, NuovoEPoiConferma) {
  test::CartellaLavori dir;
  Cfg cfg;
  {
    test::Console con("nuovo\n");
    inizializza_lavoro(cfg);
    EXPECT_NE(con.uscita().find(
                  "Creato rilievo vuoto " +
                  test::percorso_nativo("NUOVO/Ver0001/ElabVer0001/NUOVO.RIC") +
                  ": "
                  "inserisci stazioni e punti da Gestione Rilievo (4).\n"),
              std::string::npos);
  }
  EXPECT_EQ(fs::file_size("NUOVO/Ver0001/ElabVer0001/NUOVO.RIC"), 93u);
  {
    test::Console con("NUOVO\n\n");  // not confirmed: nothing made
    inizializza_lavoro(cfg);
    EXPECT_TRUE(con.uscita().ends_with(
        "NUOVO.RIC > Esistente - Confermi (S/N) [N]: "));
  }
  EXPECT_FALSE(fs::exists("NUOVO/Ver0002"));
  {
    test::Console con("NUOVO\ns\n");
    inizializza_lavoro(cfg);
  }
  EXPECT_TRUE(fs::exists("NUOVO/Ver0002/ElabVer0001/NUOVO.RIC"));
}

}  // namespace
}  // namespace zor
