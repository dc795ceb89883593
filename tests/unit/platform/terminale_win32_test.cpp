// The console on Windows as the program sees it when it has none: the null
// device is no terminal, and lines come from a pipe up to its end.
#include "platform/terminale.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace zor {
namespace {

using piattaforma::Lettura;

// Standard input replaced for the lifetime of the object.
class Ingresso {
 public:
  explicit Ingresso(HANDLE h) : vecchio_(GetStdHandle(STD_INPUT_HANDLE)), h_(h) {
    SetStdHandle(STD_INPUT_HANDLE, h_);
  }
  ~Ingresso() {
    SetStdHandle(STD_INPUT_HANDLE, vecchio_);
    CloseHandle(h_);
  }
  Ingresso(const Ingresso&) = delete;
  Ingresso& operator=(const Ingresso&) = delete;

 private:
  HANDLE vecchio_;
  HANDLE h_;
};

TEST(TerminaleWindows, DispositivoNulloNonETerminale) {
  // The C runtime's _isatty() says yes to NUL; the program must not, or it
  // would stop every 22 lines of a report that nobody reads.
  Ingresso nul(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, 0, nullptr));
  EXPECT_FALSE(piattaforma::stdin_terminale());
}

TEST(TerminaleWindows, RigheDaUnaPipeFinoAllaFine) {
  HANDLE lettura = nullptr, scrittura = nullptr;
  ASSERT_TRUE(CreatePipe(&lettura, &scrittura, nullptr, 0));
  const std::string testo = "uno\r\n\r\ndue";  // the last line unfinished
  DWORD n = 0;
  WriteFile(scrittura, testo.data(), static_cast<DWORD>(testo.size()), &n,
            nullptr);
  CloseHandle(scrittura);
  Ingresso pipe(lettura);
  EXPECT_FALSE(piattaforma::stdin_terminale());
  std::string riga;
  // The line end's CR stays for the caller, as on POSIX.
  EXPECT_EQ(piattaforma::leggi_riga_stdin(riga), Lettura::RIGA);
  EXPECT_EQ(riga, "uno\r");
  EXPECT_EQ(piattaforma::leggi_riga_stdin(riga), Lettura::RIGA);
  EXPECT_EQ(riga, "\r");
  EXPECT_EQ(piattaforma::leggi_riga_stdin(riga), Lettura::RIGA);
  EXPECT_EQ(riga, "due");
  EXPECT_EQ(piattaforma::leggi_riga_stdin(riga), Lettura::FINE);
  EXPECT_EQ(piattaforma::leggi_riga_stdin(riga), Lettura::FINE);
}

}  // namespace
}  // namespace zor
