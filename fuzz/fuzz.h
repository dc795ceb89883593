// What every fuzz target shares: the libFuzzer entry point and a check that
// stops the run, naming the property that failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati,
                                      std::size_t n);

namespace zor::fuzz {

/// Aborts with \a cosa when \a vero is false; the fuzzer keeps the input.
inline void verifica(bool vero, const char* cosa) {
  if (vero)
    return;
  std::fprintf(stderr, "proprietà violata: %s\n", cosa);
  std::abort();
}

inline std::span<const std::uint8_t> byte(const std::uint8_t* d,
                                          std::size_t n) {
  return {d, n};
}

inline std::string_view testo(const std::uint8_t* d, std::size_t n) {
  return {reinterpret_cast<const char*>(d), n};
}

}  // namespace zor::fuzz
