// Code page 437 and Windows-1252 conversions, UTF-8, upper-casing and the
// letter-or-digit test.
#include "formats/codepage.h"

#include <set>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "support/supporto.h"

namespace zor {
namespace {

using test::esadecimale;

TEST(Cp437, OgniByteHaIlSuoCarattere) {
  // Each of the 256 bytes decodes to its own character, which encodes back
  // to the same byte, with and without replacement.
  std::set<std::string> visti;
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const std::string byte(1, static_cast<char>(b));
    const std::string c = da_cp437(byte);
    EXPECT_TRUE(da_utf8(c).has_value());
    EXPECT_EQ(da_utf8(c)->size(), 1u);
    EXPECT_TRUE(visti.insert(c).second);
    EXPECT_EQ(a_cp437(c), byte);
    EXPECT_EQ(a_cp437_esatto(c), byte);
  }
}

TEST(Cp437, CaratteriNoti) {
  struct Caso {
    int byte;
    const char* testo;
  };
  const Caso casi[] = {
      {0x00, ""},  // the zero byte, see below
      {0x09, "\t"},
      {0x0C, "\f"},  // a form feed stays a control character
      {0x1A, "\x1A"},
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "Ç"},
      {0x85, "à"},
      {0x8A, "è"},
      {0x8D, "ì"},
      {0x95, "ò"},
      {0x97, "ù"},
      {0x82, "é"},
      {0x9E, "₧"},
      {0x9F, "ƒ"},
      {0xB0, "░"},
      {0xC5, "┼"},
      {0xDB, "█"},
      {0xE0, "α"},
      {0xE1, "ß"},
      {0xE6, "µ"},
      {0xEA, "Ω"},
      {0xF8, "°"},
      {0xFD, "²"},
      {0xFE, "■"},
      {0xFF, "\u00A0"},  // no-break space
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(fmt::format("{:02X}", c.byte));
    const std::string testo = c.byte == 0 ? std::string(1, '\0') : c.testo;
    EXPECT_EQ(da_cp437(std::string(1, static_cast<char>(c.byte))), testo);
    EXPECT_EQ(a_cp437(testo), std::string(1, static_cast<char>(c.byte)));
  }
}

TEST(Cp437, CaratteriMancanti) {
  struct Caso {
    const char* nome;
    std::string testo;
    std::string byte;  // a_cp437, hex
    bool esatto;       // a_cp437_esatto succeeds
  };
  const Caso casi[] = {
      {"Italian text", "Città più", "43 69 74 74 85 20 70 69 97", true},
      {"euro sign", "5€", "35 3F", false},
      {"capital A grave", "CITTÀ", "43 49 54 54 3F", false},
      {"capital E acute is there", "É", "90", true},
      {"Greek capital beta", "Β", "3F", false},
      {"four-byte character", "\xF0\x9F\x98\x80", "3F", false},
      {"a stray continuation byte", "A\x80" "B", "41 3F 42", false},
      {"a cut sequence", "A\xE2\x82", "41 3F 3F", false},
      {"an overlong form", "\xC0\xAF", "3F 3F", false},
      {"a real replacement character", "\xEF\xBF\xBD", "3F", false},
      {"empty", "", "", true},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(esadecimale(a_cp437(c.testo)), c.byte);
    EXPECT_EQ(a_cp437_esatto(c.testo).has_value(), c.esatto);
    if (c.esatto) {
      EXPECT_EQ(esadecimale(*a_cp437_esatto(c.testo)), c.byte);
    }
  }
}

// A byte beyond ASCII is seen wherever it stands, in texts of every length
// around the eight bytes looked at together; every other byte is ASCII.
TEST(Ascii, UnByteAltoInOgniPosto) {
  EXPECT_TRUE(ascii(""));
  EXPECT_TRUE(ascii(std::string_view(nullptr, 0)));
  for (std::size_t n = 1; n <= 25; ++n) {
    std::string t(n, '\x7f');
    EXPECT_TRUE(ascii(t)) << n;
    for (std::size_t i = 0; i < n; ++i)
      for (const char alto : {'\x80', '\xff'}) {
        std::string s = t;
        s[i] = alto;
        EXPECT_FALSE(ascii(s)) << n << " " << i;
      }
  }
}

TEST(Cp1252, Codifica) {
  struct Caso {
    std::string testo;
    const char* byte;
  };
  const Caso casi[] = {
      {"AZaz09", "41 5A 61 7A 30 39"},
      {"€", "80"},
      {"‚ƒ„…†‡ˆ‰Š‹Œ", "82 83 84 85 86 87 88 89 8A 8B 8C"},
      {"Ž‘’“”•–—˜™š›œžŸ", "8E 91 92 93 94 95 96 97 98 99 9A 9B 9C 9E 9F"},
      {"\u00A0ÀÈÌÒÙàèìòùÿ", "A0 C0 C8 CC D2 D9 E0 E8 EC F2 F9 FF"},
      {"α░", "3F 3F"},                      // not in the code page
      {"\u0081\u008D\u009D", "3F 3F 3F"},  // the unassigned bytes' places
      {"A\xFF" "B", "41 3F 42"},            // not UTF-8
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(esadecimale(a_cp1252(c.testo)), c.byte);
  }
}

TEST(Utf8, DecodificaEValidita) {
  EXPECT_EQ(da_utf8("Aè€\xF0\x9F\x98\x80"),
            std::u32string(U"A\u00E8\u20AC\U0001F600"));
  EXPECT_EQ(da_utf8(""), std::u32string());
  EXPECT_EQ(da_utf8("\xEF\xBF\xBD"), std::u32string(U"\uFFFD"));
  for (const char* non_valido :
       {"\x80", "A\xC3", "\xE2\x82", "\xC0\x80", "\xE0\x80\x80",
        "\xED\xA0\x80",  // a surrogate
        "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xC3\x28"}) {
    SCOPED_TRACE(esadecimale(non_valido));
    EXPECT_FALSE(da_utf8(non_valido).has_value());
  }
  const std::u32string tutti = U"\u0001\u007F\u0080\u07FF\u0800\uFFFF"
                               U"\U00010000\U0010FFFF";
  EXPECT_EQ(da_utf8(a_utf8(tutti)), tutti);
  EXPECT_EQ(esadecimale(a_utf8(U"\u00E8\u20AC")), "C3 A8 E2 82 AC");
}

TEST(Maiuscolo, RegoleUnicode) {
  struct Caso {
    std::string testo;
    std::string atteso;
  };
  const Caso casi[] = {
      {"città", "CITTÀ"},
      {"perché più", "PERCHÉ PIÙ"},
      {"çüéâäàåçêëèïîì", "ÇÜÉÂÄÀÅÇÊËÈÏÎÌ"},
      {"æôöòûùÿáíóúñ", "ÆÔÖÒÛÙŸÁÍÓÚÑ"},
      {"straße", "STRASSE"},
      {"µ", "Μ"},  // micro sign -> Greek capital mu
      {"απσςτφδε", "ΑΠΣΣΤΦΔΕ"},
      {"ƒ", "Ƒ"},
      {"āčĺľłńňőŕšźżž", "ĀČĹĽŁŃŇŐŔŠŹŻŽ"},
      {"ĀČĹŁŽŸ", "ĀČĹŁŽŸ"},  // capitals stay
      {"жё", "ЖЁ"},
      {"÷×°±½²", "÷×°±½²"},  // not letters
      {"A1 b-2_c", "A1 B-2_C"},
      {"a\xFF" "b", "A\xFF" "B"},  // a byte that is not UTF-8 stays
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(maiuscolo(c.testo), c.atteso);
  }
}

TEST(Codifica, DecisaDaiByte) {
  // "Città, più, già" in each encoding; a file's encoding is told from all
  // of its bytes.
  const struct {
    const char* descrizione;
    std::string byte;
    Codifica codifica;
    const char* testo;
  } casi[] = {
      {"plain ASCII", "5=P1\r\n", Codifica::ASCII, "5=P1\r\n"},
      {"UTF-8", "Citt\xC3\xA0 pi\xC3\xB9", Codifica::UTF8, "Città più"},
      {"UTF-8 with its byte-order mark", "\xEF\xBB\xBF" "gi\xC3\xA0",
       Codifica::UTF8, "già"},
      {"Windows-1252", "Citt\xE0 pi\xF9 \xB0", Codifica::CP1252,
       "Città più °"},
      {"Windows-1252 punctuation", "\x93" "Muro\x94 \x80" "5 \xE8",
       Codifica::CP1252, "“Muro” €5 è"},
      {"code page 437", "Citt\x85 pi\x97", Codifica::CP437, "Città più"},
      {"code page 437 told by a byte 1252 lacks", "\x8D\xE8",
       Codifica::CP437, "ìΦ"},
      {"a tie is Windows-1252", "\x93" "A\x94", Codifica::CP1252, "“A”"},
      {"more common letters of 437 than of 1252", "\x85\x8A\xE0",
       Codifica::CP437, "àèα"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.descrizione);
    EXPECT_EQ(codifica_di(c.byte), c.codifica);
    EXPECT_EQ(in_utf8(c.byte, codifica_di(c.byte)), c.testo);
  }
  // Never fails: broken UTF-8 and 1252's holes give U+FFFD.
  EXPECT_EQ(in_utf8("a\xC3", Codifica::UTF8), "a\uFFFD");
  EXPECT_EQ(in_utf8("\x81", Codifica::CP1252), "\uFFFD");
}

// A file read a block at a time: a block of plain text is handed on as it
// is, and the blocks together read as the file's encoding reads it whole,
// a UTF-8 letter cut between two blocks included.
TEST(TestoUtf8, BloccoPerBlocco) {
  TestoUtf8 utf8;
  const std::string_view ascii = "5=P1\r\n";
  EXPECT_EQ(utf8.blocco(ascii).data(), ascii.data());
  std::string letto(utf8.blocco(ascii));
  letto += utf8.blocco("4=citt\xC3");
  letto += utf8.blocco("\xA0 pi\xC3\xB9\r\n");
  const std::string_view dopo = "6=1.5\r\n";
  letto += utf8.blocco(dopo);
  letto += utf8.fine();
  EXPECT_EQ(letto, "5=P1\r\n4=città più\r\n6=1.5\r\n");

  // Windows-1252, told by the first block past 0x7F, reads every later
  // block as Windows-1252.
  TestoUtf8 cp1252;
  std::string t(cp1252.blocco("0=\xE8 "));
  t += cp1252.blocco("plain ");
  t += cp1252.blocco("\xE0");
  t += cp1252.fine();
  EXPECT_EQ(t, "0=è plain à");
}

TEST(LetteraOCifra, Classi) {
  for (const char32_t c :
       {U'a', U'Z', U'0', U'9', U'à', U'È', U'ß', U'ÿ', U'ª', U'º', U'µ',
        U'α', U'Ω', U'ƒ', U'ⁿ', U'²', U'½', U'Ж', U'Ł'}) {
    SCOPED_TRACE(static_cast<unsigned>(c));
    EXPECT_TRUE(lettera_o_cifra(c));
  }
  for (const char32_t c :
       {U' ', U'-', U'_', U'.', U'/', U'\'', U'×', U'÷', U'°', U'±', U'₧',
        U'░', U'€', U'\u00A0', U'\u0387', U'\0'}) {
    SCOPED_TRACE(static_cast<unsigned>(c));
    EXPECT_FALSE(lettera_o_cifra(c));
  }
}

}  // namespace
}  // namespace zor
