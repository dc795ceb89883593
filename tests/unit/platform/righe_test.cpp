// Lines out of standard input's reads, however the reads cut them.
#include "platform/righe.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zor::piattaforma {
namespace {

// Feeds \a letture one read at a time, taking lines after each, then ends
// the input.
std::vector<std::string> righe(const std::vector<std::string>& letture) {
  Avanzo a;
  std::vector<std::string> out;
  std::string r;
  for (const std::string& l : letture) {
    a.testo += l;
    while (prossima_riga(a, false, r))
      out.push_back(r);
  }
  while (prossima_riga(a, true, r))
    out.push_back(r);
  return out;
}

TEST(ProssimaRiga, Casi) {
  using V = std::vector<std::string>;
  const struct {
    const char* nome;
    V letture;
    V attese;
  } casi[] = {
      {"nothing", {}, {}},
      {"one line", {"abc\n"}, {"abc"}},
      {"an unfinished last line counts at the end", {"a\nb"}, {"a", "b"}},
      {"a line in three reads", {"ab", "c", "d\ne"}, {"abcd", "e"}},
      {"empty lines", {"\n\n", "x\n"}, {"", "", "x"}},
      {"CR stays for the caller", {"a\r\n"}, {"a\r"}},
      {"many lines in one read", {"1\n2\n3\n4\n5\n6\n7\n"},
       {"1", "2", "3", "4", "5", "6", "7"}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(righe(c.letture), c.attese);
  }
}

// A line of 8 MB in reads of 4096 bytes, then a short one: both whole.
// The search for its end goes over each byte once (its time is measured
// by the benchmarks, not here).
TEST(ProssimaRiga, RigaLunghissimaAPezzi) {
  std::vector<std::string> letture(2048, std::string(4096, 'x'));
  letture.back() += "\nfine\n";
  const auto r = righe(letture);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].size(), 2048u * 4096u);
  EXPECT_EQ(r[1], "fine");
}

}  // namespace
}  // namespace zor::piattaforma
