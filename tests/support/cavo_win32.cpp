// The instrument's end of the test cable on Windows.
#include "support/cavo_win32.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace zor::test {

// ZOR_CAVO_SERIALE holds two ports separated by a comma; with no variable or no comma there is no
// cable. "COM7,COM8" opens \\.\COM8 as the instrument's end and keeps COM7 as porta_.
std::optional<Cavo> Cavo::dal_sistema() {
  const char* v = std::getenv("ZOR_CAVO_SERIALE");
  if (!v)
    return std::nullopt;
  const std::string s = v;
  const auto virgola = s.find(',');
  if (virgola == std::string::npos)
    return std::nullopt;
  const std::string strumento = "\\\\.\\" + s.substr(virgola + 1);
  const HANDLE h = CreateFileA(strumento.c_str(), GENERIC_READ | GENERIC_WRITE,
                               0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    throw std::runtime_error("cannot open " + strumento);
  // GetCommState fills in the current settings first, so fields not set here keep their values;
  // the line is then set to 1200 baud, 8 bits, no parity, one stop bit.
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  GetCommState(h, &dcb);
  dcb.BaudRate = 1200;
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.StopBits = ONESTOPBIT;
  dcb.fBinary = TRUE;
  SetCommState(h, &dcb);
  return Cavo(s.substr(0, virgola), h);
}

// The moved-from object gets INVALID_HANDLE_VALUE, so only the new owner's destructor closes the
// port.
Cavo::Cavo(Cavo&& altro) noexcept
    : porta_(std::move(altro.porta_)),
      strumento_(std::exchange(altro.strumento_, INVALID_HANDLE_VALUE)) {}

Cavo::~Cavo() {
  if (strumento_ != INVALID_HANDLE_VALUE)
    CloseHandle(strumento_);
}

// WriteFile may accept fewer bytes than asked, so the loop resumes after the written part until
// every byte is sent, then flushes.
void Cavo::invia(std::string_view byte) {
  std::size_t fatti = 0;
  while (fatti < byte.size()) {
    DWORD n = 0;
    if (!WriteFile(strumento_, byte.data() + fatti,
                   static_cast<DWORD>(byte.size() - fatti), &n, nullptr))
      throw std::runtime_error("write to the instrument's port failed");
    fatti += n;
  }
  FlushFileBuffers(strumento_);
}

}  // namespace zor::test
