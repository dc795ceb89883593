// The serial port on Windows, over the test cable: bytes in order as they
// come, an idle read that returns empty, a missing port.
#include "platform/seriale.h"

#include <gtest/gtest.h>

#include <string>

#include "base/errore.h"
#include "support/cavo_win32.h"

namespace zor {
namespace {

using piattaforma::Modo;
using piattaforma::PortaSeriale;
using namespace std::chrono_literals;

TEST(SerialeWindows, ByteInOrdineEAttesaVuota) {
  auto cavo = test::Cavo::dal_sistema();
  if (!cavo)
    GTEST_SKIP() << "no test cable (ZOR_CAVO_SERIALE)";
  PortaSeriale porta = PortaSeriale::apri(cavo->porta(), 9600, Modo::M8N1,
                                          false);
  // A pseudo-terminal has no modem lines; the answer does not matter, the
  // call must not disturb the port.
  porta.imposta_dtr();
  porta.imposta_rts();
  cavo->invia("2=A\r\n");
  cavo->invia("3=1.55");
  cavo->invia("\r\n$\r\n");
  const std::string atteso = "2=A\r\n3=1.55\r\n$\r\n";
  std::string ricevuto;
  std::uint8_t buf[64];
  for (int giri = 0; giri < 100 && ricevuto.size() < atteso.size(); ++giri) {
    const std::size_t n = porta.leggi(buf, 200ms);
    ricevuto.append(reinterpret_cast<const char*>(buf), n);
  }
  EXPECT_EQ(ricevuto, atteso);
  // Nothing more comes: the read ends empty.
  EXPECT_EQ(porta.leggi(buf, 50ms), 0u);
  porta.chiudi();
  EXPECT_THROW(porta.leggi(buf, 50ms), Errore);
}

TEST(SerialeWindows, PortaInesistente) {
  EXPECT_THROW(PortaSeriale::apri("COM199", 1200, Modo::M8N1, false), Errore);
  EXPECT_THROW(PortaSeriale::apri("COM1", 0, Modo::M8N1, false), Errore);
}

}  // namespace
}  // namespace zor
