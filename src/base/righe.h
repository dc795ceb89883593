// The lines of a report on their way out, one at a time: to a file, to
// the screen or into a list, without the whole report held anywhere.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zor {

/// Where a report's lines go, in order, each without its line end.  The
/// view holds only for the call: the maker reuses its text.
using UscitaRighe = std::function<void(std::string_view)>;

/// A report to be made: it hands its lines to the UscitaRighe it is given.
using ProduciRighe = std::function<void(const UscitaRighe&)>;

/// Every line \a produci makes, gathered.
inline std::vector<std::string> raccogli_righe(const ProduciRighe& produci) {
  std::vector<std::string> righe;
  produci([&](std::string_view r) { righe.emplace_back(r); });
  return righe;
}

}  // namespace zor
