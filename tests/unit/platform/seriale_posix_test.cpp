// The serial port over a pseudo-terminal pair: the test plays the
// instrument on the master side.
#include "platform/seriale.h"

#include <gtest/gtest.h>

#include "base/errore.h"
#include "support/strumento.h"
#include "support/supporto.h"

namespace zor::piattaforma {
namespace {

using std::chrono::milliseconds;

// Reads until \a n bytes have come; a port that loses them fails the test
// through the loop limit rather than hanging.
std::vector<std::uint8_t> leggi_tutto(PortaSeriale& p, std::size_t n) {
  std::vector<std::uint8_t> out;
  std::array<std::uint8_t, 256> buf{};
  for (int giri = 0; out.size() < n && giri < 100; ++giri) {
    const std::size_t k = p.leggi(buf, milliseconds(200));
    out.insert(out.end(), buf.begin(), buf.begin() + static_cast<long>(k));
  }
  return out;
}

TEST(PortaSeriale, TuttiGliOttoBitArrivanoInvariati) {
  for (const Modo modo : {Modo::M8N1, Modo::M7E1}) {
    SCOPED_TRACE(modo == Modo::M8N1 ? "8N1" : "7E1");
    test::Strumento strumento;
    PortaSeriale p = PortaSeriale::apri(strumento.porta(), 1200, modo, false);
    // Parity bits, CR, LF, 0x1A, 0x00 and 0xFF: nothing is translated.
    const auto dati = test::da_esadecimale("B2 3D 41 0D 0A 0D 1A 00 FF 24 0D");
    strumento.invia(dati);
    EXPECT_EQ(test::esadecimale(leggi_tutto(p, dati.size())),
              test::esadecimale(dati));
  }
}

TEST(PortaSeriale, SenzaDatiRestituisceZero) {
  test::Strumento strumento;
  PortaSeriale p = PortaSeriale::apri(strumento.porta(), 115200, Modo::M8N1, true);
  std::array<std::uint8_t, 16> buf{};
  EXPECT_EQ(p.leggi(buf, milliseconds(10)), 0u);
}

TEST(PortaSeriale, CavoStaccatoEGuasto) {
  test::Strumento strumento;
  PortaSeriale p = PortaSeriale::apri(strumento.porta(), 9600, Modo::M8N1, false);
  strumento.invia(test::da_esadecimale("41 42"));
  EXPECT_EQ(test::esadecimale(leggi_tutto(p, 2)), "41 42");
  strumento.stacca();
  std::array<std::uint8_t, 16> buf{};
  EXPECT_THROW(p.leggi(buf, milliseconds(200)), Errore);
}

TEST(PortaSeriale, LineeDiControlloRifiutateDaUnPty) {
  test::Strumento strumento;
  PortaSeriale p = PortaSeriale::apri(strumento.porta(), 1200, Modo::M7E1, false);
  EXPECT_FALSE(p.imposta_dtr());  // refused, not thrown
}

TEST(PortaSeriale, AperturaFallita) {
  test::Strumento strumento;
  struct Caso {
    std::string nome;
    long long baud;
    std::string messaggio;
  };
  const Caso casi[] = {
      {strumento.porta(), 1234, "velocità 1234 non supportata"},
      {strumento.porta(), 0, "velocità 0 non supportata"},
      {"/nessuna/porta", 1200, "No such file or directory"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome + " " + std::to_string(c.baud));
    try {
      PortaSeriale::apri(c.nome, c.baud, Modo::M8N1, false);
      ADD_FAILURE() << "opened";
    } catch (const Errore& e) {
      EXPECT_EQ(std::string(e.what()), c.messaggio);
    }
  }
}

TEST(PortaSeriale, SpostataSiChiudeUnaVolta) {
  test::Strumento strumento;
  PortaSeriale a = PortaSeriale::apri(strumento.porta(), 1200, Modo::M8N1, false);
  PortaSeriale b = std::move(a);
  strumento.invia(test::da_esadecimale("7A"));
  EXPECT_EQ(test::esadecimale(leggi_tutto(b, 1)), "7A");
  std::array<std::uint8_t, 4> buf{};
  EXPECT_THROW(a.leggi(buf, milliseconds(0)), Errore);  // NOLINT: moved-from
}

}  // namespace
}  // namespace zor::piattaforma
