// What a job knows before its computation: the recorded orientations follow
// their set-ups through the survey editor's changes.
#include "archive/noti.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zor {
namespace {

struct CasoRiporto {
  const char* descrizione;
  std::vector<std::string> prima;
  std::vector<StazioneModificata> dopo;
  // "station;set-up;correction" of each orientation kept, in order.
  std::vector<std::string> attesi;
};

// Recorded: A set-up 1 = 10, B = 20, A set-up 2 = 30, and one for a set-up
// the survey never had (A set-up 3).
std::vector<OrientamentoNoto> registrati() {
  return {{"A", 1, 10.0, "riga 2"},
          {"B", 1, 20.0, "riga 5"},
          {"A", 2, 30.0, "riga 8"},
          {"A", 3, 40.0, "riga 11"}};
}

TEST(OrientamentiRiportati, SeguonoLaMessaInStazione) {
  const std::vector<std::string> abA = {"A", "B", "A"};
  const std::vector<CasoRiporto> casi = {
      {"nothing changed", abA, {{"A", 0}, {"B", 1}, {"A", 2}},
       {"A;1;10", "B;1;20", "A;2;30"}},
      {"first A deleted: the second becomes set-up 1", abA,
       {{"B", 1}, {"A", 2}}, {"B;1;20", "A;1;30"}},
      {"B renamed C", abA, {{"A", 0}, {"C", 1}, {"A", 2}},
       {"A;1;10", "C;1;20", "A;2;30"}},
      {"second A renamed B: now B's second set-up", abA,
       {{"A", 0}, {"B", 1}, {"B", 2}}, {"A;1;10", "B;1;20", "B;2;30"}},
      {"a new A added: it takes no recorded orientation", abA,
       {{"A", 0}, {"B", 1}, {"A", 2}, {"A", -1}},
       {"A;1;10", "B;1;20", "A;2;30"}},
      {"a new A in place of a deleted one", abA,
       {{"A", 0}, {"B", 1}, {"A", -1}}, {"A;1;10", "B;1;20"}},
      {"every station deleted", abA, {}, {}},
  };
  for (const CasoRiporto& c : casi) {
    SCOPED_TRACE(c.descrizione);
    std::vector<std::string> ottenuti;
    for (const OrientamentoNoto& o :
         orientamenti_riportati(registrati(), c.prima, c.dopo))
      ottenuti.push_back(o.stazione + ";" + std::to_string(o.volta) + ";" +
                         std::to_string(static_cast<int>(o.correzione)));
    EXPECT_EQ(ottenuti, c.attesi);
  }
}

TEST(OrientamentiRiportati, OrigineConservata) {
  const auto o = orientamenti_riportati(registrati(), {"A", "B", "A"},
                                        {{"B", 1}, {"A", 2}});
  ASSERT_EQ(o.size(), 2u);
  EXPECT_EQ(o[1].origine, "riga 8");
}

}  // namespace
}  // namespace zor
