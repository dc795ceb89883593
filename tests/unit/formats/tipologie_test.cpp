// The typology table TIPO.DAT byte by byte, in both directions.
#include "formats/tipologie.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "archive/tipologie.h"
#include "base/errore.h"
#include "support/supporto.h"

namespace zor {
namespace {

using test::da_esadecimale;
using test::esadecimale;

// Each copy is followed by a space, so the pieces join into valid hex text; for example
// ripeti("20", 3) gives "20 20 20 ", and n of 0 or less gives "".
std::string ripeti(std::string_view byte, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    s += byte;
    s += ' ';
  }
  return s;
}

// 5 + 25 + 6 bytes, so the header takes 36 bytes, the same size as a code's record.
const std::string INTESTAZIONE =
    "45 44 50 20 1A " + ripeti("20", 25) + ripeti("00", 6);
// An empty record is 30 blank description bytes followed by three 16-bit attributes, all zero.
const std::string ASSENTE = ripeti("20", 30) + ripeti("00", 6);

// A file whose every code 1-99 holds "T" and its number, attributes c, -c, 7.
std::vector<std::uint8_t> tabella_piena() {
  std::string h = INTESTAZIONE;
  for (int c = 1; c <= 99; ++c) {
    const std::string d = fmt::format("T{}", c);
    for (char ch : d)
      h += fmt::format("{:02X} ", ch);
    // Pads the description to its 30 bytes, for example "T12" plus 27 blanks.
    h += ripeti("20", 30 - static_cast<int>(d.size()));
    // -c as an unsigned 16-bit value, written low byte first; for c = 5 that is 0xFFFB, written
    // "FB FF". The attribute c itself fits one byte, since c is at most 99.
    const auto meno = static_cast<std::uint16_t>(-c);
    h += fmt::format("{:02X} 00 {:02X} {:02X} 07 00 ", c, meno & 0xFF,
                     meno >> 8);
  }
  return da_esadecimale(h);
}

// A 36-byte header plus 99 records of 36 bytes gives 3600 bytes. "Fabbricato" is 10 bytes plus 20
// blanks, and the attributes 2, 3, -4 become 02 00, 03 00, FC FF.
TEST(Tipologie, SalvaUnCodice) {
  test::CartellaLavori dir;
  Tipologie t;
  t.tab[5] = Tipologia{"Fabbricato", 2, 3, -4};
  salva_tipologie(t);
  std::string atteso = INTESTAZIONE;
  for (int c = 1; c <= 99; ++c)
    atteso += c != 5 ? ASSENTE
                     : "46 61 62 62 72 69 63 61 74 6F " + ripeti("20", 20) +
                           "02 00 03 00 FC FF ";
  const auto file = test::leggi_byte("TIPO.DAT");
  EXPECT_EQ(file.size(), 3600u);
  EXPECT_EQ(esadecimale(file), esadecimale(da_esadecimale(atteso)));
}

TEST(Tipologie, SalvaDescrizioni) {
  struct Caso {
    const char* descr;
    std::string byte;  // 30 bytes
  };
  const Caso casi[] = {
      // Cut to 30 bytes.
      {"Recinzione in rete metallica su muretto",
       "52 65 63 69 6E 7A 69 6F 6E 65 20 69 6E 20 72 65 74 65 20 6D 65 74 61 "
       "6C 6C 69 63 61 20 73"},
      // Accented letters in code page 437, the euro sign as "?".
      {"Città 5€", "43 69 74 74 85 20 35 3F " + ripeti("20", 22)},
      // An empty description is written as an absent code.
      {"", ripeti("20", 30)},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.descr);
    Tipologie t;
    t.tab[1] = Tipologia{c.descr, 1, 1, 1};
    // a_byte builds the file image in memory; bytes 36 to 65 are the description of code 1, the
    // first record after the header.
    const auto b = t.a_byte();
    EXPECT_EQ(esadecimale(std::vector<std::uint8_t>(b.begin() + 36,
                                                    b.begin() + 66)),
              esadecimale(da_esadecimale(c.byte)));
  }
}

// Attributes are signed little-endian 16-bit values: FF FF is -1, 00 80 is -32768 and FF 7F is
// 32767. An absent code reads as description "" and attributes 1, 1, 1.
TEST(Tipologie, CaricaDescrizioni) {
  struct Caso {
    const char* nome;
    std::string byte;  // the 36 bytes of code 1
    bool presente;
    std::string descr;
    std::tuple<int, int, int> attributi;
  };
  const Caso casi[] = {
      {"trailing spaces and zeros go", "41 42 20 00 20 00" + ripeti("20", 24) +
                                           "01 00 02 00 03 00",
       true, "AB", {1, 2, 3}},
      {"leading spaces stay", "20 20 41" + ripeti("20", 27) + "FF FF 00 80 FF 7F",
       true, "  A", {-1, -32768, 32767}},
      {"a trailing tab stays", "41 09" + ripeti("20", 28) + ripeti("00", 6),
       true, "A\t", {0, 0, 0}},
      {"code page 437", "43 49 54 54 85 E1" + ripeti("00", 24) + ripeti("00", 6),
       true, "CITTàß", {0, 0, 0}},
      {"only spaces and zeros: absent whatever the attributes",
       "20 00 20 00" + ripeti("20", 26) + "05 00 06 00 07 00", false, "",
       {1, 1, 1}},
      {"all zero bytes: absent", ripeti("00", 36), false, "", {1, 1, 1}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const Tipologie t = Tipologie::da_byte(da_esadecimale(INTESTAZIONE + c.byte));
    EXPECT_EQ(t.tab.count(1), c.presente ? 1u : 0u);
    EXPECT_EQ(t.descr(1), c.descr);
    EXPECT_EQ(t.attributi(1), c.attributi);
  }
}

// A file of any length loads the whole records it holds, up to code 99,
// and never reads past its end.
TEST(Tipologie, OgniLunghezza) {
  auto piena = tabella_piena();
  ASSERT_EQ(piena.size(), 3600u);
  // Records past code 99 are ignored.
  for (int i = 0; i < 100; ++i)
    piena.push_back('X');
  // n runs from 0 to 3700. Whole 36-byte blocks are n / 36, capped at 100, minus the header block.
  // So n = 71 gives no codes, n = 72 gives code 1, and n = 3700 (102 blocks) gives the 99 codes.
  for (std::size_t n = 0; n <= piena.size(); ++n) {
    SCOPED_TRACE(n);
    const std::vector<std::uint8_t> parte(piena.begin(),
                                          piena.begin() + static_cast<long>(n));
    const Tipologie t = Tipologie::da_byte(parte);
    const std::size_t attesi = std::min<std::size_t>(n / 36, 100);
    // The zero check keeps the unsigned subtraction from wrapping around.
    ASSERT_EQ(t.tab.size(), attesi == 0 ? 0 : attesi - 1);
    if (!t.tab.empty()) {
      // The last entry must match the generator's pattern exactly, so a record cut short by the
      // end of the data was never half decoded.
      const int ultimo = t.tab.rbegin()->first;
      EXPECT_EQ(t.descr(ultimo), fmt::format("T{}", ultimo));
      EXPECT_EQ(t.attributi(ultimo), std::make_tuple(ultimo, -ultimo, 7));
    }
  }
}

// A missing file gives an empty table rather than an error. Every code, including 0, 100 and -1,
// then answers "" and 1, 1, 1.
TEST(Tipologie, FileMancante) {
  test::CartellaLavori dir;
  const Tipologie t = carica_tipologie();
  EXPECT_TRUE(t.tab.empty());
  for (int c : {0, 1, 99, 100, -1}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(t.descr(c), "");
    EXPECT_EQ(t.attributi(c), std::make_tuple(1, 1, 1));
  }
}

TEST(Tipologie, AndataERitorno) {
  test::CartellaLavori dir;
  Tipologie t;
  t.tab[1] = Tipologia{"Fabbricato", 1, 2, 3};
  t.tab[42] = Tipologia{"  Albero d'alto fusto", -5, 0, 32767};
  t.tab[99] = Tipologia{"Termine di proprietà", -32768, 1, 1};
  // Covers a leading blank, an accented letter and both 16-bit limits through a file under a
  // different name.
  salva_tipologie(t, "ALTRO.DAT");
  EXPECT_EQ(carica_tipologie("ALTRO.DAT").tab, t.tab);
}

TEST(Tipologie, SalvataggioFallitoNonToccaIlFile) {
  test::CartellaLavori dir;
  Tipologie t;
  t.tab[3] = Tipologia{"Muro", 1, 1, 1};
  salva_tipologie(t);
  const auto prima = test::leggi_byte("TIPO.DAT");
  // Each tuple puts one attribute just outside the signed 16-bit range. The save must throw before
  // it replaces the existing file.
  const std::tuple<int, int, int> guasti[] = {
      {32768, 1, 1}, {1, -32769, 1}, {1, 1, 100000}};
  for (const auto& [geo, qua, sim] : guasti) {
    SCOPED_TRACE(fmt::format("{} {} {}", geo, qua, sim));
    Tipologie g = t;
    g.tab[7] = Tipologia{"Siepe", geo, qua, sim};
    EXPECT_THROW(salva_tipologie(g), Errore);
    EXPECT_EQ(esadecimale(test::leggi_byte("TIPO.DAT")), esadecimale(prima));
  }
}

TEST(Tipologie, CartellaInesistente) {
  test::CartellaLavori dir;
  Tipologie t;
  t.tab[3] = Tipologia{"Muro", 1, 1, 1};
  // A folder that does not exist is reported as an Errore.
  EXPECT_THROW(salva_tipologie(t, "MANCA/TIPO.DAT"), Errore);
}

}  // namespace
}  // namespace zor
