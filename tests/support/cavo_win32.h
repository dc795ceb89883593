// A null-modem cable between two COM ports, for the reception tests on
// Windows.  The build names the two ends in ZOR_CAVO_SERIALE ("COM21,COM22":
// the program's end, then the instrument's); under wine they are two
// pseudo-terminals joined by socat.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace zor::test {

class Cavo {
 public:
  /// The cable named in the environment, with the instrument's end open;
  /// nothing when there is none.
  static std::optional<Cavo> dal_sistema();
  ~Cavo();
  Cavo(Cavo&& altro) noexcept;
  Cavo(const Cavo&) = delete;
  Cavo& operator=(const Cavo&) = delete;
  Cavo& operator=(Cavo&&) = delete;

  /// The port the program opens ("COM21").
  const std::string& porta() const { return porta_; }
  /// Sends \a byte from the instrument's end.
  void invia(std::string_view byte);

 private:
  Cavo(std::string porta, HANDLE strumento)
      : porta_(std::move(porta)), strumento_(strumento) {}
  std::string porta_;
  HANDLE strumento_ = INVALID_HANDLE_VALUE;
};

}  // namespace zor::test
