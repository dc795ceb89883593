// Runs a fuzz target once on each file given (or each file in each folder
// given), as the ordinary test build does with the corpora: the inputs that
// once crashed a reader stay regression tests without a fuzzer.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::vector<fs::path> file;
  for (int i = 1; i < argc; ++i) {
    if (fs::is_directory(argv[i])) {
      for (const auto& e : fs::directory_iterator(argv[i]))
        if (e.is_regular_file())
          file.push_back(e.path());
    } else {
      file.emplace_back(argv[i]);
    }
  }
  std::sort(file.begin(), file.end());
  for (const auto& f : file) {
    std::ifstream in(f, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", f.string().c_str());
      return 1;
    }
    const std::vector<std::uint8_t> dati(
        (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(dati.data(), dati.size());
  }
  std::printf("%zu inputs\n", file.size());
  return file.empty() ? 1 : 0;
}
