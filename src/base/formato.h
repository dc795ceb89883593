// Lines of the reports and exports, each written from one format string:
//
//   righe.push_back(riga(FMT_COMPILE("! {:<6} ! {:>9.4f} ! {:>2} !"), nome,
//                        zen, cod));
//
// gives what fmt::format gives for the same string and values, at the speed
// of hand-written code: a number in a fixed-notation field is written by
// scrivi_fisso, a text is padded and cut without fmt's width tables (both
// several times faster than fmt on the many fields of an export), and the
// line is made in a buffer on the stack, sized beforehand for the longest
// text the format can make of the values.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/compile.h>
#include <fmt/format.h>

#include "base/numeri.h"
#include "base/tampone.h"

namespace zor {

/// A number for a field "{:.Nf}", "{:>W.Nf}" or "{:<W.Nf}" (N from 0 to 20;
/// 6 when left out, as in fmt), written as fmt writes the double.  A plain
/// "{}" goes to fmt.
struct CampoFisso {
  double v;
};

/// A text for a field "{}", "{:W}", "{:<W}", "{:>W}", "{:.M}" or
/// "{:<W.M}": cut to M characters and padded to W, as fmt does it.
struct CampoTesto {
  std::string_view t;
};

namespace campi {

// Each value as the field that writes it: doubles and texts become the
// fields above; integers, characters and the types of a line's own go to
// fmt as they are.
inline CampoFisso campo(double v) { return {v}; }
inline CampoTesto campo(std::string_view t) { return {t}; }
inline CampoTesto campo(const std::string& t) { return {t}; }
inline CampoTesto campo(const char* t) { return {t}; }
template <std::integral T>
T campo(T v) {
  return v;
}
template <typename T>
  requires(std::is_class_v<T> && !std::is_convertible_v<T, std::string_view>)
const T& campo(const T& v) {
  return v;
}

// The most bytes a field can write besides the width the format gives it.
// A type of a line's own (such as a number style of one file) declares its
// own misura beside its formatter.
constexpr std::size_t misura(CampoFisso) {
  return 332;  // "-", 309 digits, ".", 20 decimals
}
constexpr std::size_t misura(CampoTesto c) { return c.t.size(); }
template <std::integral T>
constexpr std::size_t misura(T) {
  return 66;  // "0b" and 64 binary digits
}

/// The most bytes \a f itself adds to a line: its length (its own text is
/// shorter) plus every number written in its fields (widths and cuts among
/// them).  A width taken from an argument ("{:{}}") or a fill character
/// outside ASCII has no such bound, and stops the build.
constexpr std::size_t misura_formato(std::string_view f) {
  std::size_t n = f.size();
  bool in_campo = false;
  for (std::size_t i = 0; i < f.size(); ++i) {
    const char c = f[i];
    if (!in_campo) {
      if (c == '{' && i + 1 < f.size() && f[i + 1] == '{')
        ++i;  // "{{" is a brace
      else if (c == '{')
        in_campo = true;
    } else if (c == '}') {
      in_campo = false;
    } else if (c == '{' || static_cast<unsigned char>(c) >= 0x80) {
      throw fmt::format_error("campo senza misura massima");
    } else if (c >= '0' && c <= '9') {
      std::size_t v = 0;
      for (; i < f.size() && f[i] >= '0' && f[i] <= '9'; ++i)
        v = v * 10 + static_cast<std::size_t>(f[i] - '0');
      --i;
      n += v;
    }
  }
  return n;
}

/// The format of a field of the types above:
/// [<|>][width][.precision][type], nothing else.
struct FormatoCampo {
  char allineamento = 0;
  int larghezza = 0;
  int precisione = -1;
  char tipo = 0;

  constexpr const char* leggi(fmt::format_parse_context& ctx) {
    const char* p = ctx.begin();
    const char* const fine = ctx.end();
    const auto numero = [&](int& n) {
      n = 0;
      for (; p != fine && *p >= '0' && *p <= '9'; ++p)
        n = n * 10 + (*p - '0');
    };
    if (p != fine && (*p == '<' || *p == '>'))
      allineamento = *p++;
    numero(larghezza);
    if (p != fine && *p == '.') {
      ++p;
      numero(precisione);
    }
    if (p != fine && *p != '}')
      tipo = *p++;
    if (p != fine && *p != '}')
      throw fmt::format_error("campo non previsto nel formato");
    return p;
  }
};

/// \a n blanks at \a out; returns their end.
inline char* spazi(char* out, int n) {
  if (n <= 0)
    return out;
  std::memset(out, ' ', static_cast<std::size_t>(n));
  return out + n;
}

/// The text field written at \a out: \a t cut to \a massimo characters (all
/// when negative) and padded with blanks to \a larghezza.
char* scrivi_testo(char* out, std::string_view t, int larghezza, int massimo,
                   bool a_destra);

}  // namespace campi

/// The most characters \a formato, a format string made with FMT_COMPILE,
/// can make of \a valori: its own text plus each field's widest.
template <typename F, typename... T>
std::size_t misura_riga(const F&, const T&... valori) {
  // Only a compiled format is known at compile time, as its size must be.
  static_assert(std::is_empty_v<F>, "il formato si scrive con FMT_COMPILE");
  constexpr fmt::string_view testo(F{});
  constexpr std::size_t proprio =
      campi::misura_formato({testo.data(), testo.size()});
  using campi::campo;
  using campi::misura;
  return proprio + (std::size_t{0} + ... + misura(campo(valori)));
}

/// Appends to \a s what \a formato, a format string made with FMT_COMPILE,
/// makes of \a valori.  Widths and cuts are written in the format, never
/// taken from a value; a field that CampoFisso or CampoTesto cannot write
/// as fmt does (a number with a width and no side, a sign, a fill) stops
/// the build.  A value of a type of its own needs a formatter and a
/// misura beside it (see the PQR numbers).
template <typename F, typename... T>
void accoda(std::string& s, const F& formato, const T&... valori) {
  using campi::campo;
  fmt::basic_memory_buffer<char, 4096> b;
  b.resize(misura_riga(formato, valori...));
  char* const fine = fmt::format_to(b.data(), formato, campo(valori)...);
  s.append(b.data(), static_cast<std::size_t>(fine - b.data()));
}

/// accoda() into a Tampone: the line is made in place, in the buffer.
template <typename F, typename... T>
void accoda(Tampone& t, const F& formato, const T&... valori) {
  using campi::campo;
  const std::size_t massimo = misura_riga(formato, valori...);
  if (massimo > Tampone::CAPACITA) {  // a text longer than the buffer
    std::string s;
    accoda(s, formato, valori...);
    t += s;
    return;
  }
  char* const inizio = t.spazio(massimo);
  char* const fine = fmt::format_to(inizio, formato, campo(valori)...);
  t.avanza(static_cast<std::size_t>(fine - inizio));
}

/// What \a formato, a format string made with FMT_COMPILE, makes of
/// \a valori.
template <typename F, typename... T>
std::string riga(const F& formato, const T&... valori) {
  std::string s;
  accoda(s, formato, valori...);
  return s;
}

}  // namespace zor

template <>
struct fmt::formatter<zor::CampoFisso> {
  zor::campi::FormatoCampo formato;

  constexpr auto parse(format_parse_context& ctx) {
    const char* fine = formato.leggi(ctx);
    // A width says its side: fmt puts "inf" and "nan" left of a field
    // without one, and every other number right.
    if (formato.tipo != 'f' || formato.precisione > 20 ||
        (formato.larghezza > 0 && formato.allineamento == 0))
      throw format_error("un numero vuole un campo {:.Nf} o {:>W.Nf}");
    if (formato.precisione < 0)
      formato.precisione = 6;
    return fine;
  }

  template <typename Contesto>
  auto format(zor::CampoFisso c, Contesto& ctx) const {
    if (formato.precisione < 0)  // a plain "{}": fmt's shortest form
      return fmt::format_to(ctx.out(), FMT_COMPILE("{}"), c.v);
    char buf[400];
    const auto n = static_cast<std::size_t>(
        zor::scrivi_fisso(buf, c.v, formato.precisione) - buf);
    const int vuoto = formato.larghezza - static_cast<int>(n);
    auto out = ctx.out();
    if (formato.allineamento != '<')
      out = zor::campi::spazi(out, vuoto);
    out = std::copy_n(buf, n, out);
    if (formato.allineamento == '<')
      out = zor::campi::spazi(out, vuoto);
    return out;
  }
};

template <>
struct fmt::formatter<zor::CampoTesto> {
  zor::campi::FormatoCampo formato;

  constexpr auto parse(format_parse_context& ctx) {
    const char* fine = formato.leggi(ctx);
    if (formato.tipo != 0 && formato.tipo != 's')
      throw format_error("un testo vuole un campo {:<W.M}");
    return fine;
  }

  template <typename Contesto>
  auto format(zor::CampoTesto c, Contesto& ctx) const {
    return zor::campi::scrivi_testo(ctx.out(), c.t, formato.larghezza,
                                      formato.precisione,
                                      formato.allineamento == '>');
  }
};
