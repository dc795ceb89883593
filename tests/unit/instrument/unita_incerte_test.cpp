// Units a download does not declare: the proposal its values make, and the
// units chosen as every reader that can meet such a download applies them.
#include "instrument/unita_incerte.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "instrument/formati.h"
#include "instrument/nikon.h"
#include "support/letture.h"

namespace zor {
namespace {

using test::righe;

// One fixed field of an SDR33 record.
std::string c16(std::string_view t) { return test::campo_fisso(t, 16); }

TEST(IndiziUnita, Proposta) {
  struct Caso {
    const char* descrizione;
    std::vector<const char*> hz, v;
    UnitaAngolo gradi;
    UnitaAngolo proposta;
    bool risolte;  // with the distances declared
    const char* motivo;
  };
  // A zenith near 90 points to degrees and near 100 to gon. 123.7550 has 75 minutes and 123.4561
  // has 61 seconds, so DDD.MMSS is ruled out there and decimal degrees are proposed. 96 alone lies
  // nearer 100, yet with 80 the set is on the whole nearer 90.
  const Caso casi[] = {
      {"a value from 360 up is no degrees", {"12.3000", "385.1230"},
       {"88.3020"}, UnitaAngolo::DMS, UnitaAngolo::GON, true,
       "valore 385.1230 oltre 360: gon"},
      {"zenith angles near 100", {"12.3000"}, {"99.5000", "101.2000"},
       UnitaAngolo::DMS, UnitaAngolo::GON, false,
       "V vicino a 100 (99.5000): gon"},
      {"near 90, every value DDD.MMSS", {"123.4550"}, {"88.3020", "91.1510"},
       UnitaAngolo::DMS, UnitaAngolo::DMS, false,
       "V vicino a 90 (88.3020): gradi DDD.MMSS"},
      {"near 90, minutes past 60", {"123.7550"}, {"88.3020"},
       UnitaAngolo::DMS, UnitaAngolo::GRADI, false,
       "V vicino a 90 (88.3020), 123.7550 non è DDD.MMSS: gradi decimali"},
      {"near 90, seconds past 60", {"123.4561"}, {"88.3020"},
       UnitaAngolo::DMS, UnitaAngolo::GRADI, false,
       "V vicino a 90 (88.3020), 123.4561 non è DDD.MMSS: gradi decimali"},
      {"a format whose degrees are decimal", {"123.4550"}, {"88.3020"},
       UnitaAngolo::GRADI, UnitaAngolo::GRADI, false,
       "V vicino a 90 (88.3020): gradi decimali"},
      {"no zenith angle at all", {"123.4550"}, {}, UnitaAngolo::DMS,
       UnitaAngolo::GON, false, "nessun angolo zenitale a cui guardare: gon"},
      /* Steep sights and face II readings tell nothing. */
      {"zenith angles far from the horizon", {}, {"271.3000", "12.0000"},
       UnitaAngolo::DMS, UnitaAngolo::GON, false,
       "nessun angolo zenitale a cui guardare: gon"},
      {"blank and unreadable fields ignored", {"", "abc", "1e999"},
       {" 88.3020 ", "x"}, UnitaAngolo::DMS, UnitaAngolo::DMS, false,
       "V vicino a 90 (88.3020): gradi DDD.MMSS"},
      {"on the whole nearer 90 than 100", {}, {"96.0000", "80.0000"},
       UnitaAngolo::DMS, UnitaAngolo::DMS, false,
       "V vicino a 90 (96.0000): gradi DDD.MMSS"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    IndiziUnita i;
    for (const char* t : c.hz)
      i.hz(t);
    for (const char* t : c.v)
      i.v(t);
    // Asking about angles only: distances come back certain and the proposal is the case's own.
    const UnitaIncerte solo_angoli = i.incerte(true, false, c.gradi);
    EXPECT_TRUE(solo_angoli.angoli);
    EXPECT_FALSE(solo_angoli.distanze);
    EXPECT_EQ(solo_angoli.angoli_proposti, c.proposta);
    EXPECT_EQ(solo_angoli.risolte, c.risolte);
    EXPECT_EQ(solo_angoli.motivo, c.motivo);
    // Distances are never settled by the values: with them undeclared too
    // there is always something to ask.
    const UnitaIncerte tutte = i.incerte(true, true, c.gradi);
    EXPECT_FALSE(tutte.risolte);
    EXPECT_EQ(tutte.distanze_proposte, UnitaDistanza::METRI);
    EXPECT_EQ(tutte.motivo, std::string(c.motivo) + "; distanze in metri");
  }
  // With only distances in doubt no value is consulted and metres are proposed.
  const UnitaIncerte distanze = IndiziUnita().incerte(false, true);
  EXPECT_FALSE(distanze.angoli);
  EXPECT_FALSE(distanze.risolte);
  EXPECT_EQ(distanze.motivo,
            "i valori non dicono l'unità delle distanze: metri");
}

// nota() tells which units were chosen. Nothing set gives an empty note, and one or both units
// pick the wording. dedotte turns "scelti dall'utente" into "dedotti dai valori".
TEST(UnitaScelte, NotaDelFormato) {
  UnitaScelte s;
  EXPECT_EQ(s.nota(), "");
  s.distanze = UnitaDistanza::PIEDI;
  EXPECT_EQ(s.nota(), " (distanze scelte dall'utente)");
  s.angoli = UnitaAngolo::DMS;
  EXPECT_EQ(s.nota(), " (unità scelte dall'utente)");
  s.distanze.reset();
  EXPECT_EQ(s.nota(), " (angoli scelti dall'utente)");
  s.dedotte = true;
  EXPECT_EQ(s.nota(), " (angoli dedotti dai valori)");
}

// Linear search of FORMATI by name. An unknown name throws std::logic_error, so a mistyped name
// fails the test instead of reading with another format.
const Formato& formato(std::string_view nome) {
  for (const Formato& f : FORMATI)
    if (f.nome == nome)
      return f;
  throw std::logic_error("formato sconosciuto");
}

// One sight, Hz 123.4550, V 88.3020, SD 10.000, in each format that may
// leave its units undeclared, read without a choice and with each one.
TEST(UnitaScelte, OgniLettoreLeApplica) {
  struct Scarico {
    const char* formato;
    std::string testo;
    std::string nome;  // the format line's name and the reader's own guess
  };
  // The four texts carry the same sight with no unit declaration. Each reader's own default in
  // nome differs: gon for labels and GTS-7, DDD.MMSS for Nikon and Carlson. The proposal from the
  // values is DDD.MMSS for all.
  const Scarico scarichi[] = {
      {"etichette",
       righe({"0=LAVORO", "2=ST1", "5=P1", "7=123.4550", "8=88.3020",
              "9=10.000"}),
       "etichette, angoli in gon, distanze in metri"},
      {"Topcon GTS-7",
       righe({"STN ST1,0", "SS P1,0", "SD 123.4550,88.3020,10.000"}),
       "Topcon GTS-7, angoli in gon, distanze in metri"},
      {"Nikon RAW",
       righe({"CO,Nikon RAW data format V2.00", "ST,ST1,,,,0,,",
              "SS,P1,0,10.000,123.4550,88.3020,10:00:00"}),
       "Nikon RAW V2.00, angoli in gradi DDD.MMSS, distanze in metri"},
      {"Carlson RW5",
       righe({"OC,OPST1", "SS,OPST1,FPP1,AR123.4550,ZE88.3020,SD10.000"}),
       "Carlson RW5, angoli in gradi DDD.MMSS, distanze in metri"},
  };
  struct Scelta {
    UnitaScelte scelte;
    double hz, v, sd;
    const char* nota;
  };
  // As DDD.MMSS, 123°45'50" is 137.515432 gon and 88°30'20" is 98.339506 gon. As decimal degrees,
  // 123.455 × 10/9 = 137.172222 and 88.302 × 10/9 = 98.113333. 10 ft is 3.048 m.
  const Scelta scelte[] = {
      {{UnitaAngolo::GON, UnitaDistanza::METRI}, 123.455, 88.302, 10,
       " (unità scelte dall'utente)"},
      {{UnitaAngolo::DMS, UnitaDistanza::METRI}, 137.515432099, 98.339506173,
       10, " (unità scelte dall'utente)"},
      {{UnitaAngolo::GRADI, UnitaDistanza::PIEDI}, 137.172222222,
       98.113333333, 3.048, " (unità scelte dall'utente)"},
  };
  for (const Scarico& s : scarichi) {
    SCOPED_TRACE(s.formato);
    const Formato& f = formato(s.formato);
    std::string t = s.testo;
    ASSERT_EQ(riconosci(t), &f);
    // An empty choice must leave both units uncertain and unresolved, with the proposal taken from
    // the values.
    const Conversione senza = f.leggi(t, "LAV", {});
    ASSERT_TRUE(senza.incerte);
    EXPECT_TRUE(senza.incerte->angoli);
    EXPECT_TRUE(senza.incerte->distanze);
    EXPECT_FALSE(senza.incerte->risolte);
    EXPECT_EQ(senza.incerte->angoli_proposti, UnitaAngolo::DMS);
    EXPECT_EQ(senza.incerte->motivo,
              "V vicino a 90 (88.3020): gradi DDD.MMSS; distanze in metri");
    EXPECT_TRUE(senza.formato.starts_with(s.nome)) << senza.formato;
    for (const Scelta& c : scelte) {
      // Every Scelta sets both units, so both optionals can be dereferenced.
      SCOPED_TRACE(testo_unita(*c.scelte.angoli, *c.scelte.distanze));
      // Each read starts from a fresh copy of the download text.
      t = s.testo;
      const Conversione r = f.leggi(t, "LAV", c.scelte);
      EXPECT_FALSE(r.incerte);
      // The expected line is the part of nome before its first comma, then the chosen units and
      // the note. An example is "Nikon RAW V2.00, angoli in gon, distanze in metri (unità scelte
      // dall'utente)".
      std::string riga(s.nome.substr(0, s.nome.find(',')));
      riga += ", " + testo_unita(*c.scelte.angoli, *c.scelte.distanze);
      EXPECT_EQ(r.formato, riga + c.nota);
      test::controlla_record(r.ril.rec, {{'S', "ST1"},
                                         {'.', "P1", c.hz, c.v, c.sd}});
    }
  }
}

// The formats that declare units in a header or beside each value may
// still leave them out: an SDR header with blank unit columns, GSI words
// whose unit column is ".".  The same sight (Hz 123.4550, V 88.3020, SD
// 10.000) read without a choice proposes from the values (decimal degrees
// for the SDR family, DDD.MMSS for GSI), and every choice is applied.
TEST(UnitaScelte, UnitaMancantiNeiFormatiCheLeDichiarano) {
  struct Scarico {
    const char* formato;
    std::string testo;
    UnitaAngolo proposta;
    const char* motivo;
    const char* senza;  // the format line before a choice
  };
  // The GSI reason quotes 88.30200 with five decimals, as the word 22....+08830200 carries it. For
  // SDR the proposal is decimal degrees, that family's degree form.
  const Scarico scarichi[] = {
      {"Sokkia SDR",
       righe({"00NM" + c16("SDR33 V04-04.02") + "16-DEC-26 10:32       11",
              "02NM" + c16("ST1") + c16("") + c16("") + c16("") +
                  c16("1.550"),
              "09F1" + c16("ST1") + c16("P1") + c16("10.000") +
                  c16("88.3020") + c16("123.4550")}),
       UnitaAngolo::GRADI,
       "V vicino a 90 (88.3020): gradi decimali; distanze in metri",
       "Sokkia SDR33, angoli in gradi decimali, distanze in metri (non "
       "dichiarate: angoli dedotti dai valori, distanze in metri)"},
      {"Leica GSI",
       righe({"110001+00000ST1 88....+00001550 ",
              "110002+000000P1 21....+12345500 22....+08830200 "
              "31....+00010000 "}),
       UnitaAngolo::DMS,
       "V vicino a 90 (88.30200): gradi DDD.MMSS; distanze in metri",
       "Leica GSI-8, angoli in gon, distanze in metri (unità non "
       "indicate)"},
  };
  struct Scelta {
    UnitaScelte scelte;
    double hz, v, sd, ih;
  };
  // ih follows the distance unit too: 1.550 ft is 0.47244 m.
  const Scelta scelte[] = {
      {{UnitaAngolo::GON, UnitaDistanza::METRI}, 123.455, 88.302, 10, 1.55},
      {{UnitaAngolo::DMS, UnitaDistanza::METRI}, 137.515432099, 98.339506173,
       10, 1.55},
      {{UnitaAngolo::GRADI, UnitaDistanza::PIEDI}, 137.172222222,
       98.113333333, 3.048, 0.47244},
  };
  for (const Scarico& s : scarichi) {
    SCOPED_TRACE(s.formato);
    const Formato& f = formato(s.formato);
    std::string t = s.testo;
    ASSERT_EQ(riconosci(t), &f);
    const Conversione senza = f.leggi(t, "LAV", {});
    ASSERT_TRUE(senza.incerte);
    EXPECT_TRUE(senza.incerte->angoli);
    EXPECT_TRUE(senza.incerte->distanze);
    EXPECT_FALSE(senza.incerte->risolte);
    EXPECT_EQ(senza.incerte->angoli_proposti, s.proposta);
    EXPECT_EQ(senza.incerte->motivo, s.motivo);
    EXPECT_EQ(senza.formato, s.senza);
    // The message after << is built only when the check fails, that is when note is not empty, so
    // front() has an element.
    EXPECT_TRUE(senza.note.empty()) << senza.note.front();
    for (const Scelta& c : scelte) {
      SCOPED_TRACE(testo_unita(*c.scelte.angoli, *c.scelte.distanze));
      t = s.testo;
      const Conversione r = f.leggi(t, "LAV", c.scelte);
      EXPECT_FALSE(r.incerte);
      // The prefix before the first comma is "Sokkia SDR33" or "Leica GSI-8".
      const std::string nome(s.senza);
      EXPECT_EQ(r.formato,
                nome.substr(0, nome.find(',')) + ", " +
                    testo_unita(*c.scelte.angoli, *c.scelte.distanze) +
                    " (unità scelte dall'utente)");
      test::controlla_record(
          r.ril.rec, {{'S', "ST1", 0, 0, 0, c.ih},
                      {'.', "P1", c.hz, c.v, c.sd}});
    }
  }
}

// A header or word that gives one kind of unit leaves only the other
// uncertain; angles of 360 and more settle themselves as gon.
TEST(UnitaScelte, UnaSolaUnitaMancante) {
  // This header differs from the previous test's only by the 2 in its unit columns. With it the
  // reader takes angles as declared, gon in the format line, and leaves only distances uncertain.
  std::string sdr =
      righe({"00NM" + c16("SDR33 V04-04.02") + "16-DEC-26 10:32     2 11",
             "02NM" + c16("ST1") + c16("") + c16("") + c16("") + c16("1.550"),
             "09F1" + c16("ST1") + c16("P1") + c16("10.000") +
                 c16("98.3020") + c16("123.4550")});
  const Conversione s = formato("Sokkia SDR").leggi(sdr, "LAV", {});
  ASSERT_TRUE(s.incerte);
  EXPECT_FALSE(s.incerte->angoli);
  EXPECT_TRUE(s.incerte->distanze);
  EXPECT_EQ(s.formato,
            "Sokkia SDR33, angoli in gon, distanze in metri (non dichiarate: "
            "distanze in metri)");

  // The distance word 31..00 gives a unit while the angle words do not. Hz 385.4550 is above 360,
  // so the angles settle themselves as gon and risolte is true.
  std::string gsi = righe({"110002+000000P1 21....+38545500 22....+09830200 "
                           "31..00+00010000 "});
  const Conversione g = formato("Leica GSI").leggi(gsi, "LAV", {});
  ASSERT_TRUE(g.incerte);
  EXPECT_TRUE(g.incerte->angoli);
  EXPECT_FALSE(g.incerte->distanze);
  EXPECT_TRUE(g.incerte->risolte);
  EXPECT_EQ(g.incerte->angoli_proposti, UnitaAngolo::GON);
  gsi = righe({"110002+000000P1 21....+38545500 22....+09830200 "
               "31..00+00010000 "});
  // Handing the proposal back with dedotte set reads the angles as gon without a question. Having
  // no station word, the reader puts STAZ first.
  const Conversione d = formato("Leica GSI").leggi(
      gsi, "LAV",
      {.angoli = UnitaAngolo::GON, .distanze = std::nullopt, .dedotte = true});
  EXPECT_FALSE(d.incerte);
  EXPECT_EQ(d.formato,
            "Leica GSI-8, angoli in gon, distanze in metri (angoli dedotti "
            "dai valori)");
  test::controlla_record(d.ril.rec,
                         {{'S', "STAZ"}, {'.', "P1", 385.455, 98.302, 10}});
}

// What the download declares wins over a choice, and is never asked.
TEST(UnitaScelte, DichiarateVinconoSullaScelta) {
  const UnitaScelte dms{UnitaAngolo::DMS, UnitaDistanza::PIEDI};
  // Each text declares its units in its own way: label 23, UNITS M,G, Nikon comment lines or the
  // Carlson MO line. The DMS and feet choice must leave the values as gon and metres, and put
  // neither "scelte" nor "scelti" in the format line.
  const std::pair<const char*, std::string> casi[] = {
      {"etichette", righe({"23=0011", "2=ST1", "5=P1", "7=123.4550",
                           "8=88.3020", "9=10.000"})},
      {"Topcon GTS-7", righe({"UNITS M,G", "STN ST1,0", "SS P1,0",
                              "SD 123.4550,88.3020,10.000"})},
      {"Nikon RAW", righe({"CO,Nikon RAW data format V2.00",
                           "CO,Dist Units: Metres", "CO,Angle Units: Gons",
                           "ST,ST1,,,,0,,",
                           "SS,P1,0,10.000,123.4550,88.3020,10:00:00"})},
      {"Carlson RW5",
       righe({"MO,AD0,UN1,AU1", "OC,OPST1",
              "SS,OPST1,FPP1,AR123.4550,ZE88.3020,SD10.000"})},
  };
  for (const auto& [nome, testo] : casi) {
    SCOPED_TRACE(nome);
    std::string t = testo;
    const Conversione r = formato(nome).leggi(t, "LAV", dms);
    EXPECT_FALSE(r.incerte);
    EXPECT_EQ(r.formato.find("scelt"), std::string::npos) << r.formato;
    test::controlla_record(r.ril.rec,
                           {{'S', "ST1"}, {'.', "P1", 123.455, 88.302, 10}});
  }
}

// Only the units a download leaves out are uncertain; angles its values
// settle are read so without a question.
TEST(UnitaScelte, NikonUnaSolaUnitaDichiarata) {
  // Distances are declared and angles are not, and Hz 385.4550 alone settles the angles as gon.
  std::string t = righe({"CO,Nikon RAW data format V2.00",
                         "CO,Dist Units: Metres", "ST,ST1,,,,0,,",
                         "SS,P1,0,10.000,385.4550,88.3020,10:00:00"});
  const Conversione r = leggi_nikon(t, "LAV");
  ASSERT_TRUE(r.incerte);
  EXPECT_TRUE(r.incerte->angoli);
  EXPECT_FALSE(r.incerte->distanze);
  EXPECT_TRUE(r.incerte->risolte);
  EXPECT_EQ(r.incerte->angoli_proposti, UnitaAngolo::GON);

  t = righe({"CO,Nikon RAW data format V2.00", "CO,Angle Units: Gons",
             "ST,ST1,,,,0,,", "SS,P1,0,10.000,123.4550,88.3020,10:00:00"});
  // Now angles are declared as gons and only distances are left uncertain.
  const Conversione d = leggi_nikon(t, "LAV");
  ASSERT_TRUE(d.incerte);
  EXPECT_FALSE(d.incerte->angoli);
  EXPECT_TRUE(d.incerte->distanze);
  t = righe({"CO,Nikon RAW data format V2.00", "CO,Angle Units: Gons",
             "ST,ST1,,,,0,,", "SS,P1,0,10.000,123.4550,88.3020,10:00:00"});
  // A choice with only the distance unit fills the undeclared half: 10.000 ft becomes 3.048 m
  // while the declared gon stay.
  const Conversione p =
      leggi_nikon(t, "LAV", {std::nullopt, UnitaDistanza::PIEDI});
  EXPECT_FALSE(p.incerte);
  EXPECT_EQ(p.formato,
            "Nikon RAW V2.00, angoli in gon, distanze in piedi (distanze "
            "scelte dall'utente)");
  test::controlla_record(p.ril.rec,
                         {{'S', "ST1"}, {'.', "P1", 123.455, 88.302, 3.048}});
}

// The plain stream of labels 1 to 9 is gon and metres by definition: it
// never asks.
TEST(UnitaScelte, FlussoSempliceMaiIncerto) {
  // No unit label appears, yet the stream is never uncertain and its format line stays empty.
  std::string t = righe({"2=ST1", "5=P1", "7=123.4550", "8=88.3020",
                         "9=10.000", "$"});
  const Conversione r = formato("etichette").leggi(t, "LAV", {});
  EXPECT_FALSE(r.incerte);
  EXPECT_EQ(r.formato, "");
}

}  // namespace
}  // namespace zor
