// Topcon GTS memory downloads: fixtures written by hand from the item
// layout.
#include "instrument/topcon_gts.h"

#include <gtest/gtest.h>

#include "app/conversione_dati.h"
#include "archive/archivio.h"
#include "formats/codepage.h"
#include "instrument/conversione.h"
#include "instrument/formati.h"
#include "support/supporto.h"
#include "support/letture.h"

namespace zor {
namespace {

using test::Atteso;
using test::Caso;
using test::righe;


// Station ST1 (ih 1.550) and point 17: SD 12.345 m, V 95.3020 gon, Hz
// 210.4550 gon, HD 12.311 m, code FENCE, then its target height 1.500.
const std::string STAZIONE = "_'ST1_(BASE_)1.550";
const std::string P17 =
    "_+17_ ?+00012345m0953020+2104550g+00012311t00000_*FENCE_,1.500";

// \a dati in serial blocks: STX, 128 characters (the last block padded
// with blanks), four checksum digits, ETX; EOT at the end.
std::string a_blocchi(std::string dati) {
  dati.append((128 - dati.size() % 128) % 128, ' ');
  std::string out;
  for (std::size_t i = 0; i < dati.size(); i += 128)
    out += "\x02" + dati.substr(i, 128) + "4711\x03\r\n";
  return out + "\x04";
}

Conversione memoria(std::string testo) { return leggi_topcon(testo, "LAV"); }

TEST(TopconMemoria, Letture) {
  const Atteso s1{'S', "ST1", 0, 0, 0, 1.55};
  const Atteso p17{'.', "17", 210.455, 95.302, 12.345, 1.5, {}, "FENCE"};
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
       {s1, {'.', "17", 210.455, 95.303, 12.346, 1.5, {}, "FENCE"}}, 9, 0},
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
    test::controlla_lettura(memoria(c.testo), test::completa(c, {}, ""));
  }
}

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

TEST(TopconMemoria, TroncatoAOgniLunghezza) {
  const std::string tutto = a_blocchi(STAZIONE + P17 + P17);
  for (std::size_t n = 0; n <= tutto.size(); ++n) {
    const Conversione r = memoria(tutto.substr(0, n));
    EXPECT_LE(r.ril.rec.size(), 3u);
  }
}

// An imported file keeps its letters in whatever encoding it comes, and
// the survey record holds Città in code page 437; over the serial line the
// same bytes count by 7 bits, as they always have.
TEST(TopconMemoria, LettereDiUnFile) {
  const std::string w1252 =
      STAZIONE + "_+Citt\xE0_ ?+00012345m0953020+2104550g+00012311t00000"
                 "_*Muro gi\xE0_,1.500";
  const std::string utf8 = in_utf8(w1252, Codifica::CP1252);
  const struct {
    const char* descrizione;
    std::string byte;
    bool porta;
    std::string nome, nome_byte, codice;
  } casi[] = {
      {"Windows-1252", w1252, false, "Città", "Citt\x85", "Muro già"},
      {"UTF-8 in serial blocks", a_blocchi(utf8), false, "Città", "Citt\x85",
       "Muro già"},
      {"code page 437", a_cp437(utf8), false, "Città", "Citt\x85",
       "Muro già"},
      {"Windows-1252 over the serial line", w1252, true, "Citt`", "Citt`",
       "Muro gi`"},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.descrizione);
    const Conversione c = test::scaricato(k.byte, k.porta);
    ASSERT_EQ(c.ril.rec.size(), 2u);
    const Record& p = c.ril.rec[1];
    EXPECT_EQ(p.nome, k.nome);
    EXPECT_EQ(p.desc, k.codice);
    EXPECT_NEAR(p.dist, 12.345, 1e-9);
    const auto b = p.a_byte();
    EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 6), k.nome_byte);
  }
}

TEST(CreaElaborazione, TopconDaiByteRicevuti) {
  // The received lines lose the blank that opens a measurement at a block's
  // start and split items at line ends; the bytes as received keep them.
  test::CartellaLavori dir;
  const std::string blocchi = a_blocchi(STAZIONE + P17 + P17);
  test::scrivi("LAV/Ver0001/LAV.RAW", blocchi);
  std::string ril;
  for (const auto& r : righe_ril(blocchi))
    ril += r + "\r\n";
  test::scrivi("LAV/Ver0001/LAV.RIL", ril);
  test::Console con;
  const auto r = crea_elaborazione("LAV", "Ver0001");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->rec.size(), 3u);
  EXPECT_EQ(r->rec[2].nome, "17");
  EXPECT_NEAR(r->rec[2].dist, 12.345, 1e-9);
  const std::string out = con.uscita();
  EXPECT_NE(out.find("- FORMATO                 : Topcon GTS (memoria), angoli "
                     "in gon, distanze in metri\n"),
            std::string::npos)
      << out;
}

TEST(Formati, TopconRiconosciuto) {
  const std::pair<std::string, const char*> casi[] = {
      {STAZIONE + P17, "Topcon GTS"},
      {a_blocchi(STAZIONE + P17), "Topcon GTS"},
      {"_+17_ ?+00012345m0953020+2104550g", "Topcon GTS"},
      // Other families keep their files.
      {righe({"2=A", "5=1"}), "etichette"},
      {"110001+00000ST1 88..10+00001550 \r\n", "Leica GSI"},
      {"_nome\r\n", nullptr},
  };
  test::controlla_riconoscimento(casi);
}

}  // namespace
}  // namespace zor
