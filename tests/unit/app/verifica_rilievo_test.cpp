// The survey check's point tolerance, read from the settings.
#include "app/verifica_rilievo.h"

#include <string>

#include <gtest/gtest.h>

#include "base/errore.h"

namespace zor {
namespace {

TEST(TolleranzaPunti, DalleImpostazioni) {
  struct Caso {
    const char* valore;  // nullptr: no such key
    double attesa;
  } casi[] = {
      {nullptr, 0.05}, {"", 0.05},     {"  ", 0.05},  {"0.1", 0.1},
      {"0,02", 0.02},  {" 0.03 ", 0.03}, {"0", 0.0},    {"1e-2", 0.01},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.valore ? c.valore : "(assente)");
    Cfg cfg;
    if (c.valore)
      cfg["tolleranza_punti"] = c.valore;
    EXPECT_DOUBLE_EQ(tolleranza_punti(cfg), c.attesa);
  }
}

TEST(TolleranzaPunti, ValoreErrato) {
  for (const char* v : {"5 cm", "-0.05", "abc", "0.05.1", "inf", "1e999"}) {
    SCOPED_TRACE(v);
    Cfg cfg{{"tolleranza_punti", v}};
    try {
      tolleranza_punti(cfg);
      ADD_FAILURE() << "no failure";
    } catch (const Errore& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("tolleranza_punti = ") + v +
                    " in ZOR.CFG non è un numero di metri (per esempio 0.05)");
    }
  }
}

}  // namespace
}  // namespace zor
