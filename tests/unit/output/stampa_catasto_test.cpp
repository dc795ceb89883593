// The cadastral report's lines.
#include "output/stampa_catasto.h"

#include <gtest/gtest.h>

namespace zor {
namespace {

// Column \a da to \a a of \a riga, counted from 1 as the report's layout is.
std::string colonne(const std::string& riga, std::size_t da, std::size_t a) {
  // The columns run from da to a inclusive: colonne(r, 19, 23) is r.substr(18, 5), the
  // five-character point name field.
  return riga.substr(da - 1, a - da + 1);
}

// S1 sees five points, an excluded '*' record and a forward sight to S2; S2 has one backsight, and
// S3 only the excluded record. Calcolato's second and third values fill the X and Y columns, and
// its last value the distance column.
struct Campione {
  Record s1{'S', "S1", 0, 0, 0, 1.5, 0, ""};
  Record p12{'.', "12", 123.4567, 98.7654, 45.678, 1.5, 7, "SPIGOLO"};
  // An azimuth of 0.00004 rounds to 0.0000 at four decimals.
  Record p13{'.', "13", 0.00004, 100, 10, 0, 7, ""};
  // An azimuth of 399.99996 rounds up to 400.0000, not back to 0.
  Record p14{'.', "14", 399.99996, 100, 10, 0, 0, ""};
  Record lungo{'.', "15", 1, 100, 10, 0, 8, ""};
  Record escluso{'*', "99", 1, 100, 10, 0, 0, ""};
  Record avanti{'>', "S2", 250, 100, 120, 0, 0, ""};
  Record s2{'S', "S2", 0, 0, 0, 1.5, 0, "PILASTRO DEL CANCELLO ESTERNO"};
  Record indietro{'<', "S1", 50, 100, 120, 0, 0, ""};
  Record s3{'S', "S3", 0, 0, 0, 0, 0, "SOLO ESCLUSI"};
  Tipologie tip;
  std::vector<StazioneCalcolata> stazioni;

  Campione() {
    tip.tab[7] = Tipologia{"FABBRICATO", 1, 1, 1};
    // Thirty characters, four more than the 26-character description column holds.
    tip.tab[8] = Tipologia{"DESCRIZIONE DI TRENTA CARATTER", 1, 1, 1};
    stazioni.push_back(StazioneCalcolata{
        &s1, 1000, 2000, 100, 0, "-",
        {Calcolato{&p12, 1010.5, 2020.25, 99.8734, 0, 45.678},
         Calcolato{&p13, -12.3456, -0.0004, 0, 0, 10},
         Calcolato{&p14, 1, 2, 3, 0, 10},
         Calcolato{&lungo, 1, 2, 3, 0, 10},
         Calcolato{&escluso, 1, 2, 3, 0, 10},
         Calcolato{&avanti, 1100, 2000, 100, 0, 120}}});
    stazioni.push_back(StazioneCalcolata{
        &s2, 1100, 2000, 100, 0, "S1",
        {Calcolato{&indietro, 1000, 2000, 100, 0, 120}}});
    stazioni.push_back(StazioneCalcolata{
        &s3, -5, 7, 0, 0, "", {Calcolato{&escluso, 1, 2, 3, 0, 10}}});
  }
};

TEST(RigheCatasto, Intestazione) {
  const std::vector<std::string> r =
      righe_catasto("LAV", "14/12/25", {}, Tipologie{});
  // With no stations, only the job line, two 133-dash separators and the 132-character header
  // remain.
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0], "LAV.: LAV   data: 14/12/25");
  EXPECT_EQ(r[1], std::string(133, '-'));
  EXPECT_EQ(r[2],
            "!  STAZIONE  !    PUNTI   !     DISTANZA     !      AZIMUT      "
            "!  COORDINATA  X   !  COORDINATA  Y   !        DESCRIZIONE         !");
  EXPECT_EQ(r[2].size(), 132u);
  EXPECT_EQ(r[3], r[1]);
}

TEST(RigheCatasto, RigheComplete) {
  const Campione c;
  const std::vector<std::string> r =
      righe_catasto("LAV", "14/12/25", c.stazioni, c.tip);
  // A station row fills only the station name, X, Y and description columns; with no description
  // of its own it shows "stazione".
  EXPECT_EQ(r[4],
            "!    S1      !            !                  !                  "
            "!         1000.000 !         2000.000 ! stazione                   !");
  // A point row prints Calcolato's distance to three decimals and the record's first value as the
  // azimuth, to four decimals.
  EXPECT_EQ(r[5],
            "!            !    12      !           45.678 !         123.4567 "
            "!         1010.500 !         2020.250 ! SPIGOLO                    !");
}

TEST(RigheCatasto, BarreNelleColonne) {
  const Campione c;
  const std::vector<std::string> r =
      righe_catasto("LAV", "14/12/25", c.stazioni, c.tip);
  // From the header on, a row holding values that fit its fields keeps every bar at a fixed
  // column; only the separators are 133 dashes long.
  for (std::size_t i = 2; i < r.size(); ++i) {
    SCOPED_TRACE(r[i]);
    if (r[i].starts_with('-')) {
      EXPECT_EQ(r[i], std::string(133, '-'));
      continue;
    }
    ASSERT_EQ(r[i].size(), 132u);
    std::string barre;
    for (std::size_t k = 0; k < r[i].size(); ++k)
      if (r[i][k] == '!')
        barre += std::to_string(k + 1) + " ";
    EXPECT_EQ(barre, "1 14 27 46 65 84 103 132 ");
  }
}

TEST(RigheCatasto, Campi) {
  const Campione c;
  const std::vector<std::string> r =
      righe_catasto("LAV", "14/12/25", c.stazioni, c.tip);
  // Job line, separator, header, separator; S1 and its five rows (the
  // excluded point has none), separator; S2, one row, separator; S3 alone,
  // separator.
  ASSERT_EQ(r.size(), 4u + 7 + 3 + 2);
  struct Caso {
    std::size_t riga, da, a;
    std::string atteso;
  };
  // Station names sit at columns 6 to 10, point names at 19 to 23, the distance at 29 to 44, the
  // azimuth at 48 to 63, X at 67 to 82, Y at 86 to 101 and the description at 105 to 130; -0.0004
  // keeps its sign as -0.000.
  const Caso casi[] = {
      // The typology description stands in for a missing own one.
      {6, 19, 23, "13   "},
      {6, 29, 44, "          10.000"},
      {6, 48, 63, "          0.0000"},
      {6, 67, 82, "         -12.346"},
      {6, 86, 101, "          -0.000"},
      {6, 105, 130, "FABBRICATO                "},
      {7, 48, 63, "        400.0000"},
      {7, 105, 130, std::string(26, ' ')},  // code 0: no description
      {8, 105, 130, "DESCRIZIONE DI TRENTA CARA"},
      // The forward sight gets its row, and so does the backsight.
      {9, 19, 23, "S2   "},
      {9, 48, 63, "        250.0000"},
      {10, 1, 133, std::string(133, '-')},
      {11, 6, 10, "S2   "},
      {11, 105, 130, "PILASTRO DEL CANCELLO ESTE"},
      {12, 19, 23, "S1   "},
      {14, 6, 10, "S3   "},
      {14, 67, 82, "          -5.000"},
      {15, 1, 133, std::string(133, '-')},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(testing::Message() << "riga " << k.riga << " col " << k.da);
    EXPECT_EQ(colonne(r[k.riga], k.da, k.a), k.atteso);
  }
}

TEST(RigheCatasto, ValoreTroppoLargoAllargaLaRiga) {
  Record s{'S', "S1", 0, 0, 0, 0, 0, ""};
  const std::vector<StazioneCalcolata> st = {
      StazioneCalcolata{&s, 12345678901234.5, 0, 0, 0, "", {}}};
  const std::vector<std::string> r = righe_catasto("L", "", st, Tipologie{});
  // 12345678901234.5 needs 18 characters, two beyond its 16-column field, so it fills columns 67
  // to 84 and the row grows from 132 to 134.
  EXPECT_EQ(colonne(r[4], 67, 84), "12345678901234.500");
  EXPECT_EQ(r[4].size(), 134u);
}

}  // namespace
// Names and descriptions from the survey file and the typology table never
// bring a control character to the printer: each is printed as "?".
TEST(RigheCatasto, CaratteriDiControlloComePuntoDiDomanda) {
  Record s{'S', "S\x1b", 0, 0, 0, 0, 0, "PALO\x0c"};
  // The name is built with an explicit length so that the NUL byte is part of it.
  Record p{'.', std::string("P\0", 2), 0, 100, 10, 0, 7, ""};
  Tipologie tip;
  tip.tab[7] = Tipologia{"MURO\x7f", 1, 1, 1};
  const std::vector<StazioneCalcolata> st = {
      StazioneCalcolata{&s, 0, 0, 0, 0, "", {Calcolato{&p, 1, 2, 3, 0, 10}}}};
  const std::vector<std::string> r =
      righe_catasto(std::string_view("L\x01", 2), "", st, tip);
  // Seven lines come back: four of heading, the station, the point and a closing separator.
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(r[0], "LAV.: L?   data: ");
  EXPECT_EQ(colonne(r[4], 6, 10), "S?   ");
  EXPECT_EQ(colonne(r[4], 105, 130), "PALO?                     ");
  EXPECT_EQ(colonne(r[5], 19, 23), "P?   ");
  EXPECT_EQ(colonne(r[5], 105, 130), "MURO?                     ");
}

}  // namespace zor
