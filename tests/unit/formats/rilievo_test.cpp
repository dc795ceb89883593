// The survey file: header and records byte by byte, and station blocks.
#include "formats/rilievo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/errore.h"
#include "support/rilievo_esempio.h"
#include "support/supporto.h"

namespace zor {
namespace {

using test::CODA;
using test::da_esadecimale;
using test::esadecimale;
using test::intestazione;
using test::PUNTO;
using test::ripeti;
using test::STAZIONE;

// A size other than RIC_REC bytes is reported as a test failure. The copy still takes only what
// fits and leaves the rest zero, so the test goes on.
std::array<std::uint8_t, RIC_REC> record_da(std::string_view hex) {
  const auto v = da_esadecimale(hex);
  EXPECT_EQ(v.size(), RIC_REC);
  std::array<std::uint8_t, RIC_REC> a{};
  std::copy_n(v.begin(), std::min(v.size(), a.size()), a.begin());
  return a;
}

std::string hex(const std::array<std::uint8_t, RIC_REC>& a) {
  return esadecimale(std::vector<std::uint8_t>(a.begin(), a.end()));
}

// "CASCINA.RIC" is the name that appears in the invalid-file message.
Rilievo da_hex(std::string_view h) {
  return Rilievo::da_byte(da_esadecimale(h), "CASCINA", "Ver0001",
                          "ElabVer0001", "CASCINA.RIC");
}

// Every whole record is loaded whatever the header counts: a header that
// counts fewer would otherwise hide records, and the next save drop them.
TEST(Rilievo, ConteggioDiversoDaiRecordPresenti) {
  struct Caso {
    const char* nome;
    std::string conteggio;
    std::string record;
    int testata;
    std::size_t attesi;
  };
  // The count is a signed 16-bit little-endian value: FF FF is -1, 00 80 is -32768 and FF 7F is
  // 32767. Records are counted from the bytes present. A trailing partial record is not counted.
  // The header's count is returned by conteggi_byte but does not limit loading.
  const Caso casi[] = {
      {"count above the records", "03 00", STAZIONE + PUNTO, 3, 2},
      {"last record cut short", "02 00", STAZIONE + PUNTO.substr(0, 3 * 92),
       2, 1},
      {"count 0 with records", "00 00", STAZIONE + PUNTO, 0, 2},
      {"count below the records", "01 00", STAZIONE + PUNTO, 1, 2},
      {"negative count", "FF FF", STAZIONE + PUNTO, -1, 2},
      {"most negative count", "00 80", STAZIONE, -32768, 1},
      {"largest count, no records", "FF 7F", "", 32767, 0},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const std::string h = intestazione(c.conteggio) + c.record;
    EXPECT_EQ(da_hex(h).rec.size(), c.attesi);
    EXPECT_EQ(Rilievo::conteggi_byte(da_esadecimale(h), "X"),
              std::make_pair(c.testata, c.attesi));
  }
}

TEST(Rilievo, FileNonValido) {
  struct Caso {
    const char* nome;
    std::string byte;
  };
  const std::string buono = intestazione("00 00");
  // The magic is the three bytes named EDP, compared with their case. substr(8) keeps everything
  // from the fourth byte on, separator space included.
  const Caso casi[] = {
      {"empty", ""},
      {"EDP alone", "45 44 50"},
      {"another magic", "45 44 51" + buono.substr(8)},
      {"lower case", "65 64 70" + buono.substr(8)},
      {"cut before the count", buono.substr(0, 3 * 85)},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(test::errore_di([&] { da_hex(c.byte); }),
              "CASCINA.RIC non è un rilievo valido");
  }
  // Only the three letters are compared.
  EXPECT_EQ(da_hex("45 44 50 58" + buono.substr(11)).data, "261015");
}

// A good file cut at every length loads what it holds whole, or fails with
// the invalid-survey message; it never reads past its end (the sanitizer
// build checks that).
TEST(Rilievo, Troncato) {
  const auto intero = da_esadecimale(intestazione("02 00") + STAZIONE + PUNTO);
  for (std::size_t n = 0; n < intero.size(); ++n) {
    SCOPED_TRACE(n);
    const std::vector<std::uint8_t> parte(intero.begin(),
                                          intero.begin() + static_cast<long>(n));
    // Below 86 bytes the header is incomplete and loading throws. From 86 bytes on it loads.
    if (n < 86) {
      EXPECT_THROW(Rilievo::da_byte(parte, "C", "V", "E", "C.RIC"), Errore);
      continue;
    }
    const Rilievo r = Rilievo::da_byte(parte, "C", "V", "E", "C.RIC");
    // The formula treats the header as taking one record's length. At n = 2 * RIC_REC one record
    // is whole, and any n from 86 up to that loads none.
    EXPECT_EQ(r.rec.size(), n < 2 * RIC_REC ? 0 : n / RIC_REC - 1);
  }
}

// A file read a block at a time gives what its whole bytes give: the same
// records, date and counts, or the same failure, whatever the file's length
// and wherever the blocks end (in the header, in a record, on its edge).
TEST(LettoreRilievo, ABlocchiComeIlFileIntero) {
  const auto intero = da_esadecimale(intestazione("03 00") + STAZIONE + PUNTO +
                                     PUNTO);
  // Block sizes 92, 93 and 94 make block ends fall just before, on and just after record edges.
  // Sizes 1 and 1000 cover one byte at a time and the whole file at once.
  for (const std::size_t blocco : {1, 7, 92, 93, 94, 200, 1000}) {
    for (std::size_t n = 0; n <= intero.size(); ++n) {
      SCOPED_TRACE(fmt::format("blocks of {}, {} bytes", blocco, n));
      const std::span<const std::uint8_t> parte(intero.data(), n);
      LettoreRilievo lettore("C", "V", "E");
      lettore.riserva(n);
      // aggiungi is called outside errore_di. It must not throw even for a file that will be
      // refused, because the failure is expected only from fine.
      for (std::size_t da = 0; da < n; da += blocco)
        lettore.aggiungi(parte.subspan(da, std::min(blocco, n - da)));
      // errore_di returns "(nessun errore)" when the call does not throw, as the check below
      // relies on.
      const std::string atteso = test::errore_di(
          [&] { Rilievo::da_byte(parte, "C", "V", "E", "C.RIC"); });
      if (atteso != "(nessun errore)") {
        EXPECT_EQ(test::errore_di([&] { lettore.fine("C.RIC"); }), atteso);
        continue;
      }
      const Rilievo r = lettore.fine("C.RIC");
      const Rilievo d = Rilievo::da_byte(parte, "C", "V", "E", "C.RIC");
      EXPECT_EQ(r.rec, d.rec);
      EXPECT_EQ(r.data, d.data);
      EXPECT_EQ(std::tie(r.nome, r.ver, r.elab),
                std::tie(d.nome, d.ver, d.elab));
      // The two counts read from the header and from the bytes must also match those of the
      // whole-buffer path.
      EXPECT_EQ(lettore.conteggi(), Rilievo::conteggi_byte(parte, "C.RIC"));
    }
  }
}

// Counting from the type bytes gives what loading the whole survey gives,
// and fails the same way on an invalid file.
TEST(Rilievo, ContaByteComeCaricare) {
  // The cases include a header count above, below and equal to the records present, a negative
  // count, a cut last record and no records at all.
  const std::string casi[] = {
      intestazione("02 00") + STAZIONE + PUNTO,
      intestazione("03 00") + STAZIONE + PUNTO + PUNTO,
      intestazione("05 00") + STAZIONE + PUNTO + STAZIONE + PUNTO,
      intestazione("02 00") + STAZIONE + PUNTO.substr(0, 3 * 92),
      intestazione("01 00") + STAZIONE + PUNTO,
      intestazione("FF FF") + STAZIONE + PUNTO,
      intestazione("00 00"),
  };
  for (const auto& h : casi) {
    SCOPED_TRACE(h.size());
    EXPECT_EQ(Rilievo::conta_byte(da_esadecimale(h), "CASCINA.RIC"),
              da_hex(h).conta());
  }
  // The pair is (stations, other records), counted from the type byte alone. Here that is two 'S'
  // records and one point, whatever their order.
  EXPECT_EQ(Rilievo::conta_byte(
                da_esadecimale(intestazione("03 00") + PUNTO + STAZIONE +
                               STAZIONE),
                "X"),
            std::make_pair(2, 1));
  EXPECT_EQ(test::errore_di([] {
              Rilievo::conta_byte(da_esadecimale("45 44 50"), "CASCINA.RIC");
            }),
            "CASCINA.RIC non è un rilievo valido");
}

TEST(Record, DaByteTogliSpazi) {
  struct Caso {
    const char* nome;
    std::string nome_byte;  // 5 bytes
    std::string desc_byte;  // 20 bytes
    std::string nome_atteso;
    std::string desc_atteso;
  };
  // The layout is type, 5-byte name, 32 bytes of values, a 2-byte code, a 20-byte description,
  // then CODA. The name loses blanks at both ends and the description only at its end, so "  muro"
  // keeps its leading spaces and \x1C survives in front. A zero byte is not a blank. Text is
  // converted from code page 437 to UTF-8.
  const Caso casi[] = {
      {"spaces around", "20 50 31 20 20", "20 20 6D 75 72 6F" + ripeti("20", 14),
       "P1", "  muro"},
      {"tab, line feed, FF and 1C-1F are blanks",
       "09 0A 50 FF 1F", "1C 41 0D 0B 0C 1D 1E 1F FF 09" + ripeti("20", 10),
       "P", "\x1C" "A"},
      {"a zero byte stays", "00 50 00 20 20", "41 00" + ripeti("20", 18),
       std::string("\0P\0", 3), std::string("A\0", 2)},
      {"code page 437 letters", "8A 85 20 20 20",
       "43 49 54 54 85 20 E1 E0 F8" + ripeti("20", 11), "èà",
       "CITTà ßα°"},
      {"all blanks", "20 20 20 20 20", ripeti("20", 20), "", ""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const Record r = Record::da_byte(record_da(
        "2E " + c.nome_byte + ripeti("00", 32) + "00 00 " + c.desc_byte + CODA));
    EXPECT_EQ(r.nome, c.nome_atteso);
    EXPECT_EQ(r.desc, c.desc_atteso);
  }
}

TEST(Record, OgniByteNeiTesti) {
  // Any byte value decodes to a character that encodes back to it (the
  // last chunk is filled up with "A").
  for (int inizio = 0; inizio < 256; inizio += 20) {
    std::string desc;
    for (int b = inizio; b < inizio + 20; ++b)
      desc += fmt::format("{:02X} ", b < 256 ? b : 0x41);
    const std::string h = "2E 41 42 43 44 45 " + ripeti("00", 32) + "00 00 " +
                          desc + CODA;
    SCOPED_TRACE(h);
    const Record r = Record::da_byte(record_da(h));
    // Loading and saving again must give back the exact bytes, so no byte value is lost in the
    // conversion.
    EXPECT_EQ(hex(r.a_byte()), esadecimale(da_esadecimale(h)));
  }
  // Every byte as the type.
  for (int b = 0; b < 256; ++b) {
    const Record r = Record::da_byte(record_da(
        fmt::format("{:02X} ", b) + ripeti("20", 5) + ripeti("00", 34) +
        ripeti("20", 20) + CODA));
    // The type is kept as the raw byte for all 256 values, with no check on which types are known.
    EXPECT_EQ(static_cast<unsigned char>(r.tipo), b);
  }
}

TEST(Record, StazioneConValoriLiCaricaESalvaZeri) {
  const Record r = Record::da_byte(record_da(
      "53 53 54 31 20 20 "
      "00 00 00 00 00 00 48 87 "    // Hz 100
      "00 00 00 00 00 00 40 81 "    // V 1.5
      "00 00 00 00 00 00 80 81 "    // distance -1
      "00 00 00 00 00 00 40 81 " +  // height 1.5
      std::string("00 00 ") + ripeti("20", 20) + CODA));
  // Hz, V, distance and height are loaded from the bytes as given.
  EXPECT_EQ(r, Record('S', "ST1", 100.0, 1.5, -1.0, 1.5));
  // The saved bytes equal STAZIONE, not the bytes loaded. The values of a station record are not
  // written back as they were read.
  EXPECT_EQ(hex(r.a_byte()), esadecimale(da_esadecimale(STAZIONE)));
}

TEST(Record, ABytesTagliaEConverte) {
  struct Caso {
    const char* nome;
    Record rec;
    std::string nome_byte;
    std::string desc_byte;
  };
  // The name is cut to 5 bytes and the description to 20. Characters with no code page 437 byte
  // become '?'. The count is in encoded bytes, so five accented letters exactly fill the name. A
  // cut that ends on a separator (0x1E, tab) writes a space there, because loading would strip
  // that byte and the next save would differ.
  const Caso casi[] = {
      {"name cut to 5, description to 20",
       Record('.', "PUNTO12", 0, 0, 0, 0, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
       "50 55 4E 54 4F",
       "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 54"},
      {"accented letters in code page 437, euro as ?",
       Record('.', "è€", 0, 0, 0, 0, 0, "città 5€"),
       "8A 3F 20 20 20", "63 69 74 74 85 20 35 3F" + ripeti("20", 12)},
      {"five accented letters fill the name",
       Record('.', "àèìòù", 0, 0, 0, 0, 0, ""), "85 8A 8D 95 97",
       ripeti("20", 20)},
      // Loading drops them at a field's end: the next save must not differ.
      {"a cut ending on a separator writes it as a blank",
       Record('.', "ABCD\x1E" "EF", 0, 0, 0, 0, 0,
              std::string(19, 'X') + "\tY"),
       "41 42 43 44 20", ripeti("58", 19) + "20"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(hex(c.rec.a_byte()),
              esadecimale(da_esadecimale("2E " + c.nome_byte + ripeti("00", 32) +
                                         "00 00 " + c.desc_byte + CODA)));
  }
}

TEST(Record, CodiceConSegno) {
  struct Caso {
    int cod;
    const char* byte;
  };
  const Caso casi[] = {
      {0, "00 00"}, {5, "05 00"}, {-1, "FF FF"}, {300, "2C 01"},
      {32767, "FF 7F"}, {-32768, "00 80"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.cod);
    const auto b = Record('.', "P", 0, 0, 0, 0, c.cod).a_byte();
    // The code is signed 16-bit little-endian at bytes 38 and 39, just after the type, the name
    // and four 8-byte values (1 + 5 + 32 = 38).
    EXPECT_EQ(esadecimale(std::vector<std::uint8_t>(b.begin() + 38,
                                                    b.begin() + 40)),
              c.byte);
    EXPECT_EQ(Record::da_byte(b).cod, c.cod);
  }
}

// A survey is refused before any folder exists with the message its
// encoding would stop on, and only then: a station's angles and distance
// are not stored, so they do not count.
TEST(Rilievo, VerificaComeLaCodifica) {
  const double nan = std::nan("");
  const double inf = HUGE_VAL;
  // The faults are a type byte of 0x80, codes outside -32768..32767, NaN, infinity and magnitudes
  // outside MBF8's range (2^-128 is allowed, 2^127 and 1e-300 are not). The two 'S' cases put
  // these values in a station. The last case mixes faults, so both checks must stop on the same
  // one first.
  const std::vector<Record> casi = {
      Record('.', "1", 10, 100, 5, 1.5, 7, "casa"),
      Record('\x80', "1", 10, 100, 5),
      Record('.', "1", 10, 100, 5, 0, 40000),
      Record('.', "1", 10, 100, 5, 0, -32769),
      Record('.', "1", nan, 100, 5),
      Record('.', "1", 10, inf, 5),
      Record('.', "1", 10, 100, 1e40),
      Record('.', "1", 10, 100, 5, 1e-300),
      Record('.', "1", 10, 100, std::ldexp(1.0, -128)),
      Record('.', "1", -0.0, 100, std::ldexp(1.0, 127)),
      Record('S', "S1", nan, inf, 1e40, 1.5),
      Record('S', "S1", 0, 0, 0, -inf),
      Record('\x80', "1", nan, 100, 5, 0, 40000),
  };
  for (const Record& r : casi) {
    Rilievo ril("LAV", "261218", "Ver0001", "ElabVer0001");
    ril.rec = {Record('S', "S1", 0, 0, 0, 1.5), r};
    std::string atteso = "nessun errore";
    try {
      ril.a_byte();
    } catch (const Errore& e) {
      atteso = e.what();
    }
    std::string dato = "nessun errore";
    try {
      ril.verifica_codifica();
    } catch (const Errore& e) {
      dato = e.what();
    }
    // When a_byte is refused, verifica_codifica must give the same message. When a_byte is
    // accepted, verifica_codifica must not throw.
    EXPECT_EQ(dato, atteso) << r.tipo << " " << r.az << " " << r.cod;
  }
}

TEST(Record, DistanzaOrizzontale) {
  // The results fit the distance times the sine of V with a full circle of 400. V = 100 gives the
  // whole 10, V = 50 gives 10·√0.5, and V = 0 gives about 0, so a tolerance is used there.
  EXPECT_DOUBLE_EQ(Record('.', "P", 0, 100, 10).dist_or(), 10.0);
  EXPECT_DOUBLE_EQ(Record('.', "P", 0, 50, 10).dist_or(), 10.0 * std::sqrt(0.5));
  EXPECT_NEAR(Record('.', "P", 0, 0, 10).dist_or(), 0.0, 1e-15);
}

TEST(Rilievo, IntestazioneDataENome) {
  struct Caso {
    const char* nome;
    const char* data;
    std::string attesi;  // bytes 7-62
  };
  // Bytes 7-62 are a 6-character date and a 50-byte name. A short date is padded with '0' ("2610"
  // becomes "261000"), a long one is cut, and an empty one is all '0'. The name is in code page
  // 437, padded with spaces.
  const Caso casi[] = {
      {"CITTA", "2610", "32 36 31 30 30 30 43 49 54 54 41 " + ripeti("20", 45)},
      {"ÇÜ", "26101599", "32 36 31 30 31 35 80 9A " + ripeti("20", 48)},
      {"", "", "30 30 30 30 30 30 " + ripeti("20", 50)},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    Rilievo r(c.nome, "x");
    r.data = c.data;  // "" here means no date at all
    const auto b = r.a_byte();
    EXPECT_EQ(esadecimale(std::vector<std::uint8_t>(b.begin() + 7,
                                                    b.begin() + 63)),
              esadecimale(da_esadecimale(c.attesi)));
  }
}

TEST(Rilievo, StazioniEConta) {
  Rilievo r("CASCINA", "261015");
  // Records before the first 'S' (P0) belong to no block. Each 'S' opens a block, and every
  // following non-'S' record, whatever its type ('.', '>', '<', '*'), is an observation in it.
  for (const auto& [tipo, nome] :
       std::vector<std::pair<char, const char*>>{{'.', "P0"},
                                                 {'S', "S1"},
                                                 {'.', "P1"},
                                                 {'>', "S2"},
                                                 {'S', "S2"},
                                                 {'S', "S1"},
                                                 {'<', "S2"},
                                                 {'*', "P9"}})
    r.rec.emplace_back(tipo, nome);
  // Three 'S' records and five others.
  EXPECT_EQ(r.conta(), std::make_pair(3, 5));

  auto blocchi = r.stazioni();
  ASSERT_EQ(blocchi.size(), 3u);
  EXPECT_EQ(blocchi[0].stazione, &r.rec[1]);
  EXPECT_EQ(blocchi[0].osservazioni,
            (std::vector<Record*>{&r.rec[2], &r.rec[3]}));
  EXPECT_EQ(blocchi[1].stazione, &r.rec[4]);
  EXPECT_TRUE(blocchi[1].osservazioni.empty());
  EXPECT_EQ(blocchi[2].stazione, &r.rec[5]);
  EXPECT_EQ(blocchi[2].osservazioni,
            (std::vector<Record*>{&r.rec[6], &r.rec[7]}));
  // The blocks point into the survey itself.
  blocchi[0].osservazioni[0]->desc = "cambiato";
  EXPECT_EQ(r.rec[2].desc, "cambiato");

  // The const overload gives the same grouping.
  const Rilievo& c = r;
  const auto cb = c.stazioni();
  ASSERT_EQ(cb.size(), 3u);
  EXPECT_EQ(cb[2].osservazioni.size(), 2u);

  // An empty survey gives zero counts and no blocks.
  EXPECT_EQ(Rilievo("X", "1").conta(), std::make_pair(0, 0));
  EXPECT_TRUE(Rilievo("X", "1").stazioni().empty());
}

}  // namespace
}  // namespace zor
