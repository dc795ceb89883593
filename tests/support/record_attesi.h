// A converted survey checked against the records a reader's fixture expects.
#pragma once

#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "formats/rilievo.h"

namespace zor::test {

/// Expects \a rec to hold the records of \a attesi, in order: type and name
/// exactly, direction, zenith angle and distance to 1e-6, the height to
/// \a toll_h, and the description too when \a Atteso has one.  \a Atteso is
/// any aggregate with tipo, nome, az, zen, dist and h.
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
    if constexpr (requires { b.desc; }) {
      EXPECT_EQ(a.desc, b.desc);
    }
  }
}

}  // namespace zor::test
