// Output made a block at a time.
#include "base/tampone.h"

#include <cstring>
#include <utility>

namespace zor {

Tampone::Tampone(Scarico scarico)
    : scarico_(std::move(scarico)), dati_(new char[CAPACITA]) {}

void Tampone::append_oltre(std::string_view byte) {
  svuota();
  // A piece as large as the buffer goes on as it is, without a copy.
  if (byte.size() >= CAPACITA) {
    scarico_(byte);
    consegnati_ += byte.size();
    return;
  }
  std::memcpy(dati_.get(), byte.data(), byte.size());
  usati_ = byte.size();
}

void Tampone::svuota() {
  if (usati_ == 0)
    return;
  const std::size_t n = std::exchange(usati_, 0);
  consegnati_ += n;
  scarico_(std::string_view(dati_.get(), n));
}

}  // namespace zor
