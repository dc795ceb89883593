// The computation's questions answered by a test: scripted answers and a
// transcript of what it printed and asked.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "survey/calcolo.h"

namespace zor::test {

/// Gives the answers in order (the default once they run out) and keeps a
/// transcript: printed lines as they are, prompts as "? prompt [default]".
class DialogoProva : public Dialogo {
 public:
  explicit DialogoProva(std::deque<double> risposte = {})
      : risposte_(std::move(risposte)) {}
  void scrivi(std::string_view riga) override { righe.emplace_back(riga); }
  double chiedi_num(std::string_view prompt, double def) override {
    righe.push_back(fmt::format("? {} [{}]", prompt, def));
    if (risposte_.empty())
      return def;
    const double v = risposte_.front();
    risposte_.pop_front();
    return v;
  }
  std::vector<std::string> righe;

 private:
  std::deque<double> risposte_;
};

}  // namespace zor::test
