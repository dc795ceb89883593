// The survey file: header and records byte by byte, loading, saving,
// station blocks and opening a job's survey.
#include "formats/rilievo.h"

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <csignal>
#include <cmath>
#include <ctime>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/dialoghi.h"
#include "archive/archivio.h"
#include "base/errore.h"
#include "support/supporto.h"

namespace zor {
namespace {

using test::da_esadecimale;
using test::esadecimale;

std::string ripeti(std::string_view byte, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    s += byte;
    s += ' ';
  }
  return s;
}

// The header of a survey of job CASCINA dated 261015 with \a conteggio
// records ("02 00"), from the header table.
std::string intestazione(std::string_view conteggio) {
  return "45 44 50 20 1A 20 00 "                    // magic and constants
         "32 36 31 30 31 35 "                       // 261015
         "43 41 53 43 49 4E 41 " + ripeti("20", 43) +  // CASCINA
         "4D 14 00 20 00 00 00 00 00 "
         "14 00 20 00 00 00 00 00 "
         "14 00 20 00 " + std::string(conteggio) +
         " 20 20 20 00 00 00 00";
}

// Everything after the description.
const std::string CODA = ripeti("00", 24) + ripeti("20", 5) + ripeti("00", 4);

// Station ST1, instrument height 1.5.
const std::string STAZIONE = "53 53 54 31 20 20 " + ripeti("00", 24) +
                             "00 00 00 00 00 00 40 81 " + "00 00 " +
                             ripeti("20", 20) + CODA;

// Detail point P1: Hz 100, V 100, distance 0.5, target height 1, code 5,
// description "Spigolo".
const std::string PUNTO = "2E 50 31 20 20 20 "
                          "00 00 00 00 00 00 48 87 "
                          "00 00 00 00 00 00 48 87 "
                          "00 00 00 00 00 00 00 80 "
                          "00 00 00 00 00 00 00 81 "
                          "05 00 "
                          "53 70 69 67 6F 6C 6F " +
                          ripeti("20", 13) + CODA;

Rilievo esempio() {
  Rilievo r("CASCINA", "261015", "Ver0001", "ElabVer0001");
  r.rec.emplace_back('S', "ST1", 0.0, 0.0, 0.0, 1.5);
  r.rec.emplace_back('.', "P1", 100.0, 100.0, 0.5, 1.0, 5, "Spigolo");
  return r;
}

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

Rilievo da_hex(std::string_view h) {
  return Rilievo::da_byte(da_esadecimale(h), "CASCINA", "Ver0001",
                          "ElabVer0001", "CASCINA.RIC");
}

TEST(Rilievo, SalvaScriveIlFileByte) {
  test::CartellaLavori dir;
  salva_rilievo(esempio());
  EXPECT_EQ(test::esadecimale(
                test::leggi_byte("CASCINA/Ver0001/ElabVer0001/CASCINA.RIC")),
            esadecimale(da_esadecimale(intestazione("02 00") + STAZIONE + PUNTO)));
}

TEST(Rilievo, CaricaLeggeIlFile) {
  test::CartellaLavori dir;
  std::filesystem::create_directories("CASCINA/Ver0001/ElabVer0001");
  const auto byte = da_esadecimale(intestazione("02 00") + STAZIONE + PUNTO);
  test::scrivi("CASCINA/Ver0001/ElabVer0001/CASCINA.RIC",
               std::string(byte.begin(), byte.end()));
  const Rilievo r = carica_rilievo("CASCINA", "Ver0001", "ElabVer0001");
  EXPECT_EQ(r.nome, "CASCINA");
  EXPECT_EQ(r.data, "261015");
  EXPECT_EQ(r.ver, "Ver0001");
  EXPECT_EQ(r.elab, "ElabVer0001");
  EXPECT_EQ(r.rec, esempio().rec);
}

TEST(Rilievo, RilievoVuoto) {
  test::CartellaLavori dir;
  salva_rilievo(Rilievo("CASCINA", "261015", "Ver0001", "ElabVer0001"));
  const auto byte = test::leggi_byte("CASCINA/Ver0001/ElabVer0001/CASCINA.RIC");
  EXPECT_EQ(esadecimale(byte), esadecimale(da_esadecimale(intestazione("00 00"))));
  EXPECT_TRUE(carica_rilievo("CASCINA", "Ver0001", "ElabVer0001").rec.empty());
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

TEST(Rilievo, FileMancante) {
  test::CartellaLavori dir;
  EXPECT_THROW(carica_rilievo("CASCINA", "Ver0001", "ElabVer0001"), Errore);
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
    if (n < 86) {
      EXPECT_THROW(Rilievo::da_byte(parte, "C", "V", "E", "C.RIC"), Errore);
      continue;
    }
    const Rilievo r = Rilievo::da_byte(parte, "C", "V", "E", "C.RIC");
    EXPECT_EQ(r.rec.size(), n < 2 * RIC_REC ? 0 : n / RIC_REC - 1);
  }
}

// Counting from the type bytes gives what loading the whole survey gives,
// and fails the same way on an invalid file.
TEST(Rilievo, ContaByteComeCaricare) {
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
    EXPECT_EQ(hex(r.a_byte()), esadecimale(da_esadecimale(h)));
  }
  // Every byte as the type.
  for (int b = 0; b < 256; ++b) {
    const Record r = Record::da_byte(record_da(
        fmt::format("{:02X} ", b) + ripeti("20", 5) + ripeti("00", 34) +
        ripeti("20", 20) + CODA));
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
  EXPECT_EQ(r, Record('S', "ST1", 100.0, 1.5, -1.0, 1.5));
  EXPECT_EQ(hex(r.a_byte()), esadecimale(da_esadecimale(STAZIONE)));
}

TEST(Record, ABytesTagliaEConverte) {
  struct Caso {
    const char* nome;
    Record rec;
    std::string nome_byte;
    std::string desc_byte;
  };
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
    EXPECT_EQ(esadecimale(std::vector<std::uint8_t>(b.begin() + 38,
                                                    b.begin() + 40)),
              c.byte);
    EXPECT_EQ(Record::da_byte(b).cod, c.cod);
  }
}

TEST(Record, DistanzaOrizzontale) {
  EXPECT_DOUBLE_EQ(Record('.', "P", 0, 100, 10).dist_or(), 10.0);
  EXPECT_DOUBLE_EQ(Record('.', "P", 0, 50, 10).dist_or(), 10.0 * std::sqrt(0.5));
  EXPECT_NEAR(Record('.', "P", 0, 0, 10).dist_or(), 0.0, 1e-15);
}

TEST(Rilievo, PercorsiEDate) {
  test::CartellaLavori dir;
  const Rilievo r("CASCINA", "261015", "Ver0001", "ElabVer0001");
  EXPECT_EQ(cartella_rilievo(r), std::filesystem::path("CASCINA/Ver0001/ElabVer0001"));
  EXPECT_EQ(base_rilievo(r),
            std::filesystem::path("CASCINA/Ver0001/ElabVer0001/CASCINA"));
  EXPECT_EQ(file_rilievo(r),
            std::filesystem::path("CASCINA/Ver0001/ElabVer0001/CASCINA.RIC"));

  struct Caso {
    const char* data;
    const char* estesa;
    const char* titolo;
  };
  const Caso casi[] = {
      {"261015", "15/10/26", "CASCINA - Ver0001 - ElabVer0001 del 15/10/2026"},
      {"26A015", "15/A0/26", "CASCINA - Ver0001 - ElabVer0001 del 26A015"},
      {"2\xEF\xBF\xBD" "1015", "15/10/2\xEF\xBF\xBD",
       "CASCINA - Ver0001 - ElabVer0001 del 2\xEF\xBF\xBD" "1015"},
      {"26101", "26101", "CASCINA - Ver0001 - ElabVer0001 del 26101"},
      {"2610150", "2610150", "CASCINA - Ver0001 - ElabVer0001 del 2610150"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.data);
    const Rilievo d("CASCINA", c.data, "Ver0001", "ElabVer0001");
    EXPECT_EQ(d.data_estesa(), c.estesa);
    EXPECT_EQ(titolo_rilievo(d), c.titolo);
  }
}

TEST(Rilievo, DataDiOggi) {
  const std::time_t t = std::time(nullptr);
  std::tm oggi{};
  localtime_r(&t, &oggi);
  const Rilievo r("CASCINA", data_odierna());
  EXPECT_EQ(r.data, fmt::format("{:02d}{:02d}{:02d}", oggi.tm_year - 100,
                                oggi.tm_mon + 1, oggi.tm_mday));
  EXPECT_EQ(r.ver, "");
  EXPECT_EQ(r.elab, "");
  EXPECT_TRUE(r.rec.empty());
}

TEST(Rilievo, IntestazioneDataENome) {
  struct Caso {
    const char* nome;
    const char* data;
    std::string attesi;  // bytes 7-62
  };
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

// A save that fails leaves the previous file byte for byte as it was.
TEST(Rilievo, SalvataggioFallitoNonToccaIlFile) {
  test::CartellaLavori dir;
  salva_rilievo(esempio());
  const auto prima = test::leggi_byte("CASCINA/Ver0001/ElabVer0001/CASCINA.RIC");

  struct Caso {
    const char* nome;
    std::function<void(Rilievo&)> guasta;
    const char* messaggio;  // nullptr: any message
  };
  const Caso casi[] = {
      {"distance out of range",
       [](Rilievo& r) { r.rec[1].dist = 1e40; }, "valore fuori scala: 1e+40"},
      {"height not a number",
       [](Rilievo& r) { r.rec[0].h = std::nan(""); }, nullptr},
      {"code above 16 bits", [](Rilievo& r) { r.rec[1].cod = 32768; },
       nullptr},
      {"code below 16 bits", [](Rilievo& r) { r.rec[1].cod = -32769; },
       nullptr},
      {"type not ASCII", [](Rilievo& r) { r.rec[1].tipo = '\x80'; }, nullptr},
      {"date not ASCII", [](Rilievo& r) { r.data = "26101è"; }, nullptr},
      {"job name outside code page 437",
       [](Rilievo& r) { r.nome = "CASCINA€"; }, nullptr},
      {"job name with a capital the code page lacks",
       [](Rilievo& r) { r.nome = "CITTÀ"; }, nullptr},
      {"too many records",
       [](Rilievo& r) { r.rec.resize(32768, Record('.', "P")); }, nullptr},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    Rilievo r = esempio();
    c.guasta(r);
    // A changed job name moves the file: put the same old file there.
    std::filesystem::create_directories(cartella_rilievo(r));
    test::scrivi(file_rilievo(r), std::string(prima.begin(), prima.end()));
    const std::string m = test::errore_di([&] { salva_rilievo(r); });
    if (c.messaggio)
      EXPECT_EQ(m, c.messaggio);
    else
      EXPECT_NE(m, "(nessun errore)");
    EXPECT_EQ(esadecimale(test::leggi_byte(file_rilievo(r))), esadecimale(prima));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cartella_rilievo(r)),
                            std::filesystem::directory_iterator()),
              1);
  }
  // A survey of 32767 records is still stored.
  Rilievo r = esempio();
  r.rec.resize(32767, Record('.', "P"));
  salva_rilievo(r);
  EXPECT_EQ(carica_rilievo("CASCINA", "Ver0001", "ElabVer0001").rec.size(),
            32767u);
}

#ifndef _WIN32  // the file size limit is a POSIX resource limit
// A disk that refuses the bytes (here: a file size limit) leaves the old
// file in place too, and no temporary file behind.
TEST(Rilievo, DiscoPienoNonToccaIlFile) {
  test::CartellaLavori dir;
  salva_rilievo(esempio());
  const auto prima = test::leggi_byte("CASCINA/Ver0001/ElabVer0001/CASCINA.RIC");
  Rilievo grande = esempio();
  grande.rec.resize(100, Record('.', "P"));

  rlimit vecchio{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vecchio), 0);
  const auto gestore = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limite = vecchio;
  limite.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
  const std::string m = test::errore_di([&] { salva_rilievo(grande); });
  setrlimit(RLIMIT_FSIZE, &vecchio);
  std::signal(SIGXFSZ, gestore);

  EXPECT_TRUE(m.starts_with("Impossibile scrivere")) << m;
  EXPECT_EQ(esadecimale(test::leggi_byte(
                "CASCINA/Ver0001/ElabVer0001/CASCINA.RIC")),
            esadecimale(prima));
  int file = 0;
  for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(
           "CASCINA/Ver0001/ElabVer0001"))
    ++file;
  EXPECT_EQ(file, 1);
}
#endif

TEST(Rilievo, SalvaCreaLeCartelle) {
  test::CartellaLavori dir;
  Rilievo r = esempio();
  r.ver = "Ver0003";
  r.elab = "ElabVer0002";
  salva_rilievo(r);
  EXPECT_TRUE(std::filesystem::is_regular_file(
      "CASCINA/Ver0003/ElabVer0002/CASCINA.RIC"));
}

TEST(Rilievo, StazioniEConta) {
  Rilievo r("CASCINA", "261015");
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

  const Rilievo& c = r;
  const auto cb = c.stazioni();
  ASSERT_EQ(cb.size(), 3u);
  EXPECT_EQ(cb[2].osservazioni.size(), 2u);

  EXPECT_EQ(Rilievo("X", "1").conta(), std::make_pair(0, 0));
  EXPECT_TRUE(Rilievo("X", "1").stazioni().empty());
}

TEST(Rilievo, ApriRilievo) {
  test::CartellaLavori dir;
  salva_rilievo(esempio());
  Rilievo r2 = esempio();
  r2.elab = "ElabVer0002";
  r2.rec.pop_back();
  salva_rilievo(r2);
  {
    test::Console con(" cascina.ric \n");
    const auto r = apri_rilievo();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->elab, "ElabVer0002");
    EXPECT_EQ(r->rec.size(), 1u);
    EXPECT_EQ(con.uscita(),
              "Nome Lavoro: CASCINA - Ver0001 - ElabVer0002 del 15/10/2026\n");
  }
  {
    test::Console con("\n");
    EXPECT_FALSE(apri_rilievo().has_value());
    EXPECT_EQ(con.uscita(), "Nome Lavoro: ");
  }
  {
    // A download with an elaboration folder but no survey file in it.
    std::filesystem::create_directories("VUOTO/Ver0001/ElabVer0001");
    test::Console con("vuoto\n\n");
    EXPECT_FALSE(apri_rilievo().has_value());
    EXPECT_EQ(con.uscita(), "Nome Lavoro: LAVORO INESISTENTE\n\n"
                            "BATTI INVIO PER CONTINUARE");
  }
}

}  // namespace
}  // namespace zor
