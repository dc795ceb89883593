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
      {nullptr, 0.05}, {"", 0.05},       {"  ", 0.05},
      {"0.1", 0.1},    {"0,02", 0.02},   {" 0.03 ", 0.03},
      {"1e-2", 0.01},  {"0.001", 0.001}, {"10", 10.0},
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

// Zero, a value no survey means and one below what a double keeps apart
// from zero were taken as they stood; a value of thousands of digits came
// back in the message whole.
TEST(TolleranzaPunti, FuoriDaiLimiti) {
  const std::string mille_cifre(5000, '9');
  struct Caso {
    std::string valore;
    std::string mostrato;
  } casi[] = {
      {"0", "0"},
      {"0.0009", "0.0009"},
      {"10.001", "10.001"},
      {"1e308", "1e308"},
      {"1e-320", "1e-320"},
      {"20." + std::string(5000, '0'), "20." + std::string(17, '0') + "..."},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.mostrato);
    Cfg cfg{{"tolleranza_punti", c.valore}};
    try {
      tolleranza_punti(cfg);
      ADD_FAILURE() << "no failure";
    } catch (const Errore& e) {
      EXPECT_EQ(std::string(e.what()),
                "tolleranza_punti = " + c.mostrato +
                    " in ZOR.CFG fuori dai limiti: da 0.001 a 10 metri");
    }
  }
  Cfg cfg{{"tolleranza_punti", "x" + mille_cifre}};
  try {
    tolleranza_punti(cfg);
    ADD_FAILURE() << "no failure";
  } catch (const Errore& e) {
    EXPECT_EQ(std::string(e.what()),
              "tolleranza_punti = x" + std::string(19, '9') +
                  "... in ZOR.CFG non è un numero di metri (per esempio "
                  "0.05)");
  }
}

}  // namespace
}  // namespace zor
