// Code page 437 (DOS texts and binary fields) and Windows-1252 (DXF), and
// the Unicode text rules that the names in those files follow.  Text in
// memory is UTF-8.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace zor {

/// True when every byte of \a testo is below 0x80: plain ASCII, the same
/// bytes in UTF-8, code page 437 and Windows-1252.  Inline, eight bytes a
/// step: every name and description written is asked, and nearly all are
/// a few bytes long.
inline bool ascii(std::string_view testo) {
  std::uint64_t o = 0;
  std::size_t i = 0;
  for (; i + 8 <= testo.size(); i += 8) {
    std::uint64_t w = 0;
    std::memcpy(&w, testo.data() + i, 8);
    o |= w;
  }
  for (; i < testo.size(); ++i)
    o |= static_cast<unsigned char>(testo[i]);
  return (o & 0x8080808080808080u) == 0;
}

/// Decodes code page 437 bytes to UTF-8.  Every byte has its character.
std::string da_cp437(std::string_view byte);

/// Encodes UTF-8 text to code page 437; a character the code page lacks (or
/// a malformed UTF-8 sequence) becomes "?".
std::string a_cp437(std::string_view testo);

/// Encodes to code page 437 without replacement: nothing when a character
/// is missing from the code page.
std::optional<std::string> a_cp437_esatto(std::string_view testo);

/// Encodes UTF-8 text to Windows-1252, "?" for what it lacks.
std::string a_cp1252(std::string_view testo);

/// Text as a keyboard or a pipe gave it: valid UTF-8 stays as it is;
/// anything else is taken as Windows-1252 bytes (a Latin-1 terminal, a
/// file from Windows) and returned as UTF-8, the five bytes that code page
/// leaves unassigned as U+FFFD.
std::string utf8_o_cp1252(std::string_view byte);

/// The UTF-8 byte-order mark.
inline constexpr std::string_view BOM_UTF8 = "\xef\xbb\xbf";

/// The encodings a text file from a card or a PC program comes in.
enum class Codifica { ASCII, UTF8, CP1252, CP437 };

/// The encoding of a text file's bytes \a byte, told from the bytes alone.
/// ASCII when no byte passes 0x7F; UTF-8 when they are valid UTF-8 (a
/// byte-order mark is that: other bytes above 0x7F seldom form it by
/// chance); otherwise code page 437 when a byte that Windows-1252 leaves
/// unassigned (81, 8D, 8F, 90, 9D) is there, or when more bytes are a
/// common accented letter in code page 437 than in Windows-1252 (à è é ì ò
/// ù ç ü ñ É °, and ä ö À È Ì Ò Ù in Windows-1252 alone); Windows-1252,
/// which includes Latin-1's letters, in every other case.
Codifica codifica_di(std::string_view byte);

/// \a byte, a text file in encoding \a c, as UTF-8 text; a UTF-8
/// byte-order mark at the start is dropped.  Never fails: a byte that
/// Windows-1252 leaves unassigned, or a malformed UTF-8 sequence, becomes
/// U+FFFD.
std::string in_utf8(std::string_view byte, Codifica c);

/// A text file's bytes as UTF-8 a block at a time, for a file not held
/// whole: the encoding is told (codifica_di) from the first block that has
/// a byte past 0x7F, and a UTF-8 sequence that the end of a block cuts is
/// completed by the next.
class TestoUtf8 {
 public:
  /// The next block \a byte of the file, as UTF-8 text: \a byte itself
  /// when it needs no decoding, else text valid until the next call.
  std::string_view blocco(std::string_view byte);
  /// What the last block left: a UTF-8 sequence the file's end cut short.
  std::string fine();

 private:
  std::optional<Codifica> codifica_;
  std::string coda_;  // bytes of a UTF-8 sequence still to complete
  std::string testo_;  // the last block decoded
};

/// Decodes a UTF-8 sequence into code points; nothing when it is not valid
/// UTF-8.
std::optional<std::u32string> da_utf8(std::string_view testo);
/// Whether \a testo is valid UTF-8 (da_utf8 would decode it), without
/// decoding it.
bool utf8_valido(std::string_view testo);
std::string a_utf8(std::u32string_view testo);

/// Unicode upper-casing, enough for the characters of code page 437 and
/// Latin-1: accented letters keep their accents (è -> È), Greek letters map
/// to their capitals, ß becomes "SS".  Other characters stay as they are.
std::string maiuscolo(std::string_view testo);

/// The Unicode "letter or digit" test for one code point.
bool lettera_o_cifra(char32_t c);

/// The first \a n characters (code points) of UTF-8 text; the whole text
/// when it is shorter.  Fields of the files and columns of the reports are
/// cut by characters, never inside a multi-byte sequence.
std::string primi(std::string_view testo, std::size_t n);

}  // namespace zor
