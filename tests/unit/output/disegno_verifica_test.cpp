// The survey check's drawing: the sheet, the scale, what is drawn and in
// which colour.
#include "output/disegno_verifica.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace zor {
namespace {

std::size_t conta(const std::string& s, std::string_view cosa) {
  std::size_t n = 0;
  for (auto p = s.find(cosa); p != std::string::npos; p = s.find(cosa, p + 1))
    ++n;
  return n;
}

struct Rilievo3 {
  std::vector<Record> rec;
  std::vector<StazioneCalcolata> stazioni;
};

// Stations S1 (0, 0) and S2 (100, 0) sighting each other, detail points
// P1 (50, 50) seen from both, 4 cm apart, and a name that needs escaping.
Rilievo3 piccolo() {
  Rilievo3 r;
  r.rec = {Record('S', "S1"),  Record('>', "S2"),     Record('.', "P1"),
           Record('S', "S2"),  Record('<', "S1"),     Record('.', "P1"),
           Record('.', "A&<B"), Record('*', "X")};
  r.stazioni = {
      StazioneCalcolata{&r.rec[0], 0, 0, 10, 0, "",
                        {Calcolato{&r.rec[1], 100, 0, 10, 100, 100},
                         Calcolato{&r.rec[2], 50, 50, 10, 50, 70}}},
      StazioneCalcolata{&r.rec[3], 100, 0, 10, 0, "S1",
                        {Calcolato{&r.rec[4], 0, 0, 10, 300, 100},
                         Calcolato{&r.rec[5], 50.04, 50, 10, 350, 70},
                         Calcolato{&r.rec[6], 80, -20, 10, 0, 0},
                         Calcolato{&r.rec[7], 1e6, 1e6, 10, 0, 0}}}};
  return r;
}

TEST(SvgRilievo, PaginaA4ConTuttiGliElementi) {
  const Rilievo3 r = piccolo();
  const std::vector<Ripetuto> rip = {
      Ripetuto{"P1", 2, 0.04, 0, 0, {"S1", "S2"}}};
  const std::string s =
      svg_rilievo(r.stazioni, rip, 0.03, "LAV - Ver0001", "16/12/2026");
  EXPECT_TRUE(
      s.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
  EXPECT_TRUE(s.ends_with("</svg>\n"));
  EXPECT_NE(s.find("width=\"297mm\" height=\"210mm\" viewBox=\"0 0 297 210\""),
            std::string::npos);
  EXPECT_NE(s.find(">LAV - Ver0001</text>"), std::string::npos);
  EXPECT_NE(s.find(">Verifica del 16/12/2026</text>"), std::string::npos);
  EXPECT_EQ(conta(s, "<polygon fill=\"white\""), 2u);  // the two stations
  EXPECT_EQ(conta(s, "<line "), 1u);  // S1-S2 once, though sighted twice
  // Three dots for the detail points; the excluded point is not drawn
  // and does not stretch the drawing.
  EXPECT_EQ(conta(s, "<circle "), 3u);
  EXPECT_EQ(s.find(">X</text>"), std::string::npos);
  // P1 is beyond 3 cm: both its dots and its name are red.
  const auto rosso = s.find("<g fill=\"#e00000\">");
  ASSERT_NE(rosso, std::string::npos);
  EXPECT_EQ(conta(s.substr(rosso, s.find("</g>", rosso) - rosso), "<circle "),
            2u);
  EXPECT_NE(s.find("<g font-size=\"2\" fill=\"#e00000\">\n<text"),
            std::string::npos);
  EXPECT_NE(s.find(">A&amp;&lt;B</text>"), std::string::npos);
  EXPECT_EQ(conta(s, ">P1</text>"), 1u);  // its name once
  EXPECT_NE(s.find(">S1</text>"), std::string::npos);
  EXPECT_NE(s.find(">N</text>"), std::string::npos);
  EXPECT_NE(s.find(" m</text>"), std::string::npos);  // the scale bar
  EXPECT_NE(s.find("oltre 0.030 m"), std::string::npos);
}

// With known points compared, the legend says that red is also a point far
// from its known coordinates; without, it stays as it was.
TEST(SvgRilievo, LegendaConIPuntiNoti) {
  const Rilievo3 r = piccolo();
  EXPECT_NE(svg_rilievo(r.stazioni, {}, 0.05, "T", "D", true)
                .find("in rosso: ripetuti o lontani dai punti noti oltre "
                      "0.050 m</tspan>"),
            std::string::npos);
  EXPECT_NE(svg_rilievo(r.stazioni, {}, 0.05, "T", "D")
                .find("in rosso: ripetuti oltre 0.050 m</tspan>"),
            std::string::npos);
}

TEST(SvgRilievo, StazioneOltreLaTolleranzaInRosso) {
  const Rilievo3 r = piccolo();
  const std::vector<Ripetuto> rip = {Ripetuto{"S2", 2, 0, 0.2, 0, {"S1"}}};
  const std::string s = svg_rilievo(r.stazioni, rip, 0.05, "T", "D");
  EXPECT_EQ(conta(s, "<polygon fill=\"white\""), 1u);
  EXPECT_EQ(conta(s, "<polygon fill=\"#e00000\" stroke=\"#e00000\""), 1u);
  EXPECT_NE(s.find("fill=\"#e00000\">S2</text>"), std::string::npos);
  EXPECT_NE(s.find("\">S1</text>"), std::string::npos);
}

TEST(SvgRilievo, ScalaCheEntraNellaPagina) {
  // 100 m by 70 m (N -20 to 50) in an area of 262 by 158 mm: the height
  // rules, 158 / 70 = 2.2571 mm a metre.  50 mm of bar hold 22.15 m, so the
  // bar shows 20 m, 45.14 mm long in two halves of 22.57.  The survey's
  // middle (E 50, N 15) sits at the area's middle (145, 107), so S1 lies at
  // x 145 - 50 x 2.2571 = 32.14, y 107 + 15 x 2.2571 = 140.86, and its
  // triangle's top 1.6 mm above.
  const Rilievo3 r = piccolo();
  const std::string s = svg_rilievo(r.stazioni, {}, 0.05, "T", "D");
  EXPECT_NE(s.find(">20 m</text>"), std::string::npos);
  EXPECT_NE(s.find("<rect x=\"12\" y=\"196\" width=\"22.57\""),
            std::string::npos);
  EXPECT_NE(s.find("points=\"32.14,139.26 "), std::string::npos);
}

TEST(SvgRilievo, TestiSenzaCaratteriDiControllo) {
  Record st('S', std::string("S\x01") + "1");
  const std::vector<StazioneCalcolata> v = {
      StazioneCalcolata{&st, 0, 0, 0, 0, "", {}}};
  const std::string s = svg_rilievo(v, {}, 0.05, "A\x1A" "B", "D");
  EXPECT_NE(s.find(">A?B</text>"), std::string::npos);
  EXPECT_NE(s.find(">S?1</text>"), std::string::npos);
}

// DEL is a control character too: a name holding it reaches the sheet
// with "?" in its place.
TEST(SvgRilievo, NomeConDelSenzaCaratteriDiControllo) {
  Record st('S', std::string("S\x7F") + "2");
  const std::vector<StazioneCalcolata> v = {
      StazioneCalcolata{&st, 0, 0, 0, 0, "", {}}};
  const std::string s = svg_rilievo(v, {}, 0.05, "T\x7F", "D");
  EXPECT_NE(s.find(">S?2</text>"), std::string::npos);
  EXPECT_NE(s.find(">T?</text>"), std::string::npos);
  EXPECT_EQ(s.find('\x7F'), std::string::npos);
}

// Coordinates the sheet cannot place (infinite, not a number, or so large
// that the survey's own differences are lost in them) are neither drawn
// nor stretch the drawing: the rest is drawn as without them, and their
// names are listed under the frame.
TEST(SvgRilievo, CoordinateFuoriScalaElencateNonDisegnate) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Caso {
    const char* nome;
    double e, n;
  } casi[] = {
      {"a station typed at 1e308", 1e308, 0.0},
      {"carried from 1e20", 1e20, 1e20 + 30},
      {"beyond a million kilometres", -2e9, 0.0},
      {"infinite", -inf, 0.0},
      {"not a number", 0.0, std::nan("")},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Rilievo3 r = piccolo();
    // S9 sights S1 and sees P9.
    const Record altri[] = {Record('S', "S9"), Record('.', "P9"),
                            Record('>', "S1")};
    r.stazioni.push_back(StazioneCalcolata{
        &altri[0], c.e, c.n, 0, 0, "",
        {Calcolato{&altri[1], c.e + 10, c.n + 10, 0, 0, 0},
         Calcolato{&altri[2], 0, 0, 10, 0, 0}}});
    const std::string s = svg_rilievo(r.stazioni, {}, 0.05, "T", "D");
    // As in ScalaCheEntraNellaPagina, S9 and P9 aside.
    EXPECT_NE(s.find(">20 m</text>"), std::string::npos);
    EXPECT_NE(s.find("points=\"32.14,139.26 "), std::string::npos);
    EXPECT_EQ(conta(s, "<polygon fill=\"white\""), 2u);
    EXPECT_EQ(conta(s, "<circle "), 3u);
    EXPECT_EQ(conta(s, "<line "), 1u);
    EXPECT_EQ(s.find("inf"), std::string::npos);
    EXPECT_EQ(s.find("nan"), std::string::npos);
    EXPECT_EQ(s.find(">S9</text>"), std::string::npos);
    EXPECT_NE(s.find(">Non disegnati, coordinate fuori scala: S9 P9</text>"),
              std::string::npos);
  }
  // Without such points there is no such line.
  EXPECT_EQ(svg_rilievo(piccolo().stazioni, {}, 0.05, "T", "D")
                .find("Non disegnati"),
            std::string::npos);
}

// A whole survey carried from 1e20 is drawn nowhere, rather than all of it
// at the sheet's corner; a long list of names ends with how many more.
TEST(SvgRilievo, RilievoTuttoFuoriScala) {
  std::vector<Record> rec;
  rec.reserve(13);
  rec.emplace_back('S', "S1");
  for (int i = 1; i <= 12; ++i)
    rec.emplace_back('.', fmt::format("P{}", i));
  StazioneCalcolata st{&rec[0], 1e20, 1e20, 0, 0, "", {}};
  for (int i = 1; i <= 12; ++i)
    st.calcolati.push_back(Calcolato{&rec[static_cast<std::size_t>(i)],
                                     1e20 + i, 1e20, 0, 0, 0});
  const std::string s = svg_rilievo({st}, {}, 0.05, "T", "D");
  EXPECT_EQ(conta(s, "<polygon fill="), 0u);
  EXPECT_EQ(conta(s, "<circle "), 0u);
  EXPECT_EQ(s.find("0.00,-1.60"), std::string::npos);
  EXPECT_NE(s.find(">Non disegnati, coordinate fuori scala: S1 P1 P2 P3 P4 P5 "
                   "P6 P7 P8 P9 e altri 3</text>"),
            std::string::npos);
}

TEST(SvgRilievo, TrentamilaPuntiLeggibili) {
  // 300 stations of 100 points on a 3 km by 2 km field: every dot is drawn,
  // names only where they do not overlap.
  std::vector<Record> rec;
  rec.reserve(30300);
  std::vector<StazioneCalcolata> v;
  v.reserve(300);
  for (int k = 0; k < 300; ++k) {
    rec.emplace_back('S', fmt::format("S{}", k));
    for (int i = 0; i < 100; ++i)
      rec.emplace_back('.', fmt::format("{}", k * 100 + i));
  }
  for (int k = 0; k < 300; ++k) {
    const double e = (k % 20) * 150.0, n = (k / 20) * 130.0;
    StazioneCalcolata s{&rec[static_cast<std::size_t>(k) * 101], e, n, 0, 0,
                        "", {}};
    for (int i = 0; i < 100; ++i)
      s.calcolati.push_back(Calcolato{
          &rec[static_cast<std::size_t>(k) * 101 + 1 + i], e + (i % 10) * 12.0,
          n + (i / 10) * 11.0, 0, 0, 0});
    v.push_back(std::move(s));
  }
  const std::string s = svg_rilievo(v, {}, 0.05, "BENCH", "D");
  EXPECT_EQ(conta(s, "<circle "), 30000u);
  EXPECT_EQ(conta(s, "<polygon fill=\"white\""), 300u);
  const std::size_t nomi = conta(s, "</text>");
  EXPECT_GT(nomi, 300u);
  EXPECT_LT(nomi, 4000u);  // about what fits on the page at 2 mm
  EXPECT_LT(s.size(), 4u << 20);
}

}  // namespace
}  // namespace zor
