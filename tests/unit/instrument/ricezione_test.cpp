// The receive loop played with scripted streams, pauses, ESC and a pulled
// cable; the echo line.
#include "instrument/ricezione.h"

#include <deque>
#include <stdexcept>

#include <gtest/gtest.h>

#include "base/errore.h"
#include "support/supporto.h"

namespace zor {
namespace {

using namespace std::chrono_literals;

// One thing that happens on the line or at the keyboard.
struct Passo {
  enum { BYTE, PAUSA, ESC, GUASTO } tipo;
  std::string byte;  // BYTE: what arrives in one read
  std::chrono::milliseconds pausa{};  // PAUSA: a read that gets nothing
};
Passo B(std::string b) { return {Passo::BYTE, std::move(b)}; }
Passo P(std::chrono::milliseconds ms) { return {Passo::PAUSA, {}, ms}; }
Passo esc() { return {Passo::ESC, {}}; }
Passo guasto() { return {Passo::GUASTO, {}}; }

// An instrument that plays \a passi on a clock of its own: each read that
// gets nothing moves the clock by the port's 0.2 s timeout (or the pause).
struct Strumento {
  explicit Strumento(std::vector<Passo> p) : passi(p.begin(), p.end()) {}
  std::deque<Passo> passi;
  std::chrono::steady_clock::time_point ora{};
  std::vector<std::string> eco;
  int vuote = 0;

  Canale canale() {
    return {
        [this](std::span<std::uint8_t> buf) -> std::size_t {
          if (passi.empty() || passi.front().tipo == Passo::ESC) {
            if (++vuote > 100000)
              throw std::logic_error("the loop never ends");
            ora += 200ms;
            return 0;
          }
          Passo& p = passi.front();
          if (p.tipo == Passo::GUASTO)
            throw Errore("linea interrotta");
          if (p.tipo == Passo::PAUSA) {
            ora += p.pausa;
            passi.pop_front();
            return 0;
          }
          const std::size_t n = std::min(buf.size(), p.byte.size());
          std::copy_n(p.byte.begin(), n, buf.begin());
          p.byte.erase(0, n);
          if (p.byte.empty())
            passi.pop_front();
          return n;
        },
        [this] {
          if (!passi.empty() && passi.front().tipo == Passo::ESC) {
            passi.pop_front();
            return true;
          }
          return false;
        },
        [this] { return ora; },
        [this](const std::string& r) { eco.push_back(r); },
    };
  }
};

struct Caso {
  const char* descrizione;
  std::vector<Passo> passi;
  Esito esito;
  std::vector<std::string> righe;
  std::vector<std::string> eco;  // the lines echoed, as received
};

TEST(Ricevi, Flussi) {
  const Caso casi[] = {
      {"end line with CR LF", {B("2=A\r\n5=1\r\n$\r\n")}, Esito::FINE,
       {"2=A", "5=1"}, {"2=A", "5=1"}},
      {"bare CR and bare LF, lines split across reads",
       {B("2=A\r5="), B("1\n7=1"), B("0\r\n$\n")}, Esito::FINE,
       {"2=A", "5=1", "7=10"}, {"2=A", "5=1", "7=10"}},
      {"parity bits cleared", {B("\xb2\x3d\xc1\r\n\xa4\x8d")}, Esito::FINE,
       {"2=A"}, {"2=A"}},
      {"blanks trimmed, empty lines skipped",
       {B("\r\n \t2=A \x1f\r\n\r\n$\r\n")}, Esito::FINE, {"2=A"}, {"2=A"}},
      {"0x1A stays in its line", {B("2=A\x1a\r\n$\r\n")}, Esito::FINE,
       {"2=A\x1a"}, {"2=A\x1a"}},
      {"text after the end line in the same read becomes one last line",
       {B("5=1\r\n$\r\n9=3\r7=4 ")}, Esito::FINE, {"5=1", "9=3\r7=4"},
       {"5=1"}},
      {"a $ inside a line is no end line", {B("1=$\r\n$ \r\n")}, Esito::FINE,
       {"1=$"}, {"1=$"}},
      {"$ without line end: silence, $ not stored",
       {B("2=A\r\n$")}, Esito::SILENZIO, {"2=A"}, {"2=A"}},
      {"a stream that never ends", {B("2=A\r\n5=1\r\n")}, Esito::SILENZIO,
       {"2=A", "5=1"}, {"2=A", "5=1"}},
      {"ESC before any byte", {P(1000s), esc()}, Esito::ESCAPE, {}, {}},
      {"unfinished line at ESC is stored, not echoed",
       {B("2=A\r\n7=12"), esc()}, Esito::ESCAPE, {"2=A", "7=12"}, {"2=A"}},
      {"only blank lines", {B("\r\n \r\n\x1f"), esc()}, Esito::ESCAPE, {}, {}},
      {"cable pulled mid-stream", {B("2=A\r\n5=1"), guasto()}, Esito::GUASTO,
       {"2=A", "5=1"}, {"2=A"}},
      {"cable pulled before any byte", {guasto()}, Esito::GUASTO, {}, {}},
      {"a pause of exactly the limit is no silence",
       {B("2=A\r\n"), P(1s), B("5=1\r\n$\r\n")}, Esito::FINE, {"2=A", "5=1"},
       {"2=A", "5=1"}},
      {"a longer pause is", {B("2=A\r\n"), P(1001ms), B("5=1\r\n$\r\n")},
       Esito::SILENZIO, {"2=A"}, {"2=A"}},
      {"the LF after the end line's CR comes in the next read",
       {B("2=A\r\n$\r"), B("\n")}, Esito::FINE, {"2=A"}, {"2=A"}},
      {"with bit 7 set too", {B("2=A\r\n$\x8d"), B("\x8a" "5=1\r\n")},
       Esito::FINE, {"2=A"}, {"2=A"}},
      {"another byte there is text after the end line",
       {B("2=A\r\n$\r"), B("9=3\r\n")}, Esito::FINE, {"2=A", "9"}, {"2=A"}},
      {"nothing after the CR", {B("2=A\r\n$\r"), P(1000s), B("\n")},
       Esito::FINE, {"2=A"}, {"2=A"}},
      {"EOT ends; the unfinished line before it is stored",
       {B("_'ST1_+P1\x03\x04" "dopo"), B("mai letto")}, Esito::FINE,
       {"_'ST1_+P1\x03"}, {}},
      {"EOT with bit 7 set", {B("2=A\r\n\x84")}, Esito::FINE, {"2=A"},
       {"2=A"}},
      {"Ctrl-Z at the start of a line ends",
       {B("SS,P1,1.5\r\n \x1a\r\n"), B("mai letto")}, Esito::FINE,
       {"SS,P1,1.5"}, {"SS,P1,1.5"}},
      {"a line END is kept and ends",
       {B("   0001 X\r\nEND\r\n"), B("mai letto")}, Esito::FINE,
       {"0001 X", "END"}, {"0001 X", "END"}},
      {"a closing line of ETX and checksum is kept and ends",
       {B("\x02\r\n09F1P1\r\n\x03" "1234\r\n"), B("mai letto")},
       Esito::FINE, {"\x02", "09F1P1", "\x03" "1234"},
       {"\x02", "09F1P1", "\x03" "1234"}},
      {"a framed block holding STX and ETX is no end",
       {B("\x02" "abc\x03\r\n"), B("def\r\n$\r\n")}, Esito::FINE,
       {"\x02" "abc\x03", "def"}, {"\x02" "abc\x03", "def"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    Strumento s(c.passi);
    const Ricevuto r = ricevi(s.canale(), 1.0);
    EXPECT_EQ(r.esito, c.esito);
    EXPECT_EQ(r.righe, c.righe);
    EXPECT_EQ(s.eco, c.eco);
    // Every byte the instrument sent before the loop ended.
    std::string atteso, rimasto;
    for (const Passo& p : c.passi)
      atteso += p.byte;
    for (const Passo& p : s.passi)
      rimasto += p.byte;
    atteso.resize(atteso.size() - rimasto.size());
    EXPECT_EQ(test::esadecimale(r.grezzi), test::esadecimale(atteso));
    if (c.esito == Esito::GUASTO) {
      EXPECT_EQ(r.guasto, "linea interrotta");
    }
  }
}

TEST(Ricevi, TuttiIByteOltreIl256) {
  // More than one read's worth at once: nothing is lost between reads.
  std::string flusso;
  for (int i = 0; i < 500; ++i)
    flusso += "5=" + std::to_string(i) + "\r\n";
  flusso += "$\r\n";
  Strumento s({B(flusso)});
  const Ricevuto r = ricevi(s.canale(), 15.0);
  EXPECT_EQ(r.esito, Esito::FINE);
  ASSERT_EQ(r.righe.size(), 500u);
  EXPECT_EQ(r.righe[499], "5=499");
  EXPECT_EQ(std::string(r.grezzi.begin(), r.grezzi.end()), flusso);
}

TEST(RigaEco, Etichette) {
  const std::pair<const char*, const char*> casi[] = {
      {"7=123.4560", "  Hz (gon)     123.4560"},
      {"9=25.3", "  Dist. incl.  25.3"},
      {"3=1.55", "  H strumento  1.55"},
      {"2=ST1", "  Stazione     ST1"},
      {"1=a=b", "  Info         a=b"},  // the first "=" splits
      {"10=5", "  ?10          5"},
      {"ABC", "  ?ABC         "},   // no "=": all label
      {"PROVA_LUNGA=1", "  ?PROVA_LUNGA 1"},  // longer than 12: not cut
      // Control characters would drive the terminal: ESC, SO, SI, BEL, DEL.
      {"5=\x1b(0P1\x0e\x0f\x07\x7f", "  Punto        ?(0P1????"},
      {"\x1b[2J=1", "  ??[2J        1"},
      {"1=a\tb\x1a", "  Info         a?b?"},
  };
  for (const auto& [riga, eco] : casi) {
    SCOPED_TRACE(riga);
    EXPECT_EQ(riga_eco(riga), eco);
  }
}

TEST(Eco, AltroFormatoComeArriva) {
  // Our own labels, and lines of no known format, are echoed by label.
  Eco etichette;
  EXPECT_EQ(etichette("2=ST1"), "  Stazione     ST1");
  EXPECT_EQ(etichette("PROVA"), "  ?PROVA       ");
  EXPECT_EQ(etichette("5=P1"), "  Punto        P1");
  // Once the lines tell another maker's format, each line as it came.
  Eco gsi;
  EXPECT_EQ(gsi("110001+00000ST1 88..10+00001000"),
            "  110001+00000ST1 88..10+00001000");
  EXPECT_EQ(gsi("110002+000000P1 21.102+1000\x1b" "0000"),
            "  110002+000000P1 21.102+1000?0000");
  // A header that comes first tells the format for the lines after it.
  Eco nikon;
  EXPECT_EQ(nikon("CO,Nikon RAW data format V2.00"),
            "  CO,Nikon RAW data format V2.00");
  EXPECT_EQ(nikon("SS,1,1.700,45.678,123.4550,88.3000"),
            "  SS,1,1.700,45.678,123.4550,88.3000");
}

}  // namespace
}  // namespace zor
