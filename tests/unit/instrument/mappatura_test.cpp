// The mapping every reader feeds: heights and values the survey file cannot
// store never reach a survey, whichever reader gives them.
#include "instrument/mappatura.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "base/errore.h"
#include "instrument/formati.h"

namespace zor {
namespace {

// The survey saves, and one of its notes says why a value was left out.
void salvabile_con_nota(const Conversione& c, std::string_view nota) {
  EXPECT_EQ(c.rifiuto, "");
  EXPECT_NO_THROW(c.ril.a_byte());
  bool trovata = false;
  for (const std::string& n : c.note)
    trovata = trovata || n.find(nota) != std::string::npos;
  EXPECT_TRUE(trovata) << "nessuna nota con \"" << nota << "\"";
}

// A sight the survey stores as it is: Hz 10, V 100, SD 20.
Osservazione battuta(std::string nome, std::size_t riga,
                     double th = NESSUNO) {
  Osservazione o;
  o.nome = std::move(nome);
  o.hz = 10.0;
  o.v = 100.0;
  o.sd = 20.0;
  o.th = th;
  o.riga = riga;
  return o;
}

TEST(Mappatura, AltezzeFuoriScala) {
  const double infinito = std::numeric_limits<double>::infinity();
  // 1000 m or more is a misread value; 1e40 and 1e-40 have no form in the
  // survey file's numbers.
  const double fuori[] = {1000.0, -1000.0, 1e40, -infinito, 1e-40};
  for (const double h : fuori) {
    SCOPED_TRACE(h);
    {
      SCOPED_TRACE("station: kept with height 0, its sights its own");
      Mappatura m("LAV");
      m.letta();
      m.stazione("S1", 1.5, 1);
      m.letta();
      m.stazione("S2", h, 2);
      m.letta();
      m.osservazione(battuta("P1", 3));
      Conversione c = std::move(m).fine(false);
      ASSERT_EQ(c.ril.rec.size(), 3u);
      EXPECT_EQ(c.ril.rec[1].nome, "S2");
      EXPECT_EQ(c.ril.rec[1].h, 0.0);
      EXPECT_EQ(c.scartati, 1);
      salvabile_con_nota(c, "riga 2: stazione S2: altezza strumentale");
    }
    {
      SCOPED_TRACE("instrument height after the station: the first stays");
      Mappatura m("LAV");
      m.letta();
      m.stazione("S1", 1.5, 1);
      m.letta();
      EXPECT_FALSE(m.altezza_strumento(h, 2));
      m.letta();
      m.osservazione(battuta("P1", 3));
      Conversione c = std::move(m).fine(false);
      ASSERT_EQ(c.ril.rec.size(), 2u);
      EXPECT_EQ(c.ril.rec[0].h, 1.5);
      EXPECT_EQ(c.scartati, 1);
      salvabile_con_nota(c, "riga 2: altezza strumentale");
    }
    {
      SCOPED_TRACE("instrument height before any station");
      Mappatura m("LAV");
      m.letta();
      EXPECT_FALSE(m.altezza_strumento(h, 1));
      m.letta();
      m.osservazione(battuta("P1", 2));
      Conversione c = std::move(m).fine(false);
      ASSERT_EQ(c.ril.rec.size(), 2u);
      EXPECT_EQ(c.ril.rec[0].h, 0.0);
      salvabile_con_nota(c, "riga 1: altezza strumentale");
    }
    {
      SCOPED_TRACE("target height: the one before it stays");
      Mappatura m("LAV");
      m.letta();
      m.stazione("S1", 1.5, 1);
      m.letta();
      EXPECT_TRUE(m.altezza_prisma(1.6, 2));
      m.letta();
      EXPECT_FALSE(m.altezza_prisma(h, 3));
      m.letta();
      m.osservazione(battuta("P1", 4));
      Conversione c = std::move(m).fine(false);
      ASSERT_EQ(c.ril.rec.size(), 2u);
      EXPECT_EQ(c.ril.rec[1].h, 1.6);
      EXPECT_EQ(c.scartati, 1);
      salvabile_con_nota(c, "riga 3: altezza del prisma");
    }
    {
      SCOPED_TRACE("a sight's own target height: the sight, not the next");
      Mappatura m("LAV");
      m.letta();
      m.stazione("S1", 1.5, 1);
      m.letta();
      m.osservazione(battuta("P1", 2, h));
      m.letta();
      m.osservazione(battuta("P2", 3));
      Conversione c = std::move(m).fine(false);
      ASSERT_EQ(c.ril.rec.size(), 2u);
      EXPECT_EQ(c.ril.rec[1].nome, "P2");
      EXPECT_EQ(c.ril.rec[1].h, 0.0);
      EXPECT_EQ(c.scartati, 1);
      salvabile_con_nota(c, "riga 2: punto P1: altezza del prisma");
    }
    {
      SCOPED_TRACE("a record taken as it is");
      Mappatura m("LAV");
      m.letta();
      m.stazione("S1", 1.5, 1);
      m.letta();
      m.aggiungi(Record('.', "P1", 1, 2, 3, h), 2);
      Conversione c = std::move(m).fine(true);
      EXPECT_EQ(c.ril.rec.size(), 1u);
      EXPECT_EQ(c.scartati, 1);
      EXPECT_NO_THROW(c.ril.a_byte());
    }
  }
}

TEST(Mappatura, FacceSoloDiUnBersaglio) {
  // Two readings are faces of one target only in one set-up, under one
  // name, within 6' and 0.1 m; otherwise both are kept, face II reduced,
  // and the summary names what was kept apart.  Nothing is dropped.
  const auto lettura = [](std::string nome, double hz, double v, double sd,
                          std::size_t riga) {
    Osservazione o;
    o.nome = std::move(nome);
    o.hz = hz;
    o.v = v;
    o.sd = sd;
    o.faccia2 = faccia_due(v);
    o.riga = riga;
    return o;
  };
  struct Caso {
    const char* descrizione;
    std::vector<Osservazione> letture;  // "S2" between the first two
    bool due_stazioni;
    std::vector<std::pair<std::string, double>> punti;  // name and Hz
    std::vector<std::string> note;
  };
  const std::string ripetuti =
      "- NOMI RIPETUTI           : P1 (letture discordi tenute come punti "
      "distinti)";
  const Caso casi[] = {
      {"faces that agree are averaged",
       {lettura("P1", 100, 100, 10, 2), lettura("P1", 300.01, 300, 10.02, 3)},
       false,
       {{"P1", 100.005}},
       {"- FACCE I E II MEDIATE    : 1"}},
      {"Hz 50 gon apart: another target of the same name",
       {lettura("P1", 100, 100, 10, 2), lettura("P1", 350, 300, 10, 3)},
       false,
       {{"P1", 100}, {"P1", 150}},
       {ripetuti}},
      {"80 m apart",
       {lettura("P1", 100, 100, 10, 2), lettura("P1", 300, 300, 90, 3)},
       false,
       {{"P1", 100}, {"P1", 100}},
       {ripetuti}},
      {"another set-up: never paired, even when the readings agree",
       {lettura("P1", 100, 100, 10, 2), lettura("P1", 300, 300, 10, 4)},
       true,
       {{"P1", 100}, {"P1", 100}},
       {}},
      {"another name",
       {lettura("P1", 100, 100, 10, 2), lettura("P2", 300, 300, 10, 3)},
       false,
       {{"P1", 100}, {"P2", 100}},
       {}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    Mappatura m("LAV");
    m.stazione("S1", 1.5, 1);
    for (std::size_t i = 0; i < c.letture.size(); ++i) {
      if (i == 1 && c.due_stazioni)
        m.stazione("S2", 1.5, 3);
      m.osservazione(c.letture[i]);
    }
    const Conversione r = std::move(m).fine(false);
    EXPECT_EQ(r.scartati, 0);
    std::vector<std::pair<std::string, double>> punti;
    for (const Record& x : r.ril.rec)
      if (!x.stazione())
        punti.emplace_back(x.nome, x.az);
    ASSERT_EQ(punti.size(), c.punti.size());
    for (std::size_t i = 0; i < punti.size(); ++i) {
      EXPECT_EQ(punti[i].first, c.punti[i].first);
      EXPECT_NEAR(punti[i].second, c.punti[i].second, 1e-9);
    }
    EXPECT_EQ(r.note, c.note);
  }
}

TEST(Mappatura, NessunMotivoVuoto) {
  // A sight without a name still has a reason that reads as one.
  Mappatura m("LAV");
  m.stazione("S1", 1.5, 1);
  Osservazione o = battuta("", 2);
  o.hz = NESSUNO;
  m.osservazione(o);
  o = battuta("", 3);
  o.sd = NESSUNO;
  m.osservazione(o);
  m.valore_scartato(4, "parola 31..+1: unità non indicata");
  m.osservazione(battuta("P1", 4));
  const Conversione r = std::move(m).fine(false);
  EXPECT_EQ(r.scartati, 2);
  EXPECT_EQ(r.note, (std::vector<std::string>{
                        "- RIGHE SCARTATE          : 2",
                        "    riga 2: punto (senza nome) senza direzione Hz",
                        "    riga 3: battuta a (senza nome) senza distanza",
                        "- VALORI SCARTATI         : 1",
                        "    riga 4: parola 31..+1: unità non indicata",
                    }));
}

TEST(Mappatura, AltezzeAlLimite) {
  // Just below 1000 m, and "not given", are heights like any other.
  Mappatura m("LAV");
  m.stazione("S1", 999.999, 1);
  EXPECT_TRUE(m.altezza_strumento(-999.999, 2));
  EXPECT_TRUE(m.altezza_prisma(NESSUNO, 3));
  EXPECT_TRUE(m.altezza_prisma(999.999, 4));
  m.osservazione(battuta("P1", 5));
  const Conversione c = std::move(m).fine(false);
  ASSERT_EQ(c.ril.rec.size(), 2u);
  EXPECT_EQ(c.ril.rec[0].h, -999.999);
  EXPECT_EQ(c.ril.rec[1].h, 999.999);
  EXPECT_EQ(c.scartati, 0);
}

TEST(Mappatura, UnaRigaScartataContaUnaVolta) {
  // A station line whose instrument and target heights are both misread is
  // one discarded line, with both reasons listed.
  Mappatura m("LAV");
  m.letta();
  m.stazione("S1", 5000.0, 1);
  m.altezza_prisma(6000.0, 1);
  m.letta();
  m.osservazione(battuta("P1", 2));
  const Conversione c = std::move(m).fine(false);
  EXPECT_EQ(c.letti, 2);
  EXPECT_EQ(c.scartati, 1);
  salvabile_con_nota(c, "riga 1: altezza del prisma 6000 fuori scala");
  salvabile_con_nota(c, "riga 1: stazione S1: altezza strumentale 5000");
}

TEST(Mappatura, NomiSenzaSeparatoriAgliEstremi) {
  // The survey file trims separators (09-0D, 1C-1F, blank) from a name's
  // ends when it loads: the name the mapping stores is the one that loads
  // back, and the saved survey loads back byte for byte.
  Mappatura m("LAV");
  m.stazione("\x1e" "100 ", 1.5, 1);
  m.osservazione(battuta("\tP1\x1f", 2));
  const Conversione c = std::move(m).fine(false);
  ASSERT_EQ(c.ril.rec.size(), 2u);
  EXPECT_EQ(c.ril.rec[0].nome, "100");
  EXPECT_EQ(c.ril.rec[1].nome, "P1");
  const auto byte = c.ril.a_byte();
  EXPECT_EQ(Rilievo::da_byte(byte, "LAV", "", "", "LAV.RIC").a_byte(), byte);
}

const Formato& formato(std::string_view nome) {
  for (const Formato& f : FORMATI)
    if (f.nome == nome)
      return f;
  throw Errore(std::string(nome));
}

TEST(Formati, AltezzeFuoriScalaInOgniLettore) {
  // Every reader, one station whose instrument height no survey file can
  // hold and one sight: the survey saves, the station stays with height 0.
  struct Caso {
    std::string_view formato;
    std::string testo;
  };
  // A fixed field of \a n bytes.
  const auto campo = [](std::string_view t, std::size_t n) {
    std::string s(t);
    s.resize(n, ' ');
    return s;
  };
  const auto sdr = [&](std::string_view t) { return campo(t, 16); };
  // An M5 line with three value blocks, each type, value and unit.
  const auto m5 = [](int adr, std::string_view tipo, std::string_view info,
                     std::string_view b1 = "", std::string_view b2 = "",
                     std::string_view b3 = "") {
    return fmt::format("For M5|Adr {:05d}|{:<3} {:<27}|{:<22}|{:<22}|{:<22}| "
                       "\r\n",
                       adr, tipo, info, b1, b2, b3);
  };
  const Caso casi[] = {
      {"etichette", "2=S1\r\n3=1e40\r\n5=P1\r\n7=10\r\n8=100\r\n9=20\r\n"},
      {"Nikon RAW",
       "CO,Nikon RAW data format V2.00\r\nCO,Angle Units: Gons\r\n"
       "ST,S1,,,,1e40,,\r\nSS,P1,1.6,20,10,100,10:00:00\r\n"},
      {"Sokkia SDR",
       "00NM" + campo("SDR33 V04-04.02", 16) + campo("16-DEC-26 10:32", 20) +
           "21111\r\n02NM" + sdr("S1") + sdr("0") + sdr("0") + sdr("0") +
           sdr("1e40") + "\r\n09F1" + sdr("S1") + sdr("P1") + sdr("20") +
           sdr("100") + sdr("10") + "\r\n"},
      {"Leica GSI",
       "110001+000000S1 84..10+00001000 88..10+99999999 \r\n"
       "110002+000000P1 21.102+01000000 22.102+10000000 31..00+00020000 \r\n"},
      {"Carlson RW5",
       "MO,AD0,UN1,AU1\r\nOC,OPS1\r\nLS,HI1e40,HR1.6\r\n"
       "SS,OPS1,FPP1,AR10,ZE100,SD20\r\n"},
      {"Topcon GTS-7",
       "UNITS M,G\r\nSTN S1,1e40\r\nSS P1,1.6\r\nSD 10,100,20\r\n"},
      {"Topcon GTS",
       "_'S1_)1e40_+P1_ ?+00020000m1000000+0100000g+00020000t00_,1.600_"},
      {"Zeiss M5",
       m5(1, "TI", "KN STAT", "ih           1e40 m") +
           m5(2, "PI1", "S                        S1") +
           m5(3, "PI1", "7                        P1",
              "SD         20.000 m", "Hz        10.0000 gon",
              "V1       100.0000 gon")},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.formato);
    const Formato& f = formato(c.formato);
    std::string copia = c.testo;
    const Conversione r = f.leggi(copia, "LAV");
    ASSERT_EQ(r.ril.rec.size(), 2u);
    EXPECT_EQ(r.ril.rec[0].nome, "S1");
    EXPECT_EQ(r.ril.rec[0].h, 0.0);
    EXPECT_EQ(r.ril.rec[1].nome, "P1");
    EXPECT_EQ(r.scartati, 1);
    EXPECT_NO_THROW(r.ril.a_byte());
    // The plain label stream's summary lists no lines.
    if (!r.formato.empty())
      salvabile_con_nota(r, "fuori scala");
  }
}

TEST(Formati, SessantaSecondiInOgniLettore) {
  // Every reader of sexagesimal angles: Hz 10 deg 00'60", the instrument's
  // rounding of 10 deg 00'59.96", is 10 deg 01' = 11.1296296 gon; 61" is
  // no angle, and the sight is discarded.
  struct Caso {
    std::string_view formato;
    std::string (*testo)(std::string_view secondi);
  };
  // An M5 line with three value blocks, each type, value and unit.
  static constexpr auto m5 = [](int adr, std::string_view tipo,
                                std::string_view info, std::string_view b1 = "",
                                std::string_view b2 = "",
                                std::string_view b3 = "") {
    return fmt::format("For M5|Adr {:05d}|{:<3} {:<27}|{:<22}|{:<22}|{:<22}| "
                       "\r\n",
                       adr, tipo, info, b1, b2, b3);
  };
  const Caso casi[] = {
      {"etichette",
       [](std::string_view s) {
         return fmt::format("23=0012\r\n2=S1\r\n5=P1\r\n7=10.00{}\r\n"
                            "8=90\r\n9=20\r\n",
                            s);
       }},
      {"Nikon RAW",
       [](std::string_view s) {
         return fmt::format(
             "CO,Nikon RAW data format V2.00\r\nCO,Angle Units: DDDMMSS\r\n"
             "ST,S1,,,,1.5,,\r\nSS,P1,1.6,20,10.00{},90.0000,10:00:00\r\n",
             s);
       }},
      {"Leica GSI",
       [](std::string_view s) {
         return fmt::format(
             "110001+000000S1 88..10+00001500 \r\n"
             "110002+000000P1 21.104+01000{}0 22.104+09000000 "
             "31..00+00020000 \r\n",
             s);
       }},
      {"Carlson RW5",
       [](std::string_view s) {
         return fmt::format(
             "MO,AD0,UN1,AU0\r\nOC,OPS1\r\n"
             "SS,OPS1,FPP1,AR10.00{},ZE90.0000,SD20\r\n",
             s);
       }},
      {"Topcon GTS-7",
       [](std::string_view s) {
         return fmt::format(
             "UNITS M,D\r\nSTN S1,1.5\r\nSS P1,1.6\r\n"
             "SD 10.00{},90.0000,20\r\n",
             s);
       }},
      {"Topcon GTS",
       [](std::string_view s) {
         return fmt::format(
             "_'S1_)1.5_+P1_ ?+00020000m0900000+01000{}d+00020000t00_,1.600_",
             s);
       }},
      {"Zeiss M5",
       [](std::string_view s) {
         return m5(1, "TI", "KN STAT", "ih          1.500 m") +
                m5(2, "PI1", "S                        S1") +
                m5(3, "PI1", "7                        P1",
                    "SD         20.000 m",
                    fmt::format("Hz        10.00{} DMS", s),
                    "V1        90.0000 DMS");
       }},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.formato);
    const Formato& f = formato(c.formato);
    std::string t = c.testo("60");
    Conversione r = f.leggi(t, "LAV");
    ASSERT_EQ(r.ril.rec.size(), 2u);
    EXPECT_EQ(r.ril.rec[1].nome, "P1");
    EXPECT_NEAR(r.ril.rec[1].az, 11.1296296, 1e-6);
    EXPECT_NEAR(r.ril.rec[1].zen, 100.0, 1e-9);
    EXPECT_EQ(r.scartati, 0);
    t = c.testo("61");
    r = f.leggi(t, "LAV");
    EXPECT_GE(r.scartati, 1);  // the label family counts the point's line too
    EXPECT_TRUE(std::none_of(r.ril.rec.begin(), r.ril.rec.end(),
                             [](const Record& x) { return x.nome == "P1"; }));
  }
}

TEST(Formati, NessunMotivoVuotoInOgniLettore) {
  // Sights without a name, discarded: every reader's reason still names
  // something where the name would stand.
  const std::string sdr_testata =
      "00NMSDR33 V04-04.02 16-DEC-26 10:32     11111\r\n";
  const std::pair<std::string_view, std::string> casi[] = {
      {"etichette", "23=0011\r\n2=S1\r\n5=\r\n8=100\r\n9=20\r\n"},
      {"Leica GSI",
       "110001+000000S1 88..10+00001500 \r\n"
       "11....+ 22.102+10000000 31..00+00010000 \r\n"},
      {"Nikon RAW",
       "CO,Nikon RAW data format V2.00\r\nST,S1,,,,1.5,,\r\n"
       "SS,,1.6,20,x,100,10:00:00\r\n,X\r\n"},
      {"Sokkia SDR",
       sdr_testata + "09F1" + std::string(16, ' ') + std::string(16, ' ') +
           "20              100             10              \r\n"},
  };
  for (const auto& [nome, testo] : casi) {
    SCOPED_TRACE(nome);
    std::string copia = testo;
    const Conversione r = formato(nome).leggi(copia, "LAV");
    bool motivi = false;
    for (const std::string& n : r.note) {
      if (!n.starts_with("    riga "))
        continue;
      motivi = true;
      const std::string motivo = n.substr(n.find(": ") + 2);
      EXPECT_NE(motivo.find("(senza nome)"), std::string::npos) << n;
      EXPECT_EQ(motivo.find("  "), std::string::npos) << n;
    }
    EXPECT_TRUE(motivi);
  }
}

TEST(Formati, EtichetteTengonoOgniAltezzaRegistrabile) {
  // Our own label family stores every height the file can hold, as it
  // always has; the 1000 m limit of misread values is the other makers'.
  std::string testo = "2=S1\r\n3=1500\r\n6=2000\r\n5=P1\r\n7=10\r\n8=100\r\n9=20\r\n";
  const Conversione r = formato("etichette").leggi(testo, "LAV");
  ASSERT_EQ(r.ril.rec.size(), 2u);
  EXPECT_EQ(r.ril.rec[0].h, 1500.0);
  EXPECT_EQ(r.ril.rec[1].h, 2000.0);
  EXPECT_EQ(r.scartati, 0);
  EXPECT_NO_THROW(r.ril.a_byte());
}

TEST(Mappatura, IndietroInSospeso) {
  // A backsight held: stored when the reader says so, dropped when a
  // reading to it came, replaced by a later one, stored at the end.
  Osservazione p1;
  p1.nome = "P1";
  p1.hz = 50.0;
  p1.v = 100.0;
  p1.sd = 10.0;
  p1.riga = 3;

  Mappatura m("LAV");
  m.stazione("S1", 1.5, 1);
  m.sospendi("B1", 10.0, 2);
  ASSERT_NE(m.sospesa(), nullptr);
  EXPECT_EQ(m.sospesa()->nome, "B1");
  m.sospesa_via();
  EXPECT_EQ(m.sospesa(), nullptr);
  m.osservazione(p1);
  m.sospendi("B2", 20.0, 4);
  m.sospesa_letta();
  m.sospendi("B3", 30.0, 5);
  m.sospendi("B4", 40.0, 6);  // B3 replaced, never stored
  const Conversione c = std::move(m).fine(false);
  ASSERT_EQ(c.ril.rec.size(), 4u);
  EXPECT_EQ(c.ril.rec[1].nome, "B1");
  EXPECT_EQ(c.ril.rec[1].tipo, '<');
  EXPECT_EQ(c.ril.rec[1].az, 10.0);
  EXPECT_EQ(c.ril.rec[2].nome, "P1");
  EXPECT_EQ(c.ril.rec[3].nome, "B4");
  EXPECT_EQ(c.ril.rec[3].az, 40.0);
}

TEST(Mappatura, NomiRifilatiComeNelFile) {
  // A name loads back from the survey file as the mapping stored it: the
  // file's blanks, FF included, are trimmed from both ends.
  Mappatura m("LAV");
  m.stazione(" \x1cS1\t", 0.0, 1);
  Osservazione o;
  o.nome = "\x0cP1 \x1f";
  o.hz = 1.0;
  o.v = 100.0;
  o.sd = 5.0;
  o.riga = 2;
  m.osservazione(o);
  const Conversione c = std::move(m).fine(false);
  ASSERT_EQ(c.ril.rec.size(), 2u);
  EXPECT_EQ(c.ril.rec[0].nome, "S1");
  EXPECT_EQ(c.ril.rec[1].nome, "P1");
  const auto byte = c.ril.a_byte();
  EXPECT_EQ(Rilievo::da_byte(byte, "LAV", "", "", "LAV.RIC").rec, c.ril.rec);
  EXPECT_EQ(rifila("\xff A \xff"), "A");
}

TEST(Formati, UnaRigaDellaTabellaPerFormato) {
  // Our own family is the label stream alone; the receive loop ends at the
  // marks of every format.
  for (const Formato& f : FORMATI) {
    SCOPED_TRACE(f.nome);
    EXPECT_EQ(f.nostro, f.nome == "etichette");
  }
  const SegniFine s = segni_fine();
  EXPECT_TRUE(s.dollaro);
  EXPECT_TRUE(s.eot);
  EXPECT_TRUE(s.ctrl_z);
  EXPECT_TRUE(s.riga_end);
  EXPECT_TRUE(s.riga_etx);
}

TEST(Formati, PuntiDiUnoScarico) {
  const std::string gsi_stazione =
      "110001+00000ST1 84..10+00001000 88..10+00001550 \r\n";
  const std::string gsi_punto =
      "110042+0000P204 21.102+21437500 22.102+09812340 31..00+00045678 \r\n";
  const std::string gts = "_'ST1_)1.550_+17_ ?+00012345m0953020+2104550g";
  const std::string gts_due = gts + "_+18_ ?+00012345m0953020+2104550g";
  struct Caso {
    const char* descrizione;
    std::string ril;
    std::optional<std::string> raw;
    std::size_t punti;
  };
  const Caso casi[] = {
      {"labels: the 5= lines", "2=A\r\n5=P\r\n7=1\r\n5=Q\r\n5=R\r\n\x1a",
       std::nullopt, 3},
      {"labels: a lone name still counts", "2=A\r\n5=P\r\n", "grezzi", 1},
      {"no known format: its 5= lines", "boh\r\n5=P\r\n", std::nullopt, 1},
      {"nothing", "", std::nullopt, 0},
      {"another maker: the observations stored",
       gsi_stazione + gsi_punto + gsi_punto, std::nullopt, 2},
      {"another maker refused: none", "110001+000000K1 81..10+00001000 \r\n",
       std::nullopt, 0},
      {"told apart, not read: none", "For R5|Adr 00001|TI  x\r\n",
       std::nullopt, 0},
      {"read from the bytes as received when the format wants them",
       gts + "\r\n", gts_due, 2},
      {"from the lines when there are no such bytes", gts + "\r\n",
       std::nullopt, 1},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    EXPECT_EQ(punti_scarico(c.ril, c.raw), c.punti);
  }
}

}  // namespace
}  // namespace zor
