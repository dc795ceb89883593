// Zeiss M5 downloads: fixtures written by hand from the line layout (119
// columns, "|" at 7, 17, 49, 72, 95 and 118, the error flag at 119).
#include "instrument/m5.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "instrument/formati.h"
#include "support/letture.h"

namespace zor {
namespace {

using test::Atteso;
using test::Caso;
using test::righe;

// One value block: type, value and unit; all empty for an empty block.
struct Valore {
  const char* tipo = "";
  const char* valore = "";
  const char* unita = "";
};

// An M5 line: address, line type, information block and up to three
// values, the error flag blank unless given.
std::string m5(int adr, std::string_view tipo, std::string_view info,
               std::initializer_list<Valore> valori = {}, char flag = ' ') {
  std::string r = fmt::format("For M5|Adr {:05d}|{:<3} {:<27}|", adr, tipo,
                              info);
  std::size_t k = 0;
  for (const Valore& v : valori) {
    r += fmt::format("{:<2} {:>14} {:<4}|", v.tipo, v.valore, v.unita);
    ++k;
  }
  for (; k < 3; ++k)
    r += std::string(22, ' ') + "|";
  return r + flag;
}

// A known station 100 (coordinates, then ih 1.550 m and th 1.600 m on a
// text line), its orientation target 101 and the point P1 of code 7.
const std::string KN_STAT = m5(1, "TI", "KN STAT");
const std::string S100 =
    m5(2, "PI1", "S                       100",
       {{"X", "1000.000", "m"}, {"Y", "2000.000", "m"}, {"Z", "100.000", "m"}});
const std::string ALTEZZE =
    m5(3, "TI", "INPUT", {{"ih", "1.550", "m"}, {"th", "1.600", "m"}});
const std::string A101 =
    m5(4, "PI1", "A                       101",
       {{"Hz", "0.0000", "gon"}, {"V1", "100.0000", "gon"}, {"SD", "50.000", "m"}});
const std::string P1 =
    m5(5, "PI1", "7                        P1",
       {{"SD", "45.678", "m"}, {"Hz", "123.4567", "gon"}, {"V1", "98.7654", "gon"}});

TEST(M5, LaRigaDiProva) {
  // The fixtures' own layout, counted by hand.
  ASSERT_EQ(P1.size(), 119u);
  for (const std::size_t c : {7u, 17u, 49u, 72u, 95u, 118u})
    EXPECT_EQ(P1[c - 1], '|') << c;
  EXPECT_EQ(P1.substr(0, 17), "For M5|Adr 00005|");
  EXPECT_EQ(P1.substr(49, 22), "SD         45.678 m   ");
}

TEST(M5, RiconosciutoDalContenuto) {
  const std::pair<std::string, const char*> casi[] = {
      {righe({KN_STAT, S100, P1}), "Zeiss M5"},
      {"For_M5|Adr 00001|TI  KN STAT\r\n", "Zeiss M5"},
      // Other formats keep their own files.
      {"110001+00000ST1 88..10+00001550 \r\n", "Leica GSI"},
      {"2=A\r\n5=1\r\n", "etichette"},
      {"For M4|Adr 00001|TI  KN STAT\r\n", nullptr},
      // The older recorders' formats, told apart though not read.
      {"For R5|Adr 0001|TR\r\nFor R5|Adr 0002|KR\r\n", "Zeiss R5"},
      {"For R4|Adr 0001|\r\n", "Zeiss R4"},
      {"   0001 ST1\r\n   0002 P1\r\nEND\r\n", "Zeiss REC 500"},
      {"\r\n   0001 ST1", "Zeiss REC 500"},
      // Four digits alone, or not followed by a blank, are no REC 500 line.
      {"   0001\r\n", nullptr},
      {"   00012 ST1\r\n", nullptr},
      // Another format's line wins over a REC 500 line.
      {"   0001 ST1\r\n2=A\r\n", "etichette"},
  };
  test::controlla_riconoscimento(casi);
}

TEST(M5, CoordinateDeiRegistratori) {
  // The older recorders' files are coordinates: each coordinate record a
  // known point, X north and Y east, texts read and left, no survey.
  struct CasoZeiss {
    std::string testo;
    std::string_view formato;
    int scartati;
  };
  const CasoZeiss casi[] = {
      {"For R5|Adr 0001|TR OR.COOR   |\r\n"
       "For R5|Adr 0002|KR PFS0012|X      2000.000 m|Y      1000.000 m|"
       "Z       100.000 m|\r\n"
       "For R5|Adr 0003|KR PFS0013|X      2010.500 m|Y      1020.250 m|\r\n"
       "For R5|Adr 0004|KR PFS0014|Z       100.000 m|\r\n",
       "Zeiss R5", 1},
      {"For R4|KR PFS0012|X      2000.000 m|Y      1000.000 m|"
       "Z       100.000 m|\r\n"
       "For R4|KR PFS0013|X      2010.500 m|Y      1020.250 m|\r\n",
       "Zeiss R4", 0},
      {"   0001 0012 PFS X 2000.000 Y 1000.000 Z 100.000\r\n"
       "   0002 0013 PFS X 2010.500 Y 1020.250\r\n"
       "END\r\n",
       "Zeiss REC 500", 0},
  };
  for (const CasoZeiss& c : casi) {
    SCOPED_TRACE(c.formato);
    const Formato* f = riconosci(c.testo);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->nome, c.formato);
    std::string t = c.testo;
    const Conversione r = f->leggi(t, "LAV", {});
    EXPECT_TRUE(r.ril.rec.empty());
    EXPECT_EQ(r.rifiuto, "");
    EXPECT_TRUE(r.solo_coordinate);
    EXPECT_EQ(r.formato, c.formato);
    EXPECT_EQ(r.scartati, c.scartati);
    ASSERT_EQ(r.noti.punti.size(), 2u);
    EXPECT_EQ(r.noti.punti[0].nome, "0012");
    EXPECT_EQ(r.noti.punti[0].codice, "PFS");
    EXPECT_EQ(r.noti.punti[0].n, 2000.0);
    EXPECT_EQ(r.noti.punti[0].e, 1000.0);
    EXPECT_EQ(r.noti.punti[0].q, 100.0);
    EXPECT_EQ(r.noti.punti[1].nome, "0013");
    EXPECT_EQ(r.noti.punti[1].n, 2010.5);
    EXPECT_EQ(r.noti.punti[1].e, 1020.25);
    EXPECT_TRUE(std::isnan(r.noti.punti[1].q));
  }
  // Records without coordinates make nothing to keep: refused.
  std::string t = "   0001 ST1\r\n   0002 P1\r\nEND\r\n";
  const Conversione r = riconosci(t)->leggi(t, "LAV", {});
  EXPECT_FALSE(r.solo_coordinate);
  EXPECT_EQ(r.rifiuto,
            "il file contiene 0 stazioni, 0 punti con sole coordinate e 2 "
            "righe scartate su 3: nessuna battuta da convertire");
}

TEST(M5, Letture) {
  const std::vector<Atteso> base = {{'S', "100", 0, 0, 0, 1.55},
                                    {'<', "101", 0, 100, 50, 1.6},
                                    {'.', "P1", 123.4567, 98.7654, 45.678, 1.6, 7}};
  const Caso casi[] = {
      {"known station, orientation target, a point; END closes",
       righe({KN_STAT, S100, ALTEZZE, A101, P1, "END", "rumore dopo la fine"}),
       base, 6, 0},
      {"CR only", righe({KN_STAT, S100, ALTEZZE, A101, P1}, "\r"), base, 5, 0},
      {"CR CR CR LF, and the blanks of the line ends lost",
       righe({KN_STAT + "   ", S100, ALTEZZE, A101, P1}, "\r\r\r\n"), base, 5,
       0},
      {"For_M5 and the instrument height on the station line",
       righe({"For_M5" + KN_STAT.substr(6),
              m5(2, "PI1", "S 100", {{"ih", "1.550", "m"}}),
              m5(3, "PI1", "P1", {{"Hz", "10.0000", "gon"}, {"V1", "100.0000", "gon"},
                                  {"SD", "10.000", "m"}})}),
       {{'S', "100", 0, 0, 0, 1.55}, {'.', "P1", 10, 100, 10, 0}}, 3, 0},
      // 123 deg 45'50" = 137.5154321 gon; 90 deg 00'00" = 100 gon;
      // 10 ft = 3.048 m.
      {"DMS and feet",
       righe({KN_STAT, S100,
              m5(3, "PI1", "P1", {{"Hz", "123.4550", "DMS"}, {"V1", "90.0000", "DMS"},
                                  {"SD", "10.000", "ft"}})}),
       {{'S', "100", 0, 0, 0, 0}, {'.', "P1", 137.5154321, 100, 3.048, 0}}, 3, 0,
       "Zeiss M5, angoli in gradi DDD.MMSS, distanze in metri/piedi"},
      // 90 deg = 100 gon, 1600 mil = 100 gon; a height angle of 2 gon is a
      // zenith angle of 98, of -2 gon one of 102.
      {"decimal degrees, mil, height angles",
       righe({KN_STAT, S100,
              m5(3, "PI1", "P1", {{"Hz", "90.0000", "deg"}, {"V1", "1600.0", "mil"},
                                  {"SD", "10.000", "m"}}),
              m5(4, "PI1", "P2", {{"Hz", "200.0000", "grd"}, {"V3", "2.0000", "gon"},
                                  {"SD", "10.000", "m"}}),
              m5(5, "PI1", "P3", {{"Hz", "300.0000", "gon"}, {"V3", "-2.0000", "gon"},
                                  {"SD", "10.000", "m"}})}),
       {{'S', "100", 0, 0, 0, 0},
        {'.', "P1", 100, 100, 10, 0},
        {'.', "P2", 200, 98, 10, 0},
        {'.', "P3", 300, 102, 10, 0}},
       5, 0, "Zeiss M5, angoli in gradi decimali/mil/gon, distanze in metri"},
      // Hz = 100 + ((300.0010 - 200) - 100) / 2; V = (98 + 400 - 302.0010) / 2.
      {"face II of the same point averaged in",
       righe({KN_STAT, S100,
              m5(3, "PI1", "P1", {{"Hz", "100.0000", "gon"}, {"V1", "98.0000", "gon"},
                                  {"SD", "20.000", "m"}}),
              m5(4, "PI1", "P1", {{"Hz", "300.0010", "gon"}, {"V1", "302.0010", "gon"},
                                  {"SD", "20.002", "m"}})}),
       {{'S', "100", 0, 0, 0, 0}, {'.', "P1", 100.0005, 97.9995, 20.001, 0}}, 4, 0},
      // 30 m horizontal at a zenith angle of 50 gon: 30 / sin(50 gon).
      {"horizontal distance beside a zenith angle",
       righe({KN_STAT, S100,
              m5(3, "PI1", "P1", {{"Hz", "10.0000", "gon"}, {"V1", "50.0000", "gon"},
                                  {"HD", "30.000", "m"}})}),
       {{'S', "100", 0, 0, 0, 0}, {'.', "P1", 10, 50, 42.4264069, 0}}, 3, 0},
      {"the orientation target's coordinates before the station's line",
       righe({KN_STAT,
              m5(2, "PI1", "A 101", {{"X", "1.000", "m"}, {"Y", "2.000", "m"}}),
              m5(3, "PI1", "ST1", {{"ih", "1.500", "m"}}), A101}),
       {{'S', "ST1", 0, 0, 0, 1.5}, {'<', "101", 0, 100, 50, 0}}, 4, 0},
      {"the orientation target's line before the station's: that station's",
       righe({KN_STAT, ALTEZZE, A101, S100, P1}), base, 5, 0},
      // Two set-ups, each with its orientation target before its station:
      // no station is made up, each keeps its own height.
      {"each set-up its own station, the target line first in both",
       righe({KN_STAT, ALTEZZE, A101, S100, P1,
              m5(6, "TI", "UN STAT", {{"ih", "1.400", "m"}}),
              m5(7, "PI1", "A                       100",
                 {{"Hz", "50.0000", "gon"}, {"V1", "100.0000", "gon"},
                  {"SD", "50.000", "m"}}),
              m5(8, "PI1", "S                       101"),
              m5(9, "PI1", "P2", {{"Hz", "1.0000", "gon"}, {"V1", "100.0000", "gon"},
                                  {"SD", "5.000", "m"}})}),
       {{'S', "100", 0, 0, 0, 1.55},
        {'<', "101", 0, 100, 50, 1.6},
        {'.', "P1", 123.4567, 98.7654, 45.678, 1.6, 7},
        {'S', "101", 0, 0, 0, 1.4},
        {'<', "100", 50, 100, 50, 1.6},
        {'.', "P2", 1, 100, 5, 1.6}},
       9, 0},
      {"a target line, then sights, and no station line: one put in first",
       righe({KN_STAT, ALTEZZE, A101, P1}),
       {{'S', "STAZ", 0, 0, 0, 1.55},
        {'<', "101", 0, 100, 50, 1.6},
        {'.', "P1", 123.4567, 98.7654, 45.678, 1.6, 7}},
       4, 0},
      {"a station announced but never named gets one of its own",
       righe({KN_STAT, S100, P1, m5(6, "TI", "UN STAT", {{"ih", "1.400", "m"}}),
              m5(7, "PI1", "P2", {{"Hz", "1.0000", "gon"}, {"V1", "100.0000", "gon"},
                                  {"SD", "5.000", "m"}})}),
       {{'S', "100", 0, 0, 0, 0},
        {'.', "P1", 123.4567, 98.7654, 45.678, 0, 7},
        {'S', "STAZ", 0, 0, 0, 1.4},
        {'.', "P2", 1, 100, 5, 0}},
       5, 0},
      {"no station at all: one put first",
       righe({P1}),
       {{'S', "STAZ", 0, 0, 0, 0}, {'.', "P1", 123.4567, 98.7654, 45.678, 0, 7}},
       1, 0},
      {"bad lines discarded one by one",
       righe({KN_STAT, S100,
              // The instrument's error flag.
              m5(3, "PI1", "P8", {{"Hz", "1.0000", "gon"}, {"V1", "100.0000", "gon"},
                                  {"SD", "5.000", "m"}}, 'E'),
              // A unit no one knows, a value that is no number.
              m5(4, "PI1", "P8", {{"Hz", "1.0000", "xyz"}}),
              m5(5, "PI1", "P8", {{"Hz", "1.00O0", "gon"}}),
              // A vertical reference that cannot be turned into a zenith.
              m5(6, "PI1", "P8", {{"Hz", "1.0000", "gon"}, {"V2", "1.0000", "gon"}}),
              // A byte lost in the information block.
              "For M5|Adr 00007|PI1 P8" + std::string(23, ' ') + "|" + std::string(22, ' ') + "|",
              "PUNTO 9", m5(9, "XX", "?"),
              m5(10, "PI1", "P9", {{"V1", "100.0000", "gon"}, {"SD", "5.000", "m"}}),
              P1}),
       {{'S', "100", 0, 0, 0, 0}, {'.', "P1", 123.4567, 98.7654, 45.678, 0, 7}},
       11, 8},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    std::string testo = c.testo;
    test::controlla_lettura(
        leggi_m5(testo, "LAV"),
        test::completa(c, 0, {}, "Zeiss M5, angoli in gon, distanze in metri"));
  }
}

TEST(M5, RiepilogoERifiuti) {
  std::string t = righe({KN_STAT, S100, ALTEZZE, A101, P1,
                         m5(6, "PI1", "P8", {{"Hz", "1.0000", "gon"}}, 'E')});
  Conversione r = leggi_m5(t, "LAV");
  // The station's coordinates are its known point.
  ASSERT_EQ(r.note.size(), 3u);
  EXPECT_EQ(r.note[0], "- PUNTI NOTI              : 1");
  EXPECT_EQ(r.note[1], "- RIGHE SCARTATE          : 1");
  EXPECT_EQ(r.note[2], "    riga 6: misura segnalata errata dallo strumento");

  // Each discarded line says why.
  t = righe({KN_STAT, S100, m5(3, "PI1", "P8", {{"Hz", "1.0000", "xyz"}}),
             m5(4, "PI1", "P8", {{"Hz", "1.00O0", "gon"}}),
             m5(5, "PI1", "P8", {{"Hz", "1.0000", "gon"}, {"V2", "1.0000", "gon"}}),
             "For M5|Adr 00006|PI1 P8" + std::string(23, ' ') + "|",
             "PUNTO 7", m5(8, "XX", "?"),
             m5(9, "PI1", "P9", {{"V1", "100.0000", "gon"}, {"SD", "5.000", "m"}}),
             m5(10, "PI1", "P9", {{"Hz", "1.0000", "gon"}}), P1});
  r = leggi_m5(t, "LAV");
  const std::vector<std::string> note = {
      "- PUNTI NOTI              : 1",
      "- RIGHE SCARTATE          : 8",
      "    riga 3: unità \"xyz\" sconosciuta per Hz",
      "    riga 4: valore Hz non valido",
      "    riga 5: angolo verticale V2 non gestito",
      "    riga 6: colonne fuori posto",
      "    riga 7: non è una riga M5",
      "    riga 8: tipo di riga XX sconosciuto",
      "    riga 9: punto P9 senza direzione Hz",
      "    riga 10: battuta a P9 senza distanza",
  };
  EXPECT_EQ(r.note, note);

  // Coordinates only: no survey and no refusal, the download's known
  // points, X north and Y east.
  t = righe({m5(1, "PI1", "K1", {{"X", "1.000", "m"}, {"Y", "2.000", "m"}}),
             m5(2, "PI1", "7 K2", {{"X", "3.000", "m"}, {"Y", "4.000", "m"},
                                   {"Z", "5.000", "m"}}),
             "END"});
  r = leggi_m5(t, "LAV");
  EXPECT_TRUE(r.ril.rec.empty());
  EXPECT_EQ(r.formato, "Zeiss M5, distanze in metri");
  EXPECT_EQ(r.rifiuto, "");
  EXPECT_TRUE(r.solo_coordinate);
  ASSERT_EQ(r.noti.punti.size(), 2u);
  EXPECT_EQ(r.noti.punti[1].nome, "K2");
  EXPECT_EQ(r.noti.punti[1].n, 3.0);
  EXPECT_EQ(r.noti.punti[1].e, 4.0);
  EXPECT_EQ(r.noti.punti[1].q, 5.0);
  EXPECT_EQ(r.noti.punti[1].codice, "7");
  EXPECT_EQ(r.noti.punti[1].origine, "riga 2");
}

TEST(M5, NotiDelloScarico) {
  // The known station 100, then the coordinates the instrument computed
  // for P1 after observing it, and a point keyed before any sight of it.
  std::string t = righe(
      {KN_STAT, S100, ALTEZZE, A101, P1,
       m5(6, "PI1", "7                        P1",
          {{"X", "1050.000", "m"}, {"Y", "2030.000", "m"}, {"Z", "99.000", "m"}}),
       m5(7, "PI1", "K5", {{"X", "900.000", "m"}, {"Y", "1900.000", "m"}})});
  const Conversione r = leggi_m5(t, "LAV");
  EXPECT_EQ(r.rifiuto, "");
  ASSERT_EQ(r.noti.punti.size(), 2u);
  EXPECT_EQ(r.noti.punti[0].nome, "100");
  EXPECT_EQ(r.noti.punti[0].n, 1000.0);
  EXPECT_EQ(r.noti.punti[0].e, 2000.0);
  EXPECT_EQ(r.noti.punti[0].q, 100.0);
  EXPECT_EQ(r.noti.punti[0].origine, "riga 2");
  EXPECT_EQ(r.noti.punti[1].nome, "K5");
  ASSERT_EQ(r.noti.strumento.size(), 1u);
  EXPECT_EQ(r.noti.strumento[0].nome, "P1");
  EXPECT_EQ(r.noti.strumento[0].n, 1050.0);
  EXPECT_EQ(r.noti.strumento[0].e, 2030.0);
  EXPECT_EQ(r.noti.strumento[0].codice, "100");
}

TEST(M5, OrientamentoRegistrato) {
  // An instrument oriented on the set-up (Om) records azimuths: the set-up
  // gets a correction of 0, wherever the Om line stands in it.
  const std::string a101_om =
      m5(4, "PI1", "A                       101",
         {{"Hz", "0.0000", "gon"}, {"V1", "100.0000", "gon"},
          {"Om", "37.5000", "gon"}});
  const std::string s100_om =
      m5(2, "PI1", "S                       100",
         {{"X", "1000.000", "m"}, {"Y", "2000.000", "m"},
          {"Om", "12.0000", "gon"}});
  const std::string testo_om =
      m5(3, "TI", "INPUT", {{"ih", "1.550", "m"}, {"Om", "5.0000", "gon"}});
  struct CasoOm {
    const char* descrizione;
    std::string testo;
    // "station;set-up;line" of each orientation.
    std::vector<std::string> attesi;
  };
  const std::vector<CasoOm> casi = {
      {"no Om", righe({KN_STAT, S100, ALTEZZE, A101, P1}), {}},
      {"on the station's line", righe({KN_STAT, s100_om, P1}),
       {"100;1;riga 2"}},
      {"on the target's line", righe({KN_STAT, S100, ALTEZZE, a101_om, P1}),
       {"100;1;riga 4"}},
      {"on the target's line before the station's",
       righe({KN_STAT, a101_om, S100, P1}), {"100;1;riga 2"}},
      {"on a text line", righe({KN_STAT, S100, testo_om, P1}),
       {"100;1;riga 3"}},
      {"the second set-up only",
       righe({KN_STAT, S100, P1, KN_STAT, S100, a101_om, P1}),
       {"100;2;riga 6"}},
      {"a station put in for the target",
       righe({KN_STAT, S100, P1, KN_STAT, a101_om, KN_STAT, S100, P1}),
       {"STAZ;1;riga 5"}},
  };
  for (const CasoOm& c : casi) {
    SCOPED_TRACE(c.descrizione);
    std::string t = c.testo;
    const Conversione r = leggi_m5(t, "LAV");
    EXPECT_EQ(r.rifiuto, "");
    std::vector<std::string> ottenuti;
    for (const OrientamentoNoto& o : r.noti.orientamenti) {
      EXPECT_EQ(o.correzione, 0.0);
      ottenuti.push_back(fmt::format("{};{};{}", o.stazione, o.volta,
                                     o.origine));
    }
    EXPECT_EQ(ottenuti, c.attesi);
  }
}

TEST(M5, StazioneAggiuntaNelRiepilogo) {
  // The sights of a set-up whose station line never came: the station put
  // before them is named with the line of the first, the orientation
  // target's.
  std::string t = righe({KN_STAT, S100, P1, KN_STAT, A101,
                         m5(6, "PI1", "P2", {{"Hz", "1.0000", "gon"},
                                             {"V1", "100.0000", "gon"},
                                             {"SD", "5.000", "m"}})});
  Conversione r = leggi_m5(t, "LAV");
  ASSERT_EQ(r.ril.rec.size(), 5u);
  EXPECT_EQ(r.ril.rec[2].nome, "STAZ");
  EXPECT_EQ(r.ril.rec[3].tipo, '<');
  const std::vector<std::string> note = {
      "- STAZIONE AGGIUNTA       : STAZ prima della riga 5 (stazione "
      "annunciata senza nome)",
      "- PUNTI NOTI              : 1"};
  EXPECT_EQ(r.note, note);

  // A target line, then the next announcement: the first set-up keeps its
  // sight under a station of its own.
  t = righe({KN_STAT, A101, KN_STAT, S100, P1});
  r = leggi_m5(t, "LAV");
  ASSERT_EQ(r.ril.rec.size(), 4u);
  EXPECT_EQ(r.ril.rec[0].nome, "STAZ");
  EXPECT_EQ(r.ril.rec[1].nome, "101");
  EXPECT_EQ(r.ril.rec[2].nome, "100");
  ASSERT_EQ(r.note.size(), 2u);
  EXPECT_TRUE(r.note[0].starts_with("- STAZIONE AGGIUNTA"));

  // A target line before its station's line puts nothing in.
  t = righe({KN_STAT, A101, S100, P1});
  r = leggi_m5(t, "LAV");
  EXPECT_EQ(r.note, std::vector<std::string>{"- PUNTI NOTI              : 1"});
  EXPECT_EQ(r.ril.conta().first, 1);
}

TEST(M5, NomeTraSeparatori) {
  // Byte 1E is a separator to the survey file, not to the words of an M5
  // block: the name is trimmed of it, as the file will give it back.
  std::string t = righe(
      {KN_STAT,
       m5(2, "PI1", "S                      \x1e" "100",
          {{"X", "1000.000", "m"}, {"Y", "2000.000", "m"}, {"Z", "100.000", "m"}}),
       ALTEZZE, A101, P1});
  const Conversione r = leggi_m5(t, "LAV");
  ASSERT_EQ(r.ril.rec.size(), 3u);
  EXPECT_EQ(r.ril.rec[0].nome, "100");
  const auto byte = r.ril.a_byte();
  EXPECT_EQ(Rilievo::da_byte(byte, "LAV", "", "", "LAV.RIC").a_byte(), byte);
}

TEST(M5, TroncatoAOgniLunghezza) {
  // Every cut of a good download reads without failing, and never yields
  // more records than the whole.
  const std::string tutto = righe({KN_STAT, S100, ALTEZZE, A101, P1});
  for (std::size_t n = 0; n <= tutto.size(); ++n) {
    std::string t = tutto.substr(0, n);
    const Conversione r = leggi_m5(t, "LAV");
    EXPECT_LE(r.ril.rec.size(), 3u);
  }
}

}  // namespace
}  // namespace zor
