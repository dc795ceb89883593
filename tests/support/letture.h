// What a reader's fixtures check: the format told from a text, and a
// conversion against the counts and records a case expects.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "formats/rilievo.h"
#include "instrument/formati.h"
#include "instrument/mappatura.h"

namespace zor::test {

/// Expects \a rec to hold the records of \a attesi, in order: type and name
/// exactly, direction, zenith angle and distance to 1e-6, the height to
/// \a toll_h, and the code and description too when \a Atteso has them.
/// \a Atteso is any aggregate with tipo, nome, az, zen, dist and h.
template <typename Atteso>
void controlla_record(const std::vector<Record>& rec,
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
    if constexpr (requires { b.cod; }) {
      EXPECT_EQ(a.cod, b.cod);
    }
    if constexpr (requires { b.desc; }) {
      EXPECT_EQ(a.desc, b.desc);
    }
  }
}

/// Expects \a r to be a survey that may be stored, with the lines read and
/// discarded and the records of \a caso, and its format line too when
/// \a Caso has one.  \a Caso is any aggregate with letti, scartati and rec.
template <typename Caso>
void controlla_lettura(const Conversione& r, const Caso& caso,
                       double toll_h = 1e-9) {
  EXPECT_EQ(r.letti, caso.letti);
  EXPECT_EQ(r.scartati, caso.scartati);
  EXPECT_EQ(r.rifiuto, "");
  if constexpr (requires { caso.formato; }) {
    EXPECT_EQ(r.formato, caso.formato);
  }
  controlla_record(r.ril.rec, caso.rec, toll_h);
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
