// Leica GSI-8 and GSI-16 downloads and the choice of a download's format:
// fixtures written by hand from the word layout.
#include "instrument/gsi.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include <gtest/gtest.h>

#include "app/conversione_dati.h"
#include "archive/archivio.h"
#include "instrument/conversione.h"
#include "instrument/formati.h"
#include "support/supporto.h"
#include "support/letture.h"

namespace zor {

namespace fs = std::filesystem;
namespace {

using test::Atteso;
using test::Caso;
using test::righe;

// Station ST1 (E 1000, N 2000, H 100, ih 1.550 m) and the point P204: Hz
// 214.375 gon, V 98.1234 gon, SD 45.678 m, th 1.600 m.
const std::string STAZIONE =
    "110001+00000ST1 84..10+00001000 85..10+00002000 86..10+00000100 "
    "88..10+00001550 ";
const std::string P204 =
    "110042+0000P204 21.102+21437500 22.102+09812340 31..00+00045678 "
    "87..10+00001600 ";

// Every GSI test reads under the job name "LAV", the same name the CreaElaborazione tests use for
// their folder and file.
Conversione leggi(std::string testo) {
  return leggi_gsi(testo, "LAV");
}

// Each pair is a download and the format name it should be recognised as; nullptr means no format
// should claim it.
TEST(Formati, RiconosciutoDalContenuto) {
  const std::pair<std::string, const char*> casi[] = {
      {righe({STAZIONE, P204}), "Leica GSI"},
      {"*110001+00000000000000P1 21.102+0000000021437500 \r\n", "Leica GSI"},
      // A byte order mark, STX and empty lines before the first block.
      {"\xef\xbb\xbf\x02\r\n\r\n" + P204, "Leica GSI"},
      // A status line that is not data, then blocks.
      {"w\r" + P204 + "\r", "Leica GSI"},
      {"2=A\r\n5=1\r\n", "etichette"},
      {"titolo\r\n23=0011\r\n", "etichette"},
      // Bit 7 set by parity.
      {"\xb2\x3d\xc1\r\n", "etichette"},
      {"", nullptr},
      {"PUNTO;100.0;200.0\r\n", nullptr},
      // A "=" makes a line no GSI block, a cut word too.
      {"110001+00000ST1=\r\n", nullptr},
      {"110001+00000ST\r\n", nullptr},
  };
  test::controlla_riconoscimento(casi);
  // The leading empty line is skipped and the blanks around the text are trimmed, so the first
  // line with content comes back as "abc def".
  EXPECT_EQ(prima_riga("\r\n  abc def \r\n"), "abc def");
}

// In each case, 'S' is a station whose last field is the instrument height, '.' is a sight and '<'
// is a sight back to a station, both with the target height. The trailing pair is lines read and
// lines discarded. In the bad-blocks case that is 6 read and 3 discarded: unit 9, the X digit and
// "2=A". The cut name-only block is neither stored nor discarded. In the face II case, Hz 14.377 +
// 200 averages with 214.375 to 214.376. V 400 − 301.877 averages with 98.1234 to 98.1232. SD
// 45.678 and 45.680 give 45.679.
TEST(Gsi, Letture) {
  // 214 deg 37'50.0" = 238.478395 gon; 10.000 ft = 3.048 m.
  const Caso casi[] = {
      {"station block and an observation", righe({STAZIONE, P204}),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "P204", 214.375, 98.1234, 45.678, 1.6}},
       2, 0},
      {"CR only, one line per block", righe({STAZIONE, P204}, "\r"),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "P204", 214.375, 98.1234, 45.678, 1.6}},
       2, 0},
      {"no line end at all after the last block", STAZIONE + "\n" + P204,
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "P204", 214.375, 98.1234, 45.678, 1.6}},
       2, 0},
      {"no station: one put first, with the height given beside the sights",
       righe({"110001+000000P1 21.102+10000000 22.102+10000000 "
              "31..00+00010000 88..10+00001450 ",
              "110002+000000P2 21.102+20000000 22.102+10000000 "
              "31..00+00020000 88..10+00001450 "}),
       {{'S', "STAZ", 0, 0, 0, 1.45},
        {'.', "P1", 100, 100, 10, 0},
        {'.', "P2", 200, 100, 20, 0}},
       2, 0},
      {"station from a code block of value 2",
       righe({"410001+00000002 42....+00000ST9 43...0+00001500 ",
              "110002+000000P1 21.102+10000000 22.102+10000000 "
              "31..00+00010000 "}),
       {{'S', "ST9", 0, 0, 0, 1.5}, {'.', "P1", 100, 100, 10, 0}}, 2, 0},
      {"face II of the same point averaged in",
       righe({STAZIONE, P204,
              "110043+0000P204 21.102+01437700 22.102+30187700 "
              "31..00+00045680 "}),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "P204", 214.376, 98.1232, 45.679, 1.6}},
       3, 0},
      {"DDDMMSSs angles and feet",
       righe({STAZIONE, "110042+0000P204 21.104+21437500 22.104+09000000 "
                        "31..01+00010000 "}),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "P204", 238.478395, 100, 3.048, 0}},
       2, 0},
      {"horizontal distance without V is a horizontal sight",
       righe({STAZIONE, "110042+0000P204 21.102+21437500 32..00+00045678 "}),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "P204", 214.375, 100, 45.678, 0}},
       2, 0},
      {"angle-only sights: kept back to a station, dropped forward",
       righe({STAZIONE, "110002+00000ST2 88..10+00001000 ",
              "110003+00000ST1 21.102+10000000 22.102+10000000 ",
              "110004+000000P9 21.102+20000000 22.102+10000000 "}),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'S', "ST2", 0, 0, 0, 1}, {'<', "ST1", 100, 100, 0, 0}},
       4, 1},
      {"bad blocks are discarded one by one; a cut block holding only a "
       "name is nothing to store",
       righe({STAZIONE, "110042+0000P204 21.109+21437500 ",
              "110042+0000P204 21.102+2143750X ", "110042+0000P2",
              "2=A", P204}),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "P204", 214.375, 98.1234, 45.678, 1.6}},
       6, 3},
      {"set-ups as code blocks of the surveyor's own code: each a station",
       righe({"410001+00000021 42....+00000ST1 43....+00001550 ",
              "110002+000000P1 21.102+10000000 22.102+10000000 "
              "31..00+00010000 ",
              "410003+00000021 42....+00000ST2 43....+00001600 "
              "44....+00001300 ",
              "110004+000000P2 21.102+20000000 22.102+10000000 "
              "31..00+00020000 ",
              // A height keyed with its point, in metres.
              "410005+0000STAZ 42....+00000ST3 43....+00001.45 ",
              "110006+000000P3 21.102+30000000 22.102+10000000 "
              "31..00+00030000 "}),
       {{'S', "ST1", 0, 0, 0, 1.55},
        {'.', "P1", 100, 100, 10, 0},
        {'S', "ST2", 0, 0, 0, 1.6},
        {'.', "P2", 200, 100, 20, 1.3},
        {'S', "ST3", 0, 0, 0, 1.45},
        {'.', "P3", 300, 100, 30, 1.3}},
       6, 0},
      {"code blocks of points are no set-ups",
       righe({STAZIONE,
              // More information words than a set-up's, or no height.
              "410002+0000ALBE 42....+00000PINO 43....+00000030 "
              "45....+00000012 ",
              "410003+00000099 42....+00000MURO 43....+0000ALTO ",
              "410004+00000021 42....+00000ST2 ", P204}),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "P204", 214.375, 98.1234, 45.678, 1.6}},
       5, 0},
      {"a word whose information field is short: the block's good words kept",
       righe({"110001+00000ST1 84..10+00001000 85..10+00002000 "
              "86..+00000100 88..10+00001550 ",
              P204}),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "P204", 214.375, 98.1234, 45.678, 1.6}},
       2, 0},
      {"widths and blanks as they come: long data in a GSI-8 block, two "
       "blanks, a short block number, a piece that is no word",
       righe({STAZIONE,
              "11+0000P204  21.102+0000000021437500 22.102+09812340 ?? "
              "31..00+00045678 87..10+00001600"}),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "P204", 214.375, 98.1234, 45.678, 1.6}},
       2, 0},
      {"60.0 seconds and 60 minutes are the next minute and degree; 61 "
       "seconds is no angle",
       righe({STAZIONE,
              "110002+000000P1 21.104+21437600 22.104+09000000 "
              "31..00+00010000 ",
              "110003+000000P2 21.104+21460000 22.104+08959600 "
              "31..00+00010000 ",
              "110004+000000P3 21.104+21437610 22.104+09000000 "
              "31..00+00010000 "}),
       {{'S', "ST1", 0, 0, 0, 1.55},
        {'.', "P1", 238.4814815, 100, 10, 0},
        {'.', "P2", 238.8888889, 100, 10, 0}},
       4, 1},
      {"an instrument height out of range beside a sight: the sight kept",
       righe({STAZIONE, "110042+0000P204 21.102+21437500 22.102+09812340 "
                        "31..00+00045678 87..10+00001600 88..10+99999999 "}),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "P204", 214.375, 98.1234, 45.678, 1.6}},
       2, 0},
      {"a name used again in one set-up for another target: both kept",
       righe({STAZIONE,
              "110002+000000P1 21.102+10000000 22.102+10000000 "
              "31..00+00010000 ",
              "110003+000000P1 21.102+35000000 22.102+30000000 "
              "31..00+00080000 "}),
       {{'S', "ST1", 0, 0, 0, 1.55},
        {'.', "P1", 100, 100, 10, 0},
        {'.', "P1", 150, 100, 80, 0}},
       3, 0},
      {"faces of one name in two set-ups are not paired",
       righe({STAZIONE,
              "110002+000000P1 21.102+10000000 22.102+10000000 "
              "31..00+00010000 ",
              "110003+00000ST2 88..10+00001000 ",
              "110004+000000P1 21.102+30000000 22.102+30000000 "
              "31..00+00010000 "}),
       {{'S', "ST1", 0, 0, 0, 1.55},
        {'.', "P1", 100, 100, 10, 0},
        {'S', "ST2", 0, 0, 0, 1},
        {'.', "P1", 100, 100, 10, 0}},
       4, 0},
      {"names zero-filled in GSI-16, cut without meeting",
       righe({"*110001+0000000000000ST1 88..10+0000000000001000 ",
              "*110002+00000000GDEM5415 21.102+0000000010000000 "
              "22.102+0000000010000000 31..00+0000000000010000 ",
              "*110003+00000000GDEM5416 21.102+0000000020000000 "
              "22.102+0000000010000000 31..00+0000000000020000 "}),
       {{'S', "ST1", 0, 0, 0, 1},
        {'.', "M5415", 100, 100, 10, 0},
        {'.', "M5416", 200, 100, 20, 0}},
       3, 0},
  };
  // Tracing the description makes a failure name its case. In the 60-second case, 214°37'60.0" is
  // 214°38', or 238.4814815 gon. 214°60'00" is 215°, or 238.8888889 gon. 61.0 seconds is the one
  // discarded line.
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    test::controlla_lettura(leggi(c.testo), c);
  }
}

TEST(Gsi, RiepilogoERifiuti) {
  Conversione r = leggi(righe({STAZIONE, P204}));
  // The summary names the GSI width and the units that the word's unit digits gave.
  EXPECT_EQ(r.formato, "Leica GSI-8, angoli in gon, distanze in metri");
  // The trailing control byte does not count as a line, so the refusal reads 1 line. A lone
  // station block has no sight to convert.
  r = leggi(righe({"110001+00000ST1 88..10+00001550 "}) + "\x1a");
  EXPECT_EQ(r.rifiuto,
            "il file contiene 1 stazioni, 0 punti con sole coordinate e 0 "
            "righe scartate su 1: nessuna battuta da convertire");
  // Blocks of coordinates only: no survey and no refusal, the download's
  // known points.
  r = leggi(righe({"110001+000000K1 81..10+00001000 82..10+00002000 "
                   "83..10+00000100 ",
                   "110002+000000K2 81..10+00001000 82..10+00002000 "}));
  // With unit 0 the last three digits are millimetres, so 00001000 reads as 1.000 m and 00000100
  // as 0.1 m.
  EXPECT_TRUE(r.ril.rec.empty());
  EXPECT_EQ(r.rifiuto, "");
  EXPECT_TRUE(r.solo_coordinate);
  ASSERT_EQ(r.noti.punti.size(), 2u);
  EXPECT_EQ(r.noti.punti[0].nome, "K1");
  EXPECT_EQ(r.noti.punti[0].e, 1.0);
  EXPECT_EQ(r.noti.punti[0].n, 2.0);
  EXPECT_EQ(r.noti.punti[0].q, 0.1);
  // K2 has no height word, so its height is NaN rather than zero.
  EXPECT_TRUE(std::isnan(r.noti.punti[1].q));
  EXPECT_EQ(r.noti.punti[1].origine, "riga 2");
  EXPECT_EQ(r.note, (std::vector<std::string>{
                        "- SOLE COORDINATE         : 2",
                        "- PUNTI NOTI              : 2"}));
}

// Station ST1 (E 1000, N 2000, H 100, ih 1.550) oriented on the
// instrument (25: 123.4567 gon), three sights with the coordinates the
// instrument computed for them, and a keyed point K9 of code 17.
const std::string NOTI =
    "110001+00000ST1 84..10+01000000 85..10+02000000 86..10+00100000 "
    "88..10+00001550 25.102+12345670 \r\n"
    "110002+000000P1 21.102+05000000 22.102+09900000 31..00+00100000 "
    "87..10+00001600 81..10+01070702 82..10+02070702 83..10+00101521 \r\n"
    "110003+000000P2 21.102+25012340 22.102+10123450 31..00+00075432 "
    "87..10+00001600 81..10+00946568 82..10+01946775 83..10+00098487 \r\n"
    "110004+000000P3 21.102+13750000 22.102+09850000 31..00+00042321 "
    "87..10+00001600 81..10+01035179 82..10+01976494 83..10+00100947 \r\n"
    "110005+000000K9 81..10+01100000 82..10+02100000 83..10+00101000 "
    "71....+00000017 \r\n";

// ST1 counts as a known point because its coordinates are not zero. K9 adds a second known point,
// and its code comes from its 71 word. The 81–83 words on sights go to the instrument list with
// the station name as their code.
TEST(Gsi, NotiDelloScarico) {
  const Conversione r = leggi(NOTI);
  EXPECT_EQ(r.rifiuto, "");
  EXPECT_FALSE(r.solo_coordinate);
  EXPECT_EQ(r.ril.rec.size(), 4u);
  ASSERT_EQ(r.noti.punti.size(), 2u);
  EXPECT_EQ(r.noti.punti[0].nome, "ST1");
  EXPECT_EQ(r.noti.punti[0].e, 1000.0);
  EXPECT_EQ(r.noti.punti[0].n, 2000.0);
  EXPECT_EQ(r.noti.punti[0].q, 100.0);
  EXPECT_EQ(r.noti.punti[0].origine, "riga 1");
  EXPECT_EQ(r.noti.punti[1].nome, "K9");
  EXPECT_EQ(r.noti.punti[1].codice, "17");
  EXPECT_EQ(r.noti.punti[1].origine, "riga 5");
  ASSERT_EQ(r.noti.orientamenti.size(), 1u);
  EXPECT_EQ(r.noti.orientamenti[0].stazione, "ST1");
  // Word 25 records the orientation of ST1, and the expected correction is zero.
  EXPECT_EQ(r.noti.orientamenti[0].correzione, 0.0);
  ASSERT_EQ(r.noti.strumento.size(), 3u);
  EXPECT_EQ(r.noti.strumento[1].nome, "P2");
  EXPECT_EQ(r.noti.strumento[1].codice, "ST1");
  EXPECT_EQ(r.noti.strumento[1].origine, "riga 3");
  EXPECT_EQ(r.note, (std::vector<std::string>{
                        "- SOLE COORDINATE         : 1",
                        "- PUNTI NOTI              : 2",
                        "- ORIENTAMENTI REGISTRATI : 1",
                        "- COORDINATE STRUMENTO    : 3"}));

  // The readings after an oriented set-up are azimuths already: reduced
  // as they are, each sight lands on the instrument's coordinates within a
  // millimetre; with the correction 25 added again, metres away.
  const double pi = std::acos(-1.0);
  // For P1 (Hz 50, V 99, SD 100): hd = 100·sin(99 gon) = 99.988, and E = 1000 + 99.988·sin(50 gon)
  // = 1070.702. That matches its 81 word within a millimetre. Adding 123.4567 gon moves it metres
  // away.
  for (std::size_t i = 0; i < 3; ++i) {
    const Record& o = r.ril.rec[i + 1];
    const PuntoNoto& c = r.noti.strumento[i];
    SCOPED_TRACE(o.nome);
    ASSERT_EQ(o.nome, c.nome);
    const double hd = o.dist * std::sin(o.zen * pi / 200);
    for (const double corr : {0.0, 123.4567}) {
      const double az = (o.az + corr) * pi / 200;
      const double de = 1000.0 + hd * std::sin(az) - c.e;
      const double dn = 2000.0 + hd * std::cos(az) - c.n;
      if (corr == 0.0) {
        EXPECT_LT(std::hypot(de, dn), 0.001);
      } else {
        EXPECT_GT(std::hypot(de, dn), 1.0);
      }
    }
    // For P1 the height is 100 + 1.55 + 100·cos(99 gon) − 1.6 = 101.521, which matches its 83
    // word.
    EXPECT_NEAR(100.0 + 1.55 + o.dist * std::cos(o.zen * pi / 200) - o.h,
                c.q, 0.001);
  }

  // A set-up on no coordinates writes zeros: no known point; without 25
  // no orientation is recorded.
  const Conversione z = leggi(righe(
      {"110001+00000ST1 84..10+00000000 85..10+00000000 86..10+00000000 "
       "88..10+00001550 ",
       P204}));
  // Zero coordinates and no 25 word leave both the known points and the orientations empty.
  EXPECT_TRUE(z.noti.vuoto());
}

// Rows 4 and 6 lose their Hz and are discarded. Rows 1, 2 and 5 only lose one word each and stay.
// Row 1 drops its height word, yet ST1 still counts as 1 known point. The second P1 has Hz 350,
// not 300, so it is not face II and is kept as a distinct point.
TEST(Gsi, RiepilogoDiOgniGuasto) {
  // Each fault is named under its own heading with its line and what was
  // wrong; no reason is left empty.
  const Conversione r = leggi(righe({
      "110001+00000ST1 84..10+00001000 85..10+00002000 86.9+00000100 "
      "88..10+00001550 ",
      "110002+000000P1 21.102+10000000 22.102+10000000 31..00+00010000 "
      "XYZ ",
      "110003+000000P1 21.102+35000000 22.102+30000000 31..00+00080000 ",
      "11....+ 21.109+10000000 22.102+10000000 ",
      "110005+000000P5 21.102+10000000 22.102+10000000 31..00+00010000 "
      "88..10+99999999 ",
      "110006+000000P6 21.104+21437610 "}));
  EXPECT_EQ(r.letti, 6);
  EXPECT_EQ(r.scartati, 2);
  EXPECT_EQ(r.note,
            (std::vector<std::string>{
                "- NOMI RIPETUTI           : P1 (letture discordi tenute "
                "come punti distinti)",
                "- PUNTI NOTI              : 1",
                "- RIGHE SCARTATE          : 2",
                "    riga 4: punto (senza nome) senza direzione Hz leggibile; "
                "parola 21.109+10000000: unità 9 non è di un angolo",
                "    riga 6: punto P6 senza direzione Hz leggibile; parola "
                "21.104+21437610: primi o secondi oltre 60",
                "- VALORI SCARTATI         : 3",
                "    riga 1: parola 86.9+00000100: unità 9 non è di una "
                "lunghezza",
                "    riga 2: \"XYZ\" non è una parola GSI",
                "    riga 5: altezza strumentale 99999.999 fuori scala",
            }));
}

// A generated download: set-ups of both kinds and sights with reused
// names, both faces, DDDMMSS angles up to 61 seconds, words of irregular
// width and words that cannot be read.  Stations are always good.
struct Generato {
  // The text holds one block per CRLF line. battute counts the blocks that hold a sight, each of
  // which must end up stored, averaged or discarded.
  std::string testo;
  int battute = 0;
};

// tra draws uniformly from the closed range [a, b] by reducing the generator's output modulo the
// range width. The initial last readings let a face II drawn first pair with Hz 0, V 100 gon and
// SD 10 m.
Generato genera(std::mt19937& caso) {
  const auto tra = [&](int a, int b) {
    return a + static_cast<int>(caso() % static_cast<unsigned>(b - a + 1));
  };
  Generato g;
  int ultimo_hz = 0, ultimo_v = 10000000, ultima_sd = 10000;
  const int n = tra(1, 15);
  for (int k = 1; k <= n; ++k) {
    // A tenth of the blocks are stations; about half of them have a height word with a short
    // information field. Another tenth are code-block set-ups of code 2 or 21. The rest are
    // sights. {:0>8} zero-pads a name to eight characters, so ST3 becomes 00000ST3.
    const int tipo = tra(0, 9);
    if (tipo == 0) {
      g.testo += fmt::format(
          "11{:04d}+{:0>8} 84..10+00001000 85..10+00002000 {} "
          "88..10+00001500 ",
          k, fmt::format("ST{}", k), tra(0, 1) ? "86..10+00000100" : "86..+0100");
    } else if (tipo == 1) {
      g.testo += fmt::format("41{:04d}+{:08d} 42....+{:0>8} 43....+00001600 ",
                             k, tra(0, 1) ? 2 : 21, fmt::format("ST{}", k));
    } else {
      const std::string nome = fmt::format("P{}", tra(1, 3));
      std::string b = fmt::format("11{:04d}+{:0>8} ", k, nome);
      const bool faccia2 = tra(0, 2) == 0;
      int hz = tra(0, 39999999), v = tra(8000000, 12000000),
          sd = tra(1000, 99999);
      if (faccia2) {
        // The face II of the sight before, or of another target.
        const int scarto = tra(0, 1) ? 0 : tra(-3000000, 3000000);
        // Readings are in units of 0.00001 gon, so 20000000 is 200 gon. For example, last Hz
        // 30000000 with no shift gives 90000000 % 40000000 = 10000000, which is 100 gon. A shift
        // of up to 30 gon aims at another target.
        hz = (ultimo_hz + 20000000 + scarto + 40000000) % 40000000;
        v = 40000000 - ultimo_v;
        sd = ultima_sd + tra(-20, 20);
      }
      ultimo_hz = hz;
      ultimo_v = v;
      ultima_sd = sd;
      // Marks where the name ends, to tell later whether any measured word was appended.
      const std::size_t senza_misure = b.size();
      switch (tra(0, 7)) {
        // Minutes reach 60 and seconds reach 61, so a few angles roll over while others have to be
        // rejected.
        case 0:  // DDDMMSSs, 60 or 61 seconds among them
          b += fmt::format("21.104+{:03d}{:02d}{:02d}0 ", tra(0, 359),
                           tra(0, 60), tra(55, 61));
          break;
        case 1:  // a unit that is no angle
          b += fmt::format("21.109+{:08d} ", hz);
          break;
        case 2:  // no Hz
          break;
        default:
          b += fmt::format("21.102+{:08d} ", hz);
      }
      // V is written in six of every seven sights.
      if (tra(0, 6))
        b += fmt::format("22.102+{:08d} ", v);
      switch (tra(0, 5)) {
        case 0:  // not measured
          break;
        case 1:  // an information field without the unit
          b += fmt::format("31..+{:08d} ", sd);
          break;
        case 2:
          b += "ABC ";
          break;
        default:
          b += fmt::format("31..00+{:08d} ", sd);
      }
      // A block of a name and nothing else measured is no sight; one with
      // the instrument height too is a station.
      if (b.size() > senza_misure && b.substr(senza_misure) != "ABC ") {
        ++g.battute;
        if (tra(0, 4) == 0)
          b += "88..10+99999999 ";
      }
      g.testo += b;
    }
    g.testo += "\r\n";
  }
  return g;
}

// The number after \a titolo among \a note, 0 when it is not there.
int conteggio(const std::vector<std::string>& note, std::string_view titolo) {
  for (const std::string& n : note)
    if (n.starts_with(titolo))
      return std::stoi(n.substr(n.find(':') + 1));
  return 0;
}

TEST(Gsi, OgniBattutaTenutaOScartata) {
  // Every sight of a download is stored, averaged into the face I reading
  // of its target, or counted as discarded and listed under the discarded
  // lines with a reason that names something.
  std::mt19937 caso(27);
  // The fixed seed makes the 400 downloads the same on every run.
  for (int i = 0; i < 400; ++i) {
    const Generato g = genera(caso);
    SCOPED_TRACE(g.testo);
    const Conversione r = leggi(g.testo);
    // Every record that is not a station is an observation.
    const auto osservazioni = std::count_if(
        r.ril.rec.begin(), r.ril.rec.end(),
        [](const Record& x) { return !x.stazione(); });
    // Averaged faces appear only as a count in the notes, and the count is 0 when that heading is
    // missing.
    const int mediate = conteggio(r.note, "- FACCE I E II MEDIATE");
    EXPECT_EQ(osservazioni + mediate + r.scartati, g.battute);
    test::righe_scartate_elencate(r);
  }
}

// Lengths run from 0 through the whole text, so every cut inside a word, a block or a line end is
// read.
TEST(Gsi, TroncatoAOgniLunghezza) {
  // Every cut of a good download reads without failing, and never yields
  // more records than the whole.
  const std::string tutto = righe({STAZIONE, P204, P204});
  for (std::size_t n = 0; n <= tutto.size(); ++n) {
    std::string t = tutto.substr(0, n);
    const Conversione r = leggi(t);
    // There are three blocks, so no cut may yield more than three records.
    EXPECT_LE(r.ril.rec.size(), 3u);
  }
  // A set-up in a code block, words of irregular width.
  const std::string irregolare =
      righe({"410001+00000021 42....+00000ST1 43....+00001550 ",
             "11+0000P204  21.102+0000000021437500 22.102+09812340 ?? "
             "31..+00045678 87..10+00001600",
             P204});
  for (std::size_t n = 0; n <= irregolare.size(); ++n) {
    std::string t = irregolare.substr(0, n);
    const Conversione r = leggi(t);
    EXPECT_LE(r.ril.rec.size(), 3u);
  }
}

TEST(CreaElaborazione, Gsi) {
  test::CartellaLavori dir;
  test::scrivi("LAV/Ver0001/LAV.RIL",
               righe({P204, STAZIONE, P204}) + "\x1a");
  test::Console con;
  const auto ril = crea_elaborazione("LAV", "Ver0001");
  ASSERT_TRUE(ril);
  const std::string out = con.uscita();
  EXPECT_NE(out.find("- RECORD CONVERTITI       :     4   (2 stazioni, 2 "
                     "punti)\n"
                     "- FORMATO                 : Leica GSI-8, angoli in gon, distanze in "
                     "metri\n"
                     "- STAZIONE AGGIUNTA       : STAZ prima della riga 1 "
                     "(battute senza stazione)\n"),
            std::string::npos)
      << out;
}

// Each refused download must return false and print exactly the expected lines. It must also
// create no ElabVer folder and leave LAV.RIL where it was.
TEST(CreaElaborazione, FormatoSconosciutoONessunaBattuta) {
  const std::pair<std::string, std::string> casi[] = {
      {"PUNTO;1;2\r\n",
       "CONVERSIONE NON EFFETTUATA - DATI ERRATI!\n"
       "FORMATO NON RICONOSCIUTO - prima riga: PUNTO;1;2\n"},
      {"0=area\r\n5=K\r\n2=ST1\r\n",
       "CONVERSIONE NON EFFETTUATA - NESSUNA BATTUTA DA CONVERTIRE\n"
       "- FORMATO                 : etichette, angoli in gon, distanze in "
       "metri (unità non dichiarate)\n"
       "  il file contiene 1 stazioni, 0 punti con sole coordinate e 0 righe "
       "scartate su 3: nessuna battuta da convertire\n"},
      // A coordinates file whose records hold no coordinates.
      {"   0001 ST1\r\n   0002 P1\r\nEND\r\n",
       "CONVERSIONE NON EFFETTUATA - NESSUNA BATTUTA DA CONVERTIRE\n"
       "- FORMATO                 : Zeiss REC 500\n"
       "  il file contiene 0 stazioni, 0 punti con sole coordinate e 2 righe "
       "scartate su 3: nessuna battuta da convertire\n"
       "- RIGHE SCARTATE          : 2\n"
       "    riga 1: punto ST1 senza coordinate X e Y leggibili\n"
       "    riga 2: punto P1 senza coordinate X e Y leggibili\n"},
  };
  // The second case is recognised as labels and the third as Zeiss REC 500. Neither has a sight,
  // so both fall into the no-survey refusal.
  for (const auto& [ril, atteso] : casi) {
    SCOPED_TRACE(ril);
    test::CartellaLavori dir;
    test::scrivi("LAV/Ver0001/LAV.RIL", ril);
    test::Console con;
    EXPECT_FALSE(crea_elaborazione("LAV", "Ver0001"));
    EXPECT_EQ(con.uscita(), atteso);
    EXPECT_TRUE(sottocartelle("LAV/Ver0001", "ElabVer").empty());
    EXPECT_TRUE(fs::exists("LAV/Ver0001/LAV.RIL"));
  }
}

}  // namespace
}  // namespace zor
