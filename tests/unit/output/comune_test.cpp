// Fixed notation of the export files.
#include "output/comune.h"

#include <gtest/gtest.h>

namespace zor {
namespace {

TEST(Fisso, ArrotondaComePrintf) {
  struct Caso {
    double v;
    int decimali;
    const char* atteso;
  } casi[] = {
      {1234.5678, 3, "1234.568"},
      {-1234.5678, 3, "-1234.568"},
      {0.0, 3, "0.000"},
      {-0.0, 3, "-0.000"},        /* The sign of zero stays. */
      {-0.0001, 3, "-0.000"},     /* A negative that rounds to zero too. */
      {2.5, 0, "2"},              /* An exact tie goes to the even digit. */
      {3.5, 0, "4"},
      {0.125, 2, "0.12"},         /* 0.125 is exact in binary: a tie. */
      {1.0005, 3, "1.000"},       /* Stored as 1.000499999...: down. */
      {1.0015, 3, "1.002"},       /* Stored as 1.001500000000000056...: up. */
      {99.9996, 3, "100.000"},
      {1e20, 2, "100000000000000000000.00"},
      {7.0, 0, "7"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.atteso);
    EXPECT_EQ(fisso(c.v, c.decimali), c.atteso);
  }
}

}  // namespace
}  // namespace zor
