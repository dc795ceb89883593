// Sokkia SDR33 and SDR2x downloads: fixtures written by hand from the
// record columns.
#include "instrument/sdr.h"

#include <gtest/gtest.h>

#include "formats/codepage.h"
#include "instrument/formati.h"
#include "support/letture.h"

namespace zor {
namespace {

using test::Atteso;
using test::Caso;
using test::righe;

// \a t padded with blanks to \a n bytes: one fixed field.
std::string c(std::string_view t, std::size_t n) {
  std::string out(t);
  out.resize(n, ' ');
  return out;
}

// SDR33: ids and values of 16 columns.
std::string i16(std::string_view t) { return c(t, 16); }

// Header: version in 5-20, date and time in 21-40, angle unit at 41,
// distance unit at 42, pressure, temperature, coordinate order.
std::string testata(std::string_view versione, std::string_view data,
                    std::string_view unita) {
  return "00NM" + c(versione, 16) + c(data, 20) + std::string(unita);
}

// SDR33 in decimal degrees and metres: station ST1 (ih 1.550), target
// height 1.600, backsight B1 with 90 degrees set on it and measured, point
// 1001 on both faces: Hz 123.4550 and 303.4560 degrees, V 88.3000 and
// 271.7000, SD 45.678 and 45.680.
const std::string STAZIONE =
    "02NM" + i16("ST1") + i16("1000.000") + i16("2000.000") + i16("100.000") +
    i16("1.550") + "PILASTRO";
const std::string TARGET = "03NM" + i16("1.600");
const std::string INDIETRO =
    "07KI" + i16("ST1") + i16("B1") + i16("0.0000") + i16("90.0000");
const std::string SU_B1 =
    "09F1" + i16("ST1") + i16("B1") + i16("50.000") + i16("90.0000") +
    i16("90.0000");
const std::string F1 = "09F1" + i16("ST1") + i16("1001") + i16("45.678") +
                       i16("88.3000") + i16("123.4550") + "MURO";
const std::string F2 = "09F2" + i16("ST1") + i16("1001") + i16("45.680") +
                       i16("271.7000") + i16("303.4560") + "MURO";
const std::string GRADI_METRI = testata("SDR33 V04-04.02", "16-DEC-26 10:32", "11111");

TEST(Sdr, Letture) {
  const std::string sdr2x = testata("SDR20 V03-05", "", "22112");
  // Degrees to gon: 123.4555 (the mean of both faces) = 137.1727778,
  // 88.3 = 98.1111111; 1234.56789 ft = 376.296293 m, 5 ft = 1.524 m.
  const Caso casi[] = {
      {"SDR33: backsight measured, faces paired, decimal degrees",
       righe({GRADI_METRI, STAZIONE, TARGET, INDIETRO, SU_B1, F1, F2,
              "08KI" + i16("K1") + i16("1") + i16("2") + i16("3"),
              "13NMnota di campagna"}),
       {{'S', "ST1", 0, 0, 0, 1.55},
        {'<', "B1", 100, 100, 50, 1.6},
        {'.', "1001", 137.1727778, 98.1111111, 45.679, 1.6}},
       9, 0, "Sokkia SDR33, angoli in gradi decimali, distanze in metri"},
      {"backsight never measured: stored with the circle set on it",
       righe({GRADI_METRI, STAZIONE, INDIETRO, F1}),
       {{'S', "ST1", 0, 0, 0, 1.55},
        {'<', "B1", 100, 100, 0, 0},
        {'.', "1001", 137.1722222, 98.1111111, 45.678, 0}},
       4, 0, "Sokkia SDR33, angoli in gradi decimali, distanze in metri"},
      {"SDR2x in gon and feet, full fields touching",
       righe({sdr2x,
              "02NMS1  " + c("1", 10) + c("2", 10) + c("3", 10) + c("5.000", 10),
              "09F1S1  P1  1234.56789100.00000050.0000000"}),
       {{'S', "S1", 0, 0, 0, 1.524}, {'.', "P1", 50, 100, 376.2962929, 0}},
       3, 0, "Sokkia SDR2x, angoli in gon, distanze in piedi"},
      {"a lone face 2 reading is reduced; D9 reads as 09",
       righe({GRADI_METRI, STAZIONE,
              "D9F2" + i16("ST1") + i16("7") + i16("10.000") + i16("270.0000") +
                  i16("270.0000")}),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "7", 100, 100, 10, 0}},
       3, 0, "Sokkia SDR33, angoli in gradi decimali, distanze in metri"},
      {"vertical zero at the horizon",
       righe({GRADI_METRI, c("01NM", 50) + "2", STAZIONE,
              "09F1" + i16("ST1") + i16("8") + i16("10.000") + i16("1.8000") +
                  i16("0.0000")}),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "8", 0, 98, 10, 0}},
       4, 0, "Sokkia SDR33, angoli in gradi decimali, distanze in metri"},
      {"serial framing: STX first, ETX and checksum last, nothing after",
       "\x02\r\n" + righe({GRADI_METRI, STAZIONE, F1}) + "\x03" "1234\r\n" + F2 +
           "\r\n",
       {{'S', "ST1", 0, 0, 0, 1.55},
        {'.', "1001", 137.1722222, 98.1111111, 45.678, 0}},
       3, 0, "Sokkia SDR33, angoli in gradi decimali, distanze in metri"},
      {"a date in code page 1251 keeps the units in their columns",
       righe({testata("SDR33 V04-04.02", "16-\xc4\xc5\xca-26 10:32", "21111"),
              STAZIONE,
              "09F1" + i16("ST1") + i16("9") + i16("10.000") + i16("100.0000") +
                  i16("250.0000")}),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "9", 250, 100, 10, 0}},
       3, 0, "Sokkia SDR33, angoli in gon, distanze in metri"},
      {"no header, zenith angles near 100: gon; observation names its station",
       righe({"09F1" + i16("A") + i16("9") + i16("10.000") + i16("99.5000") +
              i16("250.0000")}),
       {{'S', "A", 0, 0, 0, 0}, {'.', "9", 250, 99.5, 10, 0}},
       1, 0,
       "Sokkia SDR33, angoli in gon, distanze in metri (intestazione "
       "assente: angoli dedotti dai valori, distanze in metri)"},
      {"bad records discarded one by one, angle-only sight dropped",
       righe({GRADI_METRI, STAZIONE, "09F1" + i16("ST1") + i16("1001") + i16("45,678"),
              "zzz", "11NM" + i16("ST1"), F1,
              "09F1" + i16("ST1") + i16("5") + i16("") + i16("90.0000") +
                  i16("10.0000")}),
       {{'S', "ST1", 0, 0, 0, 1.55},
        {'.', "1001", 137.1722222, 98.1111111, 45.678, 0}},
       7, 4, "Sokkia SDR33, angoli in gradi decimali, distanze in metri"},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.descrizione);
    std::string t = k.testo;
    test::controlla_lettura(leggi_sdr(t, "LAV"), test::completa(k, {}, {}, ""));
  }
}

TEST(Sdr, RiepilogoERifiuti) {
  std::string t = righe({GRADI_METRI, STAZIONE, TARGET, INDIETRO, SU_B1, F1, F2});
  Conversione r = leggi_sdr(t, "LAV");
  // The station's coordinates and the backsight's azimuth (0) less the
  // circle set on it (90 degrees) are kept, and counted.
  EXPECT_EQ(r.note, (std::vector<std::string>{
                        "- FACCE I E II MEDIATE    : 1",
                        "- PUNTI NOTI              : 1",
                        "- ORIENTAMENTI REGISTRATI : 1"}));
  ASSERT_EQ(r.noti.punti.size(), 1u);
  EXPECT_EQ(r.noti.punti[0].nome, "ST1");
  EXPECT_EQ(r.noti.punti[0].n, 1000.0);
  EXPECT_EQ(r.noti.punti[0].e, 2000.0);
  EXPECT_EQ(r.noti.punti[0].origine, "riga 2");
  ASSERT_EQ(r.noti.orientamenti.size(), 1u);
  EXPECT_EQ(r.noti.orientamenti[0].stazione, "ST1");
  EXPECT_NEAR(r.noti.orientamenti[0].correzione, 300.0, 1e-9);

  t = righe({GRADI_METRI, "08KI" + i16("K1") + i16("1") + i16("2") + i16("3"),
             "08KI" + i16("K2") + i16("1") + i16("2") + i16("3")});
  r = leggi_sdr(t, "LAV");
  EXPECT_TRUE(r.ril.rec.empty());
  // Coordinates only: no survey and no refusal, the download's known
  // points; north first, as the header's order says.
  EXPECT_EQ(r.rifiuto, "");
  EXPECT_TRUE(r.solo_coordinate);
  ASSERT_EQ(r.noti.punti.size(), 2u);
  EXPECT_EQ(r.noti.punti[1].nome, "K2");
  EXPECT_EQ(r.noti.punti[1].n, 1.0);
  EXPECT_EQ(r.noti.punti[1].e, 2.0);
  EXPECT_EQ(r.noti.punti[1].q, 3.0);
  EXPECT_EQ(r.noti.punti[1].origine, "riga 3");
  EXPECT_EQ(r.note, (std::vector<std::string>{
                        "- SOLE COORDINATE         : 2",
                        "- PUNTI NOTI              : 2"}));

  // Records that hold no coordinates are still refused.
  t = righe({GRADI_METRI, "02NM" + i16("ST1"), "02NM" + i16("ST2")});
  r = leggi_sdr(t, "LAV");
  EXPECT_FALSE(r.solo_coordinate);
  EXPECT_EQ(r.rifiuto,
            "il file contiene 2 stazioni, 0 punti con sole coordinate e 0 "
            "righe scartate su 3: nessuna battuta da convertire");

  t = righe({GRADI_METRI, "09F1" + i16("ST1") + i16("1001") + i16("x")});
  r = leggi_sdr(t, "LAV");
  EXPECT_FALSE(r.rifiuto.empty());
  ASSERT_FALSE(r.note.empty());
  EXPECT_EQ(r.note.back(), "    riga 2: osservazione 1001 non valida");
}

TEST(Sdr, Riconosciuto) {
  const std::pair<std::string, const char*> casi[] = {
      {righe({GRADI_METRI, STAZIONE}), "Sokkia SDR"},
      {"\x02\r\n" + righe({testata("SDR20", "", "22112")}), "Sokkia SDR"},
      {"\x02" + righe({GRADI_METRI}), "Sokkia SDR"},
      // A record of the format without its header is not enough.
      {righe({STAZIONE}), nullptr},
      {righe({"00NMXYZ"}), nullptr},
  };
  test::controlla_riconoscimento(casi);
}

TEST(Sdr, TroncatoAOgniLunghezza) {
  // The whole gives three records; a face II cut short disagrees with its
  // face I and is kept beside it, as a target of the same name.
  const std::string tutto =
      righe({GRADI_METRI, STAZIONE, TARGET, INDIETRO, SU_B1, F1, F2});
  for (std::size_t n = 0; n <= tutto.size(); ++n) {
    std::string t = tutto.substr(0, n);
    const Conversione r = leggi_sdr(t, "LAV");
    EXPECT_LE(r.ril.rec.size(), 4u);
  }
}

// An imported file keeps its letters in whatever encoding it comes: the
// name's columns are its characters, and the survey record holds Città in
// code page 437.  Over the serial line the same bytes count by 7 bits, as
// they always have.
TEST(Sdr, LettereDiUnFile) {
  const std::string w1252 =
      righe({GRADI_METRI, STAZIONE,
             "09F1" + i16("ST1") + i16("Citt\xE0") + i16("45.678") +
                 i16("88.3000") + i16("123.4550") + "Muro gi\xE0"});
  const std::string utf8 = in_utf8(w1252, Codifica::CP1252);
  const struct {
    const char* descrizione;
    std::string byte;
    bool porta;
    std::string nome, nome_byte, codice;
  } casi[] = {
      {"Windows-1252", w1252, false, "Città", "Citt\x85", "Muro già"},
      {"UTF-8", utf8, false, "Città", "Citt\x85", "Muro già"},
      {"UTF-8 with its byte-order mark", std::string(BOM_UTF8) + utf8, false,
       "Città", "Citt\x85", "Muro già"},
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
    EXPECT_NEAR(p.dist, 45.678, 1e-9);
    const auto b = p.a_byte();
    EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 6), k.nome_byte);
  }
}

}  // namespace
}  // namespace zor
