// The serial port over a pseudo-terminal pair: the test plays the
// instrument on the master side.
#include "platform/seriale.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <thread>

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

// A second handle ends the wait as soon as it is readable (the keyboard
// during reception), and is left for its owner to read; bytes of the port
// still come first.
TEST(PortaSeriale, AltroHandleInterrompeLAttesa) {
  test::Strumento strumento;
  PortaSeriale p = PortaSeriale::apri(strumento.porta(), 1200, Modo::M8N1, false);
  int tubo[2];
  ASSERT_EQ(::pipe(tubo), 0);
  ASSERT_EQ(::write(tubo[1], "\x1b", 1), 1);
  std::array<std::uint8_t, 16> buf{};
  // An hour's wait: only the ready handle can end it.
  EXPECT_EQ(p.leggi(buf, std::chrono::hours(1), tubo[0]), 0u);
  char c = 0;
  EXPECT_EQ(::read(tubo[0], &c, 1), 1);
  EXPECT_EQ(c, '\x1b');

  ASSERT_EQ(::write(tubo[1], "\x1b", 1), 1);
  strumento.invia(test::da_esadecimale("41"));
  // The pseudo-terminal hands the byte on a moment later.
  std::size_t n = 0;
  for (int giri = 0; n == 0 && giri < 100; ++giri) {
    n = p.leggi(buf, milliseconds(200), tubo[0]);
    if (n == 0)
      std::this_thread::sleep_for(milliseconds(20));
  }
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(buf[0], 0x41);
  ::close(tubo[0]);
  ::close(tubo[1]);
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
