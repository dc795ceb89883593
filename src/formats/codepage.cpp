// Code page 437 and Windows-1252 tables, UTF-8, and upper-casing.
#include "formats/codepage.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace zor {

namespace {

// Bytes 0x80-0xFF of code page 437.  Bytes below 0x80 are ASCII, control
// characters included.
constexpr std::array<char32_t, 128> CP437_ALTO = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Bytes 0x80-0x9F of Windows-1252; 0 marks the five unassigned bytes.
// Bytes 0xA0-0xFF are Latin-1.
constexpr std::array<char32_t, 32> CP1252_80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

constexpr char32_t SOSTITUTO = 0xFFFD;

void aggiungi_utf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at \a i and advances \a i past it.  A malformed
// sequence gives SOSTITUTO and advances by one byte.
char32_t prossimo(std::string_view s, std::size_t& i) {
  const auto b = [&](std::size_t k) {
    return static_cast<unsigned char>(s[k]);
  };
  const unsigned char c0 = b(i);
  if (c0 < 0x80) {
    ++i;
    return c0;
  }
  std::size_t n = 0;
  char32_t c = 0;
  char32_t minimo = 0;
  if ((c0 & 0xE0) == 0xC0) {
    n = 1, c = c0 & 0x1F, minimo = 0x80;
  } else if ((c0 & 0xF0) == 0xE0) {
    n = 2, c = c0 & 0x0F, minimo = 0x800;
  } else if ((c0 & 0xF8) == 0xF0) {
    n = 3, c = c0 & 0x07, minimo = 0x10000;
  } else {
    ++i;
    return SOSTITUTO;
  }
  if (i + n >= s.size()) {  // cut short by the end of the text
    ++i;
    return SOSTITUTO;
  }
  for (std::size_t k = 1; k <= n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) {
      ++i;
      return SOSTITUTO;
    }
    c = (c << 6) | (b(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
  if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return SOSTITUTO;
  }
  i += n + 1;
  return c;
}

// The end of the run of ASCII bytes that starts at \a i: eight bytes are
// looked at together, since nearly every file is plain ASCII.
std::size_t fine_ascii(std::string_view s, std::size_t i) {
  constexpr std::uint64_t ALTI = 0x8080808080808080u;
  while (i + 8 <= s.size()) {
    std::uint64_t w = 0;
    std::memcpy(&w, s.data() + i, 8);
    if (w & ALTI)
      break;
    i += 8;
  }
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80)
    ++i;
  return i;
}

int byte_cp437(char32_t c) {
  if (c < 0x80)
    return static_cast<int>(c);
  for (std::size_t k = 0; k < CP437_ALTO.size(); ++k)
    if (CP437_ALTO[k] == c)
      return static_cast<int>(0x80 + k);
  return -1;
}

int byte_cp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return static_cast<int>(c);
  for (std::size_t k = 0; k < CP1252_80.size(); ++k)
    if (CP1252_80[k] != 0 && CP1252_80[k] == c)
      return static_cast<int>(0x80 + k);
  return -1;
}

// Encodes UTF-8 text with \a byte_di, which gives a character's byte in
// the code page or -1 when the code page lacks it ("?" then).
template <int (*byte_di)(char32_t)>
std::string codifica(std::string_view testo) {
  std::string out;
  out.reserve(testo.size());
  for (std::size_t i = 0; i < testo.size();) {
    // Plain ASCII, nearly all of every file, is the same byte: a run of it
    // is copied at once.
    const std::size_t j = fine_ascii(testo, i);
    if (j > i) {
      out.append(testo.substr(i, j - i));
      i = j;
      continue;
    }
    const int b = byte_di(prossimo(testo, i));
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

}  // namespace

std::string da_cp437(std::string_view byte) {
  std::size_t i = fine_ascii(byte, 0);
  std::string s(byte.substr(0, i));  // ASCII is the same in UTF-8
  if (i == byte.size())
    return s;
  s.reserve(byte.size() + byte.size() / 2);
  while (i < byte.size()) {
    const std::size_t j = fine_ascii(byte, i);
    s.append(byte.substr(i, j - i));
    for (i = j; i < byte.size() && static_cast<unsigned char>(byte[i]) >= 0x80;
         ++i)
      aggiungi_utf8(s, CP437_ALTO[static_cast<unsigned char>(byte[i]) - 0x80u]);
  }
  return s;
}

std::string a_cp437(std::string_view testo) {
  return codifica<byte_cp437>(testo);
}

std::optional<std::string> a_cp437_esatto(std::string_view testo) {
  std::string out;
  for (std::size_t i = 0; i < testo.size();) {
    const int b = byte_cp437(prossimo(testo, i));
    if (b < 0)
      return std::nullopt;
    out += static_cast<char>(b);
  }
  return out;
}

std::string utf8_o_cp1252(std::string_view byte) {
  if (da_utf8(byte))
    return std::string(byte);
  std::string s;
  s.reserve(byte.size() * 2);
  for (const char b : byte) {
    const auto c = static_cast<unsigned char>(b);
    char32_t u = c;
    if (c >= 0x80 && c < 0xA0)
      u = CP1252_80[c - 0x80] != 0 ? CP1252_80[c - 0x80] : SOSTITUTO;
    aggiungi_utf8(s, u);
  }
  return s;
}

Codifica codifica_di(std::string_view byte) {
  if (ascii(byte))
    return Codifica::ASCII;
  if (da_utf8(byte))
    return Codifica::UTF8;
  // The letters a surveyor's names and codes hold, in each code page:
  // à è é ì ò ù ç ü ñ É °, and in Windows-1252 also ä ö À È Ì Ò Ù (in code
  // page 437 ä and ö are 84 and 94, Windows-1252's commonest quotes).
  // Each byte counts for the code pages where it is one of them.
  constexpr std::string_view TIPICI_1252 =
      "\xE0\xE8\xE9\xEC\xF2\xF9\xE7\xFC\xF1\xC9\xB0"
      "\xE4\xF6\xC0\xC8\xCC\xD2\xD9";
  constexpr std::string_view TIPICI_437 =
      "\x85\x8A\x82\x8D\x95\x97\x87\x81\xA4\x90\xF8";
  std::size_t tipici_1252 = 0, tipici_437 = 0;
  for (const char b : byte) {
    const auto c = static_cast<unsigned char>(b);
    if (c >= 0x80 && c < 0xA0 && CP1252_80[c - 0x80] == 0)
      return Codifica::CP437;
    if (TIPICI_1252.find(b) != std::string_view::npos)
      ++tipici_1252;
    if (TIPICI_437.find(b) != std::string_view::npos)
      ++tipici_437;
  }
  return tipici_437 > tipici_1252 ? Codifica::CP437 : Codifica::CP1252;
}

std::string in_utf8(std::string_view byte, Codifica c) {
  switch (c) {
    case Codifica::ASCII:
      return std::string(byte);
    case Codifica::UTF8: {
      if (byte.starts_with("\xef\xbb\xbf"))
        byte.remove_prefix(3);
      if (da_utf8(byte))
        return std::string(byte);
      std::string s;
      for (std::size_t i = 0; i < byte.size();)
        aggiungi_utf8(s, prossimo(byte, i));
      return s;
    }
    case Codifica::CP437:
      return da_cp437(byte);
    case Codifica::CP1252: {
      std::string s;
      s.reserve(byte.size() + byte.size() / 2);
      for (const char b : byte) {
        const auto k = static_cast<unsigned char>(b);
        char32_t u = k;
        if (k >= 0x80 && k < 0xA0)
          u = CP1252_80[k - 0x80] != 0 ? CP1252_80[k - 0x80] : SOSTITUTO;
        aggiungi_utf8(s, u);
      }
      return s;
    }
  }
  return std::string(byte);
}

namespace {

// The length of \a t without the UTF-8 sequence its end cuts short, if any.
std::size_t senza_coda(std::string_view t) {
  for (std::size_t k = 1; k <= 3 && k <= t.size(); ++k) {
    const auto c = static_cast<unsigned char>(t[t.size() - k]);
    if ((c & 0xC0) == 0x80)
      continue;
    const std::size_t lun = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return lun > k ? t.size() - k : t.size();
  }
  return t.size();
}

}  // namespace

std::string_view TestoUtf8::blocco(std::string_view byte) {
  // Plain ASCII with nothing carried over reads the same in every
  // encoding, and tells none.
  if (coda_.empty() && ascii(byte))
    return byte;
  testo_ = std::move(coda_);
  coda_.clear();
  testo_.append(byte);
  std::string& t = testo_;
  const auto coda_via = [&] {
    const std::size_t n = senza_coda(t);
    coda_.assign(t, n);
    t.resize(n);
  };
  if (!codifica_) {
    if (ascii(t))
      return t;
    coda_via();
    const Codifica c = codifica_di(t);
    if (c == Codifica::ASCII)
      return t;  // only the cut sequence was past 0x7F: not told yet
    codifica_ = c;
    t = in_utf8(t, c);
    return t;
  }
  if (*codifica_ == Codifica::UTF8)
    coda_via();
  t = in_utf8(t, *codifica_);
  return t;
}

std::string TestoUtf8::fine() {
  if (coda_.empty())
    return {};
  std::string t = std::move(coda_);
  coda_.clear();
  return in_utf8(t, codifica_ ? *codifica_ : codifica_di(t));
}

std::string a_cp1252(std::string_view testo) {
  return codifica<byte_cp1252>(testo);
}

std::optional<std::u32string> da_utf8(std::string_view testo) {
  std::u32string out;
  for (std::size_t i = 0; i < testo.size();) {
    const std::size_t prima = i;
    const char32_t c = prossimo(testo, i);
    // A real U+FFFD is three bytes long; the replacement for a malformed
    // sequence advances one byte only.
    if (c == SOSTITUTO && i - prima == 1)
      return std::nullopt;
    out += c;
  }
  return out;
}

bool utf8_valido(std::string_view testo) {
  for (std::size_t i = 0; i < testo.size();) {
    if (static_cast<unsigned char>(testo[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t prima = i;
    if (prossimo(testo, i) == SOSTITUTO && i - prima == 1)
      return false;
  }
  return true;
}

std::string a_utf8(std::u32string_view testo) {
  std::string s;
  for (char32_t c : testo)
    aggiungi_utf8(s, c);
  return s;
}

std::string maiuscolo(std::string_view testo) {
  std::string out;
  out.reserve(testo.size());
  for (std::size_t i = 0; i < testo.size();) {
    const std::size_t prima = i;
    char32_t c = prossimo(testo, i);
    if (c == SOSTITUTO && i - prima == 1) {
      out += testo[prima];  // not UTF-8: keep the byte as it is
      continue;
    }
    if (c >= 'a' && c <= 'z') {
      c -= 0x20;
    } else if (c == 0x00DF) {  // sharp s
      out += "SS";
      continue;
    } else if (c == 0x00B5) {  // micro sign
      c = 0x039C;
    } else if (c == 0x00FF) {
      c = 0x0178;
    } else if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) {
      c -= 0x20;
    } else if (c >= 0x0100 && c <= 0x017F && c != 0x0131 && c != 0x0138 &&
               c != 0x0149 && c != 0x017F) {
      // Latin Extended-A pairs capital and small letters, the capital
      // first; in these two runs the capitals stand at odd code points.
      const bool maiuscola_dispari = (c >= 0x0139 && c <= 0x0148) ||
                                     (c >= 0x0179 && c <= 0x017E);
      if (maiuscola_dispari ? (c % 2 == 0) : (c % 2 == 1))
        --c;
    } else if (c == 0x0192) {
      c = 0x0191;
    } else if (c == 0x03C2) {  // final sigma
      c = 0x03A3;
    } else if (c >= 0x03B1 && c <= 0x03C9) {
      c -= 0x20;
    } else if (c >= 0x0430 && c <= 0x044F) {
      c -= 0x20;
    } else if (c >= 0x0450 && c <= 0x045F) {
      c -= 0x50;
    }
    aggiungi_utf8(out, c);
  }
  return out;
}

bool lettera_o_cifra(char32_t c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
    return true;
  if (c == 0x00AA || c == 0x00B5 || c == 0x00BA)
    return true;
  if (c == 0x00B2 || c == 0x00B3 || c == 0x00B9 || (c >= 0x00BC && c <= 0x00BE))
    return true;
  if (c >= 0x00C0 && c <= 0x024F)
    return c != 0x00D7 && c != 0x00F7;
  if (c >= 0x0386 && c <= 0x03FF)
    return c != 0x0387 && c != 0x03F6;
  if (c >= 0x0400 && c <= 0x0481)
    return true;
  if (c == 0x207F)
    return true;
  return false;
}

std::string primi(std::string_view testo, std::size_t n) {
  std::size_t i = 0;
  for (; i < testo.size(); ++i) {
    // A continuation byte (10xxxxxx) belongs to the character before it.
    if ((static_cast<unsigned char>(testo[i]) & 0xC0) == 0x80)
      continue;
    if (n == 0)
      break;
    --n;
  }
  return std::string(testo.substr(0, i));
}

}  // namespace zor
