// Reading a zip archive back, to check what the program wrote.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace zor::test {

struct VoceLetta {
  std::string nome;
  std::string contenuto;
  int metodo;   // ZIP_CM_DEFLATE (8), ZIP_CM_STORE (0), ...
  std::tm data; // the entry's time in local time
};

/// Every entry of the archive, in order, with its content.  Fails the
/// running test (and returns what it read) when the archive is damaged.
std::vector<VoceLetta> leggi_zip(const std::filesystem::path& p);

}  // namespace zor::test
