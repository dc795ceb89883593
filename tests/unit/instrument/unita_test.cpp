// Units and fields every reader shares: angles to gon, lengths to metres,
// number fields, faces, and the units of the summary.
#include "instrument/unita.h"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

namespace zor {
namespace {

// The text form is DDD.MMSS, so "88.5" is 88°50', 98.7037 gon. Exactly 60 minutes or seconds
// carry: "10.5960" is 11°, 12.2222 gon. Digits past the seconds are fractions of a second. An
// unreadable field, or more than 60 minutes or seconds, gives NESSUNO, which the loop tests as
// NaN.
TEST(Unita, GradiPrimiSecondi) {
  const std::pair<const char*, double> casi[] = {
      {"123.4550", 137.5154321}, {"88.5", 98.7037037}, {"0", 0.0},
      {"-10.3", -11.6666667},    {"359.5959", 399.9996914},
      // 60 minutes or seconds, the instrument's rounding: the next unit.
      {"10.6", 12.2222222},      {"10.0060", 11.1296296},
      {"10.5960", 12.2222222},   {"10.00599999999999999999", 11.1296296},
      {"10.61", NESSUNO},         // 61 minutes
      {"10.0061", NESSUNO},       // 61 seconds
      {"10.00601", NESSUNO},      // past 60 seconds
      {"abc", NESSUNO},          {"", NESSUNO},
      {"12.3456789", 13.9804904},  // fractions of a second
  };
  for (const auto& [t, gon] : casi) {
    SCOPED_TRACE(t);
    const double v = dms_a_gon(t);
    if (std::isnan(gon))
      EXPECT_TRUE(std::isnan(v)) << v;
    else
      EXPECT_NEAR(v, gon, 1e-6);
  }
  EXPECT_DOUBLE_EQ(a_metri(1.0, UnitaDistanza::PIEDI), 0.3048);
  // The US survey foot is 1200/3937 m, so 3937 of them are exactly 1200 m.
  EXPECT_DOUBLE_EQ(a_metri(3937.0, UnitaDistanza::PIEDI_US), 1200.0);
}

TEST(Unita, GradiPrimiSecondiInNumeri) {
  // The same rule for the formats that write DDDMMSS as digits.
  EXPECT_NEAR(dms_a_gon(214.0, 37.0, 50.0), 238.4783951, 1e-6);
  EXPECT_NEAR(dms_a_gon(0.0, 59.0, 59.9), 1.1110802, 1e-6);
  EXPECT_NEAR(dms_a_gon(10.0, 60.0, 0.0), 12.2222222, 1e-6);
  EXPECT_NEAR(dms_a_gon(10.0, 0.0, 60.0), 11.1296296, 1e-6);
  EXPECT_NEAR(dms_a_gon(10.0, 59.0, 60.0), 12.2222222, 1e-6);
  EXPECT_TRUE(std::isnan(dms_a_gon(10.0, 61.0, 0.0)));
  EXPECT_TRUE(std::isnan(dms_a_gon(10.0, 0.0, 61.0)));
  EXPECT_TRUE(std::isnan(dms_a_gon(10.0, 0.0, 60.1)));
}

// giro brings an angle into [0, 400): 801 becomes 1, -0.5 becomes 399.5 and -400 becomes 0. NaN
// stays NaN.
TEST(Unita, GiroEFacce) {
  const std::pair<double, double> giri[] = {
      {0.0, 0.0}, {399.5, 399.5}, {400.0, 0.0}, {-0.5, 399.5}, {801.0, 1.0},
      {-400.0, 0.0}};
  for (const auto& [a, atteso] : giri) {
    SCOPED_TRACE(a);
    EXPECT_DOUBLE_EQ(giro(a), atteso);
  }
  EXPECT_TRUE(std::isnan(giro(NESSUNO)));
  // Face II only strictly above 200 gon, and NaN counts as face I.
  EXPECT_FALSE(faccia_due(200.0));
  EXPECT_TRUE(faccia_due(200.0001));
  EXPECT_FALSE(faccia_due(NESSUNO));
}

TEST(Unita, CampiNumerici) {
  // Empty: not given; text: no number; a number in its unit.
  EXPECT_TRUE(std::isnan(*campo_numero("")));
  EXPECT_EQ(campo_numero("1.5x"), std::nullopt);
  EXPECT_EQ(campo_numero("-2.25"), -2.25);
  EXPECT_TRUE(std::isnan(*campo_metri("", UnitaDistanza::PIEDI)));
  EXPECT_EQ(campo_metri("abc", UnitaDistanza::PIEDI), std::nullopt);
  EXPECT_DOUBLE_EQ(*campo_metri("10", UnitaDistanza::PIEDI), 3.048);
  EXPECT_TRUE(std::isnan(*campo_gon("", UnitaAngolo::DMS)));
  EXPECT_EQ(campo_gon("10.61", UnitaAngolo::DMS), std::nullopt);
  EXPECT_DOUBLE_EQ(*campo_gon("90", UnitaAngolo::GRADI), 100.0);
  // With 6400 mil to the circle, 1600 mil is a quarter, 100 gon.
  EXPECT_DOUBLE_EQ(*campo_gon("1600", UnitaAngolo::MIL), 100.0);
  // cifre takes only plain digits: a sign, a blank or an empty field gives nullopt, and so does a
  // 19-digit string.
  EXPECT_EQ(cifre("00012345"), 12345);
  EXPECT_EQ(cifre(""), std::nullopt);
  EXPECT_EQ(cifre("12 4"), std::nullopt);
  EXPECT_EQ(cifre("+123"), std::nullopt);
  EXPECT_EQ(cifre("1234567890123456789"), std::nullopt);  // 19 digits
}

TEST(Unita, RigaDelRiepilogo) {
  // UnitaViste lists only the kinds noted, angles before distances, each unit once in the order
  // first seen and joined with "/". With nothing noted the name comes back unchanged.
  UnitaViste u;
  EXPECT_EQ(u.testo("X"), "X");
  u.nota(UnitaDistanza::METRI);
  EXPECT_EQ(u.testo("X"), "X, distanze in metri");
  u.nota(UnitaAngolo::GON);
  u.nota(UnitaAngolo::DMS);
  u.nota(UnitaAngolo::GON);
  u.nota(UnitaDistanza::PIEDI);
  EXPECT_EQ(u.testo("X"),
            "X, angoli in gon/gradi DDD.MMSS, distanze in metri/piedi");
  EXPECT_EQ(testo_unita(UnitaAngolo::MIL, UnitaDistanza::PIEDI_US),
            "angoli in mil, distanze in piedi US");
}

}  // namespace
}  // namespace zor
