// The instrument's end of a serial cable, played by a test on a
// pseudo-terminal pair: the program (or PortaSeriale) opens the other end
// by its name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zor::test {

/// The slave stays open here in raw mode, so that bytes sent before the
/// port is opened wait there exactly as sent.  Neither end leaks into a
/// program the test starts.
class Strumento {
 public:
  Strumento();
  ~Strumento();
  Strumento(const Strumento&) = delete;
  Strumento& operator=(const Strumento&) = delete;

  /// The port's name, as the settings would give it.
  const std::string& porta() const { return nome_; }
  /// Sends \a byte whole.  Throws std::runtime_error when the write fails.
  void invia(std::string_view byte);
  void invia(const std::vector<std::uint8_t>& byte);
  /// The cable pulled out: the port's next read fails.
  void stacca();

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string nome_;
};

}  // namespace zor::test
