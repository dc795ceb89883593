// Prompts, defaults, retries and the line reader.
#include "app/console.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/supporto.h"

namespace zor {
namespace {

using test::Console;

TEST(Titolo, TreRigheDa78Colonne) {
  Console con;
  titolo("ZOR");
  const std::string uguali(78, '=');
  // A line of 78 '=', the title after one blank, 37+9 blanks before the version, then the '=' line
  // again.
  EXPECT_EQ(con.uscita(), uguali + "\n ZOR" + std::string(37, ' ') +
                              std::string(9, ' ') +
                              std::string(VERSIONE) + "\n" + uguali + "\n");
}

TEST(Titolo, UnTitoloLungoSpingeLaVersione) {
  Console con;
  titolo(std::string(45, 'X'));
  const std::string out = con.uscita();
  // Offset 79 skips the first line's 78 '=' and its line end, so riga2 is the second line.
  const auto riga2 = out.substr(79, out.find('\n', 79) - 79);
  // With a 45-character title the padding shrinks to its 9-blank minimum and the line grows past
  // 78 columns, since the title is never cut.
  EXPECT_EQ(riga2.size(), 82u);
  EXPECT_EQ(riga2, " " + std::string(45, 'X') + std::string(9, ' ') +
                       std::string(VERSIONE));
}

TEST(Chiedi, Risposte) {
  // Each case gives the typed answer, the default (nullopt for none), the expected screen and the
  // returned value; an empty default shows no brackets, just like nullopt.
  const struct {
    const char* risposta;
    std::optional<std::string> def;
    const char* schermo;
    const char* atteso;
  } casi[] = {
      {"\n", "V", "Scelta [V]: ", "V"},
      {"  f  \n", "V", "Scelta [V]: ", "f"},
      {"\n", "", "Scelta: ", ""},
      {"\n", std::nullopt, "Scelta: ", ""},
      {"", "V", "Scelta [V]: ", "V"},  // end of input takes the default
      {"Ab c\n", std::nullopt, "Scelta: ", "Ab c"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.risposta);
    Console con(c.risposta);
    EXPECT_EQ(chiedi("Scelta", c.def), c.atteso);
    EXPECT_EQ(con.uscita(), c.schermo);
  }
}

TEST(Chiedi, DefaultIntero) {
  Console con("\n");
  // An integer default is shown in brackets and returned as its decimal text.
  EXPECT_EQ(chiedi("Numero", 0LL), "0");
  EXPECT_EQ(con.uscita(), "Numero [0]: ");
}

TEST(ChiediNum, Risposte) {
  const struct {
    // riprove counts the refusals before an answer is taken; "1.234,5" is refused, and the default
    // 1.23456 comes back rounded to 1.2346.
    const char* risposte;
    double def;
    double atteso;
    int riprove;
  } casi[] = {
      {"12,5\n", 0.0, 12.5, 0},
      {"1.234,5\n3\n", 0.0, 3.0, 1},
      {"\n", 0.0, 0.0, 0},
      {"\n", 1.23456, 1.2346, 0},
      {"abc\n\n", 7.0, 7.0, 1},
      {"-2.5e2\n", 0.0, -250.0, 0},
      {".5\n", 0.0, 0.5, 0},
      {"5.\n", 0.0, 5.0, 0},
      {"1e\n+\n.\n2\n", 0.0, 2.0, 3},
      {"", 4.5, 4.5, 0},  // end of input
      {"x\n", 4.5, 4.5, 1},  // then end of input takes the default
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.risposte);
    Console con(c.risposte);
    EXPECT_DOUBLE_EQ(chiedi_num("Est", c.def), c.atteso);
    const std::string out = con.uscita();
    int n = 0;
    // Searching again from p+1 counts every occurrence of the message, one per refused answer.
    for (auto p = out.find("  valore numerico non valido\n"); p != std::string::npos;
         p = out.find("  valore numerico non valido\n", p + 1))
      ++n;
    EXPECT_EQ(n, c.riprove);
  }
}

TEST(ChiediNum, MostraIlDefaultCompatto) {
  Console con("\n");
  chiedi_num("  Est  ", 0.0);
  // The label is printed as given, blanks included, and the default 0.0 shows as "0".
  EXPECT_EQ(con.uscita(), "  Est   [0]: ");
}

TEST(ChiediInt, Risposte) {
  // "007" gives 7 and "+4" gives 4; "5.0", "1,0" and a 20-digit number are refused, after which an
  // empty line takes the default 3.
  const struct {
    const char* risposte;
    long long atteso;
    int riprove;
  } casi[] = {
      {"007\n", 7, 0},    {"5.0\n6\n", 6, 1}, {"-12\n", -12, 0},
      {"1,0\n\n", 3, 1},  {"\n", 3, 0},       {"+4\n", 4, 0},
      {"99999999999999999999\n\n", 3, 1},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.risposte);
    Console con(c.risposte);
    EXPECT_EQ(chiedi_int("Codice", 3), c.atteso);
    // Checks only whether some refusal appeared, not how many.
    EXPECT_EQ(con.uscita().find("  numero intero non valido\n") != std::string::npos,
              c.riprove > 0);
  }
}

TEST(SiNo, Risposte) {
  const struct {
    // "si", "sì" and "s" (trimmed) mean yes; "yes" and any other answer mean no, even when the
    // default is S; Enter with an empty default is no; end of input takes the default S.
    const char* risposta;
    const char* def;
    bool atteso;
  } casi[] = {
      {"\n", "N", false}, {"\n", "S", true},  {"si\n", "N", true},
      {"sì\n", "N", true}, {"no\n", "S", false}, {"x\n", "S", false},
      {"yes\n", "N", false}, {"\n", "", false}, {"", "S", true},
      {"  s \n", "N", true},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.risposta);
    Console con(c.risposta);
    EXPECT_EQ(si_no("Sposto?", c.def), c.atteso);
  }
}

TEST(SiNo, Prompt) {
  Console con("\n");
  si_no("Sposto ogni lavoro nella sua cartella?", "S");
  EXPECT_EQ(con.uscita(), "Sposto ogni lavoro nella sua cartella? (S/N) [S]: ");
}

TEST(Attendi, RigaVuotaPoiMessaggio) {
  Console con("qualcosa\n");
  attendi();
  // The typed line is only consumed; the screen shows a blank line, then the message with no line
  // end after it.
  EXPECT_EQ(con.uscita(), "\nBATTI INVIO PER CONTINUARE");
}

TEST(Attendi, FineInputRitornaSubito) {
  Console con("");
  attendi("INSERISCI UN DISCO - BATTI INVIO PER CONTINUARE");
  EXPECT_EQ(con.uscita(), "\nINSERISCI UN DISCO - BATTI INVIO PER CONTINUARE");
}

TEST(LeggiRiga, ToglieIlCrFinale) {
  // The first line loses its trailing "\r", the last line counts without a line end, and a third
  // read returns false.
  Console con("abc\r\nultima");
  std::string r;
  ASSERT_TRUE(leggi_riga(r));
  EXPECT_EQ(r, "abc");
  ASSERT_TRUE(leggi_riga(r));
  EXPECT_EQ(r, "ultima");  // an unfinished last line still counts
  EXPECT_FALSE(leggi_riga(r));
}

}  // namespace
}  // namespace zor
