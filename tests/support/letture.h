// What a reader's fixtures check: the format told from a text, and a
// conversion against the counts and records a case expects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "formats/rilievo.h"
#include "instrument/formati.h"
#include "instrument/importa.h"
#include "instrument/mappatura.h"

namespace zor::test {

/// A record a reader is expected to make; its code and description are
/// checked only where a case gives them.
struct Atteso {
  char tipo;
  std::string nome;
  double az = 0.0, zen = 0.0, dist = 0.0, h = 0.0;
  std::optional<int> cod = {};
  std::optional<std::string> desc = {};
};

/// A download, the lines read and discarded and the records expected, and
/// the format line when the case gives one.
struct Caso {
  const char* descrizione;
  std::string testo;
  std::vector<Atteso> rec;
  int letti, scartati;
  std::optional<std::string> formato = {};
};

/// \a r joined, each line followed by \a fine.
inline std::string righe(std::initializer_list<std::string_view> r,
                         std::string_view fine = "\r\n") {
  std::string out;
  for (const auto& x : r)
    out.append(x).append(fine);
  return out;
}

/// A download as command 17 reads \a byte from a file, or, with \a porta,
/// as the same bytes come over the serial line: its lines, 7-bit from the
/// port, and the bytes as they came.
/// \a t padded with blanks (or cut) to \a n bytes: one fixed-width field.
inline std::string campo_fisso(std::string_view t, std::size_t n) {
  std::string out(t);
  out.resize(n, ' ');
  return out;
}

/// The lines a conversion lists under "- RIGHE SCARTATE", by number, after
/// checking every listed note: a reason that says something, no double
/// blank, and as many discarded lines listed as counted.
inline std::set<int> righe_scartate_elencate(const Conversione& r) {
  std::set<int> elencate;
  bool sotto = false;
  for (const std::string& n : r.note) {
    if (n.starts_with("-")) {
      sotto = n.starts_with("- RIGHE SCARTATE");
      continue;
    }
    const std::size_t due_punti = n.find(": ");
    EXPECT_NE(due_punti, std::string::npos) << n;
    if (due_punti == std::string::npos)
      continue;
    const std::string motivo = n.substr(due_punti + 2);
    EXPECT_FALSE(motivo.empty()) << n;
    EXPECT_EQ(motivo.find("  "), std::string::npos) << n;
    if (sotto)
      elencate.insert(std::stoi(n.substr(n.find("riga ") + 5)));
  }
  EXPECT_EQ(static_cast<int>(elencate.size()), r.scartati);
  return elencate;
}

inline Conversione scaricato(const std::string& byte, bool porta) {
  std::string ril;
  const std::vector<std::uint8_t> grezzi(byte.begin(), byte.end());
  if (porta) {
    for (const char b : byte)
      ril += static_cast<char>(b & 0x7f);
  } else {
    for (const std::string& r : ricevi_file(grezzi).righe)
      ril += r + "\r\n";
  }
  const Formato* f = riconosci(ril);
  EXPECT_NE(f, nullptr);
  return leggi_scarico(f ? *f : FORMATI.front(), "LAV",
                       {ril.begin(), ril.end()}, grezzi);
}

/// Expects \a rec to hold the records of \a attesi, in order: type and name
/// exactly, direction, zenith angle and distance to 1e-6, the height to
/// \a toll_h, and the code and description where given.
inline void controlla_record(const std::vector<Record>& rec,
                             const std::vector<Atteso>& attesi,
                             double toll_h = 1e-9) {
  ASSERT_EQ(rec.size(), attesi.size());
  for (std::size_t i = 0; i < attesi.size(); ++i) {
    SCOPED_TRACE(i);
    const Record& a = rec[i];
    const Atteso& b = attesi[i];
    EXPECT_EQ(a.tipo, b.tipo);
    EXPECT_EQ(a.nome, b.nome);
    EXPECT_NEAR(a.az, b.az, 1e-6);
    EXPECT_NEAR(a.zen, b.zen, 1e-6);
    EXPECT_NEAR(a.dist, b.dist, 1e-6);
    EXPECT_NEAR(a.h, b.h, toll_h);
    if (b.cod) {
      EXPECT_EQ(a.cod, *b.cod);
    }
    if (b.desc) {
      EXPECT_EQ(a.desc, *b.desc);
    }
  }
}

/// Expects \a r to be a survey that may be stored, with the lines read and
/// discarded and the records of \a caso, and its format line where given.
inline void controlla_lettura(const Conversione& r, const Caso& caso,
                              double toll_h = 1e-9) {
  EXPECT_EQ(r.letti, caso.letti);
  EXPECT_EQ(r.scartati, caso.scartati);
  EXPECT_EQ(r.rifiuto, "");
  if (caso.formato) {
    EXPECT_EQ(r.formato, *caso.formato);
  }
  controlla_record(r.ril.rec, caso.rec, toll_h);
}

/// \a c with what a file's cases share filled in where a case leaves it
/// out: each record's code and description, the format line.  A case
/// written without them is checked against these.
inline Caso completa(Caso c, std::optional<int> cod,
                     std::optional<std::string> desc = {},
                     std::optional<std::string> formato = {}) {
  for (Atteso& a : c.rec) {
    if (!a.cod)
      a.cod = cod;
    if (!a.desc)
      a.desc = desc;
  }
  if (!c.formato)
    c.formato = std::move(formato);
  return c;
}

/// Expects each text of \a casi to be told as the format named beside it,
/// or as none where the name is nullptr.
template <std::size_t N>
void controlla_riconoscimento(
    const std::pair<std::string, const char*> (&casi)[N]) {
  for (const auto& [testo, nome] : casi) {
    SCOPED_TRACE(testo);
    const Formato* f = riconosci(testo);
    if (!nome) {
      EXPECT_EQ(f, nullptr);
    } else {
      ASSERT_NE(f, nullptr) << nome;
      EXPECT_EQ(f->nome, nome);
    }
  }
}

}  // namespace zor::test
