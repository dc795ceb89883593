// Topcon GTS downloads, the memory format and GTS-7 text: fixtures written
// by hand from the item and keyword layouts.
#include "instrument/topcon.h"

#include <gtest/gtest.h>

#include "app/conversione_dati.h"
#include "archive/archivio.h"
#include "instrument/conversione.h"
#include "instrument/formati.h"
#include "support/supporto.h"
#include "support/letture.h"

namespace zor {
namespace {

// Expected record. In these cases tipo is 'S' for a station, '.' for a measured point and '<' for
// an angles-only sight. az and zen are in gon and dist in metres. h holds the instrument height on
// a station and the target height on a point.
struct Atteso {
  char tipo;
  std::string nome;
  double az, zen, dist, h;
  std::string desc = {};
};

// One reading case: the input text, the records it must yield in order, and the expected counts of
// items read and discarded, all handed to test::controlla_lettura.
struct Caso {
  const char* descrizione;
  std::string testo;
  std::vector<Atteso> rec;
  int letti, scartati;
};

// ---- memory format ------------------------------------------------------

// Station ST1 (ih 1.550) and point 17: SD 12.345 m, V 95.3020 gon, Hz
// 210.4550 gon, HD 12.311 m, code FENCE, then its target height 1.500.
const std::string STAZIONE = "_'ST1_(BASE_)1.550";
const std::string P17 =
    "_+17_ ?+00012345m0953020+2104550g+00012311t00000_*FENCE_,1.500";

// \a dati in serial blocks: STX, 128 characters (the last block padded
// with blanks), four checksum digits, ETX; EOT at the end.
std::string a_blocchi(std::string dati) {
  // Pads to a whole number of 128-character blocks. The 142 characters of STAZIONE plus two P17
  // get 114 blanks to reach 256. An exact multiple gets none, and empty input yields only the EOT.
  dati.append((128 - dati.size() % 128) % 128, ' ');
  std::string out;
  for (std::size_t i = 0; i < dati.size(); i += 128)
    out += "\x02" + dati.substr(i, 128) + "4711\x03\r\n";
  return out + "\x04";
}

// Every memory-format case goes through leggi_topcon with the job name LAV.
Conversione memoria(std::string testo) { return leggi_topcon(testo, "LAV"); }

TEST(TopconMemoria, Letture) {
  const Atteso s1{'S', "ST1", 0, 0, 0, 1.55};
  const Atteso p17{'.', "17", 210.455, 95.302, 12.345, 1.5, "FENCE"};
  const Caso casi[] = {
      {"one long line, target height after its measurement",
       STAZIONE + P17 + "_", {s1, p17}, 7, 0},
      {"serial blocks with checksums, items split between blocks",
       a_blocchi(STAZIONE + P17 + "_" + P17.substr(1) + "_"),
       {s1, p17, p17}, 11, 0},
      {"one line padded with blanks to 128, CR LF, Ctrl-Z",
       STAZIONE + P17 + std::string(60, ' ') + "\r\n\x1a" + "_+99", {s1, p17},
       7, 0},
      {"bit 7 set by parity",
       [] {
         // Setting bit 7 on every byte must give the same records and counts as the plain text.
         std::string t = STAZIONE + P17;
         for (char& c : t)
           c = static_cast<char>(static_cast<unsigned char>(c) | 0x80);
         return t;
       }(),
       {s1, p17}, 7, 0},
      {"DDDMMSS angles, feet; the height kept for the next point",
       STAZIONE + P17 +
           "_+18_ ?+00010000f0900000+2104550d+00010000t00000_",
       {s1, p17, {'.', "18", 234.182098765, 100, 3.048, 1.5}}, 9, 0},
      {"face II of the same point averaged in",
       STAZIONE + P17 + "_+17_ ?+00012347m3046960+0104550g+00012311t_",
       {s1, {'.', "17", 210.455, 95.303, 12.346, 1.5, "FENCE"}}, 9, 0},
      {"angles only: kept to a station, dropped otherwise",
       "_'ST0_)1.000" + STAZIONE + "_+ST0_ <0953020+0000000g_+9_ <0953020+"
                                  "1000000g_",
       {{'S', "ST0", 0, 0, 0, 1}, s1, {'<', "ST0", 0, 95.302, 0, 0}}, 9, 1},
      {"no station: one put first",
       P17, {{'S', "STAZ", 0, 0, 0, 0}, p17}, 4, 0},
      {"bad items discarded one by one",
       STAZIONE + "_#X_ ?+00012345m0953020+2104550g_+20_ ?+0001234Xm0953020+"
                  "2104550g+00012311t" + P17,
       {s1, p17}, 11, 3},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    test::controlla_lettura(memoria(c.testo), c);
  }
}

// The unknown item is numbered 4 because STAZIONE's three items come first. The last download has
// only coordinate points, so no record survives and the rejection counts its 4 items.
TEST(TopconMemoria, RiepilogoERifiuti) {
  Conversione r = memoria(STAZIONE + P17);
  EXPECT_EQ(r.formato, "Topcon GTS (memoria), angoli in gon, distanze in metri");
  r = memoria(STAZIONE + "_#X");
  EXPECT_EQ(r.note.back(), "    voce 4 (#X): voce sconosciuta");
  r = memoria("_+K1_ W+00001000m+00002000m+00000100m_+K2_ W+1_");
  EXPECT_TRUE(r.ril.rec.empty());
  EXPECT_EQ(r.rifiuto,
            "il file contiene 0 stazioni, 2 punti con sole coordinate e 0 "
            "righe scartate su 4: nessuna battuta da convertire");
}

// The blocked text is 273 bytes: two blocks of 1 + 128 + 4 + 1 + 2 = 136, plus EOT. Every prefix,
// the empty one included, must be read without yielding more than the three records of the whole.
TEST(TopconMemoria, TroncatoAOgniLunghezza) {
  const std::string tutto = a_blocchi(STAZIONE + P17 + P17);
  for (std::size_t n = 0; n <= tutto.size(); ++n) {
    const Conversione r = memoria(tutto.substr(0, n));
    EXPECT_LE(r.ril.rec.size(), 3u);
  }
}

TEST(CreaElaborazione, TopconDaiByteRicevuti) {
  // The received lines lose the blank that opens a measurement at a block's
  // start and split items at line ends; the bytes as received keep them.
  test::CartellaLavori dir;
  // Both files go under LAV/Ver0001, the job and version later handed to crea_elaborazione. The
  // .RIL holds the lines from righe_ril joined with CR LF.
  const std::string blocchi = a_blocchi(STAZIONE + P17 + P17);
  test::scrivi("LAV/Ver0001/LAV.RAW", blocchi);
  std::string ril;
  for (const auto& r : righe_ril(blocchi))
    ril += r + "\r\n";
  test::scrivi("LAV/Ver0001/LAV.RIL", ril);
  test::Console con;
  const auto r = crea_elaborazione("LAV", "Ver0001");
  ASSERT_TRUE(r);
  // Three records: the station and the two readings of point 17.
  ASSERT_EQ(r->rec.size(), 3u);
  EXPECT_EQ(r->rec[2].nome, "17");
  EXPECT_NEAR(r->rec[2].dist, 12.345, 1e-9);
  const std::string out = con.uscita();
  EXPECT_NE(out.find("- FORMATO                 : Topcon GTS (memoria), angoli "
                     "in gon, distanze in metri\n"),
            std::string::npos)
      << out;
}

// ---- GTS-7 --------------------------------------------------------------

std::string righe(std::initializer_list<std::string_view> r,
                  std::string_view fine = "\r\n") {
  // Every line, the last included, ends with fine, so the text always closes with a line end.
  std::string out;
  for (const auto& x : r)
    out.append(x).append(fine);
  return out;
}

Conversione gts7(std::string testo) { return leggi_gts7(testo, "LAV"); }

TEST(TopconGts7, Letture) {
  const Atteso s1{'S', "ST1", 0, 0, 0, 1.55};
  const Atteso p1{'.', "P1", 123.4567, 98.7654, 45.678, 1.7};
  // The HD line gives horizontal 30 and height difference 1.5, so SD = sqrt(900 + 2.25) ≈ 30.0375
  // and V = 100 - atan(1.5/30) in gon ≈ 96.8195. The FS sight with only HV angles to P4 yields no
  // record.
  const Caso casi[] = {
      {"station, backsight read, sights of every kind",
       righe({"GTS-700 V1.0", "JOB     LAV", "UNITS   M,G",
              "STN     ST1,1.550,", "XYZ     1000.000,2000.000,100.000",
              "BKB     ST0,0.0000,0.0000", "BS      ST0,1.600",
              "SD      0.0000,100.0000,50.000", "SS      P1,1.700,10",
              "SD      123.4567,98.7654,45.678", "SS      P3,1.700",
              "HD      300.0000,30.000,1.500", "FS      P4,1.700,MURO",
              "HV      200.0000,100.0000"}),
       {s1,
        {'<', "ST0", 0, 100, 50, 1.6},
        p1,
        {'.', "P3", 300, 96.819549749, 30.037476592, 1.7}},
       14, 1},
      {"DDD.MMSS and feet; backsight not read keeps its circle reading",
       righe({"UNITS F,D", "STN ST1,5.085", "BKB ST0,0.0000,10.3000",
              "SS P1,5.577", "SD 123.4550,90.0000,10.000"}),
       {{'S', "ST1", 0, 0, 0, 1.549908},
        {'<', "ST0", 11.666666667, 100, 0, 0},
        {'.', "P1", 137.515432099, 100, 3.048, 1.6998696}},
       5, 0},
      {"face II averaged in, CR only",
       righe({"STN ST1,1.550", "SS P1,1.700", "SD 123.4567,98.7654,45.678",
              "SD 323.4567,301.2346,45.680"},
             "\r"),
       {s1, {'.', "P1", 123.4567, 98.7654, 45.679, 1.7}}, 4, 0},
      {"bad lines discarded one by one",
       righe({"STN ST1,1.550", "UNITS X,G", "SD 1,2,3", "SS P1,1.700",
              "SD 123.4567,98.7654,abc", "BOH 1", "SS P2,1.700", "SS P1,1.700",
              "SD 123.4567,98.7654,45.678"}),
       {s1, p1}, 9, 5},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    test::controlla_lettura(gts7(c.testo), c);
  }
}

// With no UNITS line the format line reports gon and metres and marks the units as undeclared. The
// second file holds only CTL/XYZ control points, so it is rejected with its 5 lines counted.
TEST(TopconGts7, RiepilogoERifiuti) {
  Conversione r = gts7(righe({"STN ST1,1.5", "SS P1,1.7", "SD 1,100,10"}));
  EXPECT_EQ(r.formato,
            "Topcon GTS-7, angoli in gon, distanze in metri (unità non "
            "dichiarate)");
  r = gts7(righe({"UNITS M,D", "CTL K1", "XYZ 1,2,3", "CTL K2", "XYZ 4,5,6"}));
  EXPECT_TRUE(r.ril.rec.empty());
  EXPECT_EQ(r.rifiuto,
            "il file contiene 0 stazioni, 2 punti con sole coordinate e 0 "
            "righe scartate su 5: nessuna battuta da convertire");
}

// ---- detection ----------------------------------------------------------

TEST(Formati, TopconRiconosciuto) {
  // Keywords here are followed by blanks; "STN,ST1" with commas is not taken as GTS-7 and stays
  // unrecognised.
  const std::pair<std::string, const char*> casi[] = {
      {STAZIONE + P17, "Topcon GTS"},
      {a_blocchi(STAZIONE + P17), "Topcon GTS"},
      {"_+17_ ?+00012345m0953020+2104550g", "Topcon GTS"},
      {righe({"GTS-700 V1.0", "JOB LAV"}), "Topcon GTS-7"},
      {righe({"JOB     LAV", "STN     ST1,1.550,"}), "Topcon GTS-7"},
      {righe({"STN,ST1", "SD,1,2"}), nullptr},
      // Other families keep their files.
      {righe({"2=A", "5=1"}), "etichette"},
      {"110001+00000ST1 88..10+00001550 \r\n", "Leica GSI"},
      {"_nome\r\n", nullptr},
  };
  test::controlla_riconoscimento(casi);
}

}  // namespace
}  // namespace zor
