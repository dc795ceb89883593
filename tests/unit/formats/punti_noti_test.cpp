// Known points and orientations files: what a surveyor writes by hand
// reads back, and every bad file is refused with its line.
#include "formats/punti_noti.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "base/errore.h"

namespace zor {
namespace {

// Runs leggi_punti_noti with the default rule for repeated names and returns the Errore's message.
// The file name "LAV.CAP" given here is the prefix every expected message starts with. Only Errore
// is caught, so any other exception fails the test that called it.
std::string messaggio(std::string_view testo) {
  try {
    leggi_punti_noti(testo, "LAV.CAP");
  } catch (const Errore& e) {
    return e.what();
  }
  // An empty string means the text was read without error.
  return "";
}

TEST(PuntiNoti, ScrittiAManoSiLeggono) {
  // A byte order mark, CR LF and bare LF endings, a blank line, comment lines, a header in mixed
  // case with spaces round its names, padded fields, a decimal comma, exponent notation and empty
  // trailing fields. Only three points come out, so everything but the three data lines is
  // skipped.
  const std::string testo =
      "\xEF\xBB\xBF# capisaldi del podere\r\n"
      "\r\n"
      "Nome ; Est ; Nord ; Quota ; Codice ; Origine\r\n"
      "K1;1000.000;2000.000;100.5;CAPOSALDO;utente\r\n"
      "  K2 ; 1050,25 ; 2010,5\n"
      "# una nota\n"
      "Città;-1e3;0;;;\n";
  const std::vector<PuntoNoto> p = leggi_punti_noti(testo, "LAV.CAP");
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].nome, "K1");
  EXPECT_EQ(p[0].e, 1000.0);
  EXPECT_EQ(p[0].n, 2000.0);
  EXPECT_EQ(p[0].q, 100.5);
  EXPECT_EQ(p[0].codice, "CAPOSALDO");
  EXPECT_EQ(p[0].origine, "utente");
  /* Decimal comma, height missing. */
  EXPECT_EQ(p[1].nome, "K2");
  EXPECT_EQ(p[1].e, 1050.25);
  EXPECT_EQ(p[1].n, 2010.5);
  // A height left out and a height given as an empty field (p[2] below) both read as NaN.
  EXPECT_TRUE(std::isnan(p[1].q));
  /* Five characters, one of two bytes; an empty height. */
  EXPECT_EQ(p[2].nome, "Città");
  EXPECT_EQ(p[2].e, -1000.0);
  EXPECT_TRUE(std::isnan(p[2].q));
}

// The coordinates an instrument computed give a point once for each sight
// of it: a traverse station measured from both neighbours is written
// twice, and reads back twice; known points never do.
TEST(PuntiNoti, CoordinateStrumentoRipetonoINomi) {
  const std::string testo =
      "nome;est;nord;quota;codice;origine\n"
      "S2;1000.0000;2000.0000;100.0000;S1;Ver0001/LAV.RIL riga 303\n"
      "S2;1000.0030;1999.9980;100.0010;S3;Ver0001/LAV.RIL riga 604\n";
  const std::vector<PuntoNoto> p =
      leggi_punti_noti(testo, "LAV.STR", NomiRipetuti::AMMESSI);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].codice, "S1");
  EXPECT_EQ(p[1].codice, "S3");
  // The text "1000.0030" need not give exactly the double 1000.003, so a four-ulp comparison is
  // used.
  EXPECT_DOUBLE_EQ(p[1].e, 1000.003);
  EXPECT_EQ(messaggio(testo),
            "LAV.CAP: riga 3: punto S2 già dato alla riga 2");
}

TEST(PuntiNoti, ScrittiERiletti) {
  std::vector<PuntoNoto> p(2);
  // A semicolon inside the code and a line feed inside the origin would break the line format if
  // written as they are. The expected text shows them as a space and as nothing.
  p[0] = {"K1", 1000.12346, -2000.0, 100.0, "COD;X", "Ver0001/LAV.RIL riga 4"};
  p[1] = {"P 2", 0.0, 0.0, std::nan(""), "", "utente\n"};
  // Each line of the title becomes a "# " comment. The lowercase header follows it. Coordinates
  // get four decimals, so 1000.12346 is written as 1000.1235. A NaN height and an empty code are
  // both written as empty fields.
  const std::string t = testo_punti_noti(p, "Punti noti\ndel lavoro LAV");
  EXPECT_EQ(t,
            "# Punti noti\n"
            "# del lavoro LAV\n"
            "nome;est;nord;quota;codice;origine\n"
            "K1;1000.1235;-2000.0000;100.0000;COD X;Ver0001/LAV.RIL riga 4\n"
            "P 2;0.0000;0.0000;;;utente\n");
  // Reading back gives the rounded 1000.1235, not the value first written.
  const std::vector<PuntoNoto> r = leggi_punti_noti(t, "LAV.NOT");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].nome, "K1");
  EXPECT_DOUBLE_EQ(r[0].e, 1000.1235);
  EXPECT_EQ(r[1].nome, "P 2");
  EXPECT_TRUE(std::isnan(r[1].q));
}

// The file's name given apart from each origin writes the lines the
// origins with the name in front of them write, whatever the origin, the
// code and the height hold, and whatever the name in front is.
TEST(PuntiNoti, FileDavantiAllOrigine) {
  // 3 file prefixes × 7 origins × 6 codes × 3 heights = 378 combinations. They include separators,
  // control bytes, tabs and leading or trailing spaces, together with a NaN height and magnitudes
  // up to 1e300.
  for (const std::string file :
       {"Ver0001/LAV.RIL ", " Ver0001/LAV.RIL ", "Ver;0001 "})
    for (const std::string origine : {"riga 4", "", " riga 4", "riga 4 ",
                                      "riga;4", "\triga 4", "riga\x01"})
      for (const std::string codice : {"S1", "", " S1", "S1 ", "S;1", "S\n1"})
        for (const double q : {3.0, std::nan(""), -1e300}) {
          std::vector<PuntoNoto> p = {
              {"K1", 1.0, 2.0, q, codice, origine},
              {"K2", -0.00004, 1e300, 0.5, codice, origine}};
          std::string scritto;
          // The written text reaches scritto only through the callback given to Tampone. svuota is
          // called before the comparison, so the check sees everything written up to that call.
          Tampone out([&](std::string_view b) { scritto += b; });
          scrivi_punti_noti(out, p, "", file);
          out.svuota();
          // The expected text is built by putting the same prefix in front of each origin and
          // writing with testo_punti_noti.
          for (PuntoNoto& x : p)
            x.origine.insert(0, file);
          EXPECT_EQ(scritto, testo_punti_noti(p, ""))
              << file << "|" << origine << "|" << codice << "|" << q;
        }
}

TEST(PuntiNoti, FileErratiRifiutatiConLaRiga) {
  struct Caso {
    const char* testo;
    const char* messaggio;
  };
  const Caso casi[] = {
      /* Missing columns. */
      {"nome;est;nord\nK1;1000\n",
       "LAV.CAP: riga 2: servono almeno nome, est e nord"},
      {"K1;1;2;3;4;5;6\n",
       "LAV.CAP: riga 1: 7 campi, al massimo 6 (nome;est;nord;quota;codice;"
       "origine)"},
      /* Bad numbers. */
      {"# x\nK1;1000;2000\nK2;10OO;2000\n",
       "LAV.CAP: riga 3: est \"10OO\" non è un numero"},
      {"K1;1;2;alto\n", "LAV.CAP: riga 1: quota \"alto\" non è un numero"},
      {"K1;1;1e300\n", "LAV.CAP: riga 1: nord \"1e300\" non è un numero"},
      {"K1;1;nan\n", "LAV.CAP: riga 1: nord \"nan\" non è un numero"},
      /* Names. */
      {";1;2\n", "LAV.CAP: riga 1: nome mancante"},
      {"CAPOSALDO1;1;2\n",
       "LAV.CAP: riga 1: nome \"CAPOSALDO1\" più lungo di 5 caratteri"},
      {"K\x01;1;2\n", "LAV.CAP: riga 1: nome con un carattere di controllo"},
      {"K1;1;2\r\nK2;3;4\r\nK1;5;6\r\n",
       "LAV.CAP: riga 3: punto K1 già dato alla riga 1"},
      /* A header anywhere but first is a bad line. */
      {"K1;1;2\nnome;est;nord\n",
       "LAV.CAP: riga 2: est \"est\" non è un numero"},
      /* Another encoding. */
      {"K1;1;2;;Citt\xE0\n",
       "LAV.CAP: non è testo UTF-8 (salvarlo con codifica UTF-8)"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    // The whole message is compared, file-name prefix included.
    EXPECT_EQ(messaggio(c.testo), c.messaggio);
  }
}

TEST(PuntiNoti, FileEnormeRifiutato) {
  // The content is only '#' bytes, a single comment, so it is refused on size alone. The expected
  // text writes the limit as 33554432 (2^25) and the size as one more. If PUNTI_NOTI_MAX_BYTE
  // changes, this string has to change with it.
  std::string t(PUNTI_NOTI_MAX_BYTE + 1, '#');
  EXPECT_EQ(messaggio(t), "LAV.CAP: troppo grande (33554433 byte, al massimo "
                          "33554432)");
}

// A file cut anywhere reads or is refused; it never reads past its end.
TEST(PuntiNoti, Troncato) {
  const std::string t =
      "# c\nnome;est;nord;quota;codice;origine\nK1;1000.5;2000,25;3;C;u\n"
      "K2;1;2\n";
  // Every prefix from 0 bytes up to the whole text is tried, so cuts fall inside numbers such as
  // "2000,25", inside the header and between a CR and an LF.
  for (std::size_t n = 0; n <= t.size(); ++n) {
    const std::string parte = t.substr(0, n);
    try {
      // There is no expectation here. The test fails only if something other than Errore is
      // thrown, or if reading past the end is caught by an instrumented build.
      leggi_punti_noti(parte, "X");
    } catch (const Errore&) {
    }
  }
}

TEST(PuntiNoti, AggiuntiTenendoLeRigheDelTopografo) {
  // K1 comes again, K9 is new.
  PuntoNoto k1;
  k1.nome = "K1";
  k1.e = 10.0;
  k1.n = 20.0;
  k1.origine = "importato";
  PuntoNoto k9 = k1;
  k9.nome = "K9";
  k9.q = 5.0;
  // K1 comes before K9 here, and that is the order the new lines are appended in.
  const std::vector<PuntoNoto> punti = {k1, k9};
  const std::string K1 = "K1;10.0000;20.0000;;;importato";
  const std::string K9 = "K9;10.0000;20.0000;5.0000;;importato";
  struct Caso {
    const char* descrizione;
    std::string prima, dopo;
    std::size_t sostituiti;
  };
  // The cases show the merge rules. A point already in the file has its line replaced in place.
  // New points go at the end. Comments, blank lines, the header and other points are kept byte for
  // byte (K5;1;1 is not rewritten). The byte order mark and CR LF endings are kept and used for
  // new lines. A last line with no end gets one before anything is appended.
  const Caso casi[] = {
      {"empty file", "", K1 + "\n" + K9 + "\n", 0},
      {"comments and other points kept, K1 replaced in its place",
       "# capisaldi\nnome;est;nord\nK1 ; 1,5 ; 2\n\n# dal verbale\nK5;1;1\n",
       "# capisaldi\nnome;est;nord\n" + K1 + "\n\n# dal verbale\nK5;1;1\n" +
           K9 + "\n",
       1},
      {"CR LF lines and a byte order mark",
       "\xEF\xBB\xBFK1;1;2\r\n# nota\r\n",
       "\xEF\xBB\xBF" + K1 + "\r\n# nota\r\n" + K9 + "\r\n", 1},
      {"a last line without its end", "# c\nK5;1;1",
       "# c\nK5;1;1\n" + K1 + "\n" + K9 + "\n", 0},
      {"a replaced last line without its end", "K9;0;0",
       K9 + "\n" + K1 + "\n", 1},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    // The value 99 makes the check prove that the function sets the count, even when it is 0.
    std::size_t sostituiti = 99;
    EXPECT_EQ(testo_punti_aggiunti(c.prima, "LAV.CAP", punti, sostituiti),
              c.dopo);
    EXPECT_EQ(sostituiti, c.sostituiti);
  }
  // A file that cannot be read is refused, with its line.
  std::size_t n = 0;
  // The old text is parsed before merging, so a bad field in it ("uno") stops the merge.
  EXPECT_THROW(testo_punti_aggiunti("K1;uno;2\n", "LAV.CAP", punti, n),
               Errore);
}

TEST(Orientamenti, ScrittiERiletti) {
  const std::vector<OrientamentoNoto> o = {
      {"ST1", 1, 39.9999999, "Ver0001/LAV.RIL riga 5"},
      {"ST1", 2, 0.0, "riga 9"}};
  // The correction is written with six decimals, so 39.9999999 becomes 40.000000. An empty title
  // writes no comment line before the header.
  const std::string t = testo_orientamenti(o, "");
  EXPECT_EQ(t,
            "stazione;volta;correzione;origine\n"
            "ST1;1;40.000000;Ver0001/LAV.RIL riga 5\n"
            "ST1;2;0.000000;riga 9\n");
  const std::vector<OrientamentoNoto> r = leggi_orientamenti(t, "LAV.ORI");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1].stazione, "ST1");
  EXPECT_EQ(r[1].volta, 2);
  // Reading back gives exactly 40.0, the rounded value, not the original 39.9999999.
  EXPECT_EQ(r[0].correzione, 40.0);
}

TEST(Orientamenti, FileErrati) {
  const auto errore = [](std::string_view t) -> std::string {
    try {
      leggi_orientamenti(t, "LAV.ORI");
    } catch (const Errore& e) {
      return e.what();
    }
    return "";
  };
  // volta must be a number from 1 up, a stazione and volta pair may appear only once, and a line
  // needs all four fields. Each message carries the file name and the line.
  EXPECT_EQ(errore("ST1;0;1\n"),
            "LAV.ORI: riga 1: volta \"0\" non è un numero da 1");
  EXPECT_EQ(errore("ST1;1;1\nST1;1;2\n"),
            "LAV.ORI: riga 2: stazione ST1 volta 1 già data alla riga 1");
  EXPECT_EQ(errore("ST1;1\n"),
            "LAV.ORI: riga 1: servono stazione;volta;correzione;origine");
}

}  // namespace
}  // namespace zor

namespace zor {
namespace {

// A plain list from a spreadsheet or another program, in every shape it
// comes in; the order asked only where the header does not tell it.
TEST(ElencoCoordinate, SeparatoriDecimaliEIntestazione) {
  struct Caso {
    const char* testo;
    bool chiesto;
  };
  // Separators can be semicolon, comma, tab or runs of spaces, and the decimal point can be a
  // comma. A header with names such as Est/Nord, E/N or X/Y fixes the column order, so the
  // callback is not called. Without a header it is called once. A fifth field is read as the code
  // even when the header names only four columns.
  const Caso casi[] = {
      {"Nome;Est;Nord;Quota;Codice\nK1;1000,5;2000;100;PALO\n", false},
      {"nome,E,N,Q\r\nK1,1000.5,2000,100,PALO\r\n", false},
      {"PUNTO\tX\tY\tZ\nK1\t1000.5\t2000\t100\tPALO\n", false},
      {"K1 1000,5   2000 100 PALO\n", true},
      {"K1,1000.5,2000,100,PALO\n", true},
      {"K1;1000.5;2000;100;PALO\n", true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    // Each shape has to be recognised as a list before it is read.
    ASSERT_TRUE(elenco_coordinate(c.testo));
    bool chiesto = false;
    const std::vector<PuntoNoto> p =
        leggi_elenco_coordinate(c.testo, "P.CSV", "importato", [&] {
          chiesto = true;
          return OrdineColonne::EST_NORD;
        });
    EXPECT_EQ(chiesto, c.chiesto);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].nome, "K1");
    EXPECT_EQ(p[0].e, 1000.5);
    EXPECT_EQ(p[0].n, 2000.0);
    EXPECT_EQ(p[0].q, 100.0);
    EXPECT_EQ(p[0].codice, "PALO");
    EXPECT_EQ(p[0].origine, "importato");
  }
}

TEST(ElencoCoordinate, NordPrima) {
  const auto nord_est = [] { return OrdineColonne::NORD_EST; };
  // The header "N;E" gives the order, so no callback is needed and nullptr is passed. N is read
  // into n and E into e.
  std::vector<PuntoNoto> p =
      leggi_elenco_coordinate("nome;N;E\nK1;2;1\n", "P", "", nullptr);
  EXPECT_EQ(p.at(0).e, 1.0);
  // Without a header the callback decides, and NORD_EST reads "2 1" as north 2 and east 1. Three
  // fields leave the height NaN.
  p = leggi_elenco_coordinate("K1 2 1\n", "P", "", nord_est);
  EXPECT_EQ(p.at(0).e, 1.0);
  EXPECT_EQ(p.at(0).n, 2.0);
  EXPECT_TRUE(std::isnan(p.at(0).q));
}

TEST(ElencoCoordinate, RigheErrate) {
  const auto errore = [](std::string_view t) -> std::string {
    try {
      leggi_elenco_coordinate(t, "P.CSV", "",
                              [] { return OrdineColonne::EST_NORD; });
    } catch (const Errore& e) {
      return e.what();
    }
    return "";
  };
  // With a header, a bad value is named after its column.
  EXPECT_EQ(errore("nome;N;E\nK1;1;2\nK2;1;2O\n"),
            "P.CSV: riga 3: est \"2O\" non è un numero");
  // Before the order is known, the columns go by number: the question
  // comes after every line has been read.
  bool chiesto = false;
  // The second line is bad before any order is known. The error names field 3 and the callback is
  // never called. Any other outcome than Errore makes ADD_FAILURE or an uncaught exception fail
  // the test.
  try {
    leggi_elenco_coordinate("K1;1;2\nK2;1;2O\n", "P.CSV", "", [&] {
      chiesto = true;
      return OrdineColonne::EST_NORD;
    });
    ADD_FAILURE();
  } catch (const Errore& e) {
    EXPECT_STREQ(e.what(), "P.CSV: riga 2: campo 3 \"2O\" non è un numero");
  }
  EXPECT_FALSE(chiesto);
  // From 3 to 5 fields are allowed. Both 2 and 6 are refused with the count found.
  EXPECT_EQ(errore("K1;1;2\nK2;1\n"),
            "P.CSV: riga 2: 2 campi: servono nome, est, nord, quota e codice, "
            "gli ultimi due facoltativi");
  EXPECT_EQ(errore("K1,1,2\nK2,1,2,3,4,5\n"),
            "P.CSV: riga 2: 6 campi: servono nome, est, nord, quota e codice, "
            "gli ultimi due facoltativi");
  EXPECT_EQ(errore("K1 1 2\nK1 3 4\n"),
            "P.CSV: riga 2: punto K1 già dato alla riga 1");
  // A header alone holds no points and is refused for the file as a whole.
  EXPECT_EQ(errore("nome;est;nord\n"), "P.CSV: nessun punto");
}

TEST(ElencoCoordinate, NonElenchi) {
  // Key=value lines, a two-word line, a line that starts with a code-like token, empty text and a
  // lone comment are all rejected. This lets other formats go to their own readers.
  EXPECT_FALSE(elenco_coordinate("2=A\r\n5=P\r\n7=1\r\n"));
  EXPECT_FALSE(elenco_coordinate("PUNTO 1\n"));
  EXPECT_FALSE(elenco_coordinate("00NMSDR33 V04-04.02\n"));
  EXPECT_FALSE(elenco_coordinate(""));
  EXPECT_FALSE(elenco_coordinate("# solo un commento\n"));
}

}  // namespace
}  // namespace zor
