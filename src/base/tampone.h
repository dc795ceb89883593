// Output made a block at a time: one fixed-size buffer, reused, that hands
// each full block on to where the bytes go (a file being written, a text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

namespace zor {

/// \a n bytes, from one to two words W, as two words: the first and the
/// last, which overlap in the middle when \a n is below two words.
template <typename W>
inline void copia_due_parole(char* a, const char* da, std::size_t n) {
  W primo, ultimo;
  std::memcpy(&primo, da, sizeof(W));
  std::memcpy(&ultimo, da + n - sizeof(W), sizeof(W));
  std::memcpy(a, &primo, sizeof(W));
  std::memcpy(a + n - sizeof(W), &ultimo, sizeof(W));
}

/// memcpy of \a n bytes, without a call where they are few: nearly every
/// piece of a line written (a name, a number, a field) is at most 16
/// bytes, and a call costs more than copying them.  \a a and \a da do not
/// overlap.
inline void copia_breve(char* a, const char* da, std::size_t n) {
  if (n > 16) {
    std::memcpy(a, da, n);
  } else if (n >= 8) {
    copia_due_parole<std::uint64_t>(a, da, n);
  } else if (n >= 4) {
    copia_due_parole<std::uint32_t>(a, da, n);
  } else if (n > 0) {
    // One to three bytes: the first, the middle and the last.
    a[0] = da[0];
    a[n / 2] = da[n / 2];
    a[n - 1] = da[n - 1];
  }
}

/// Bytes on their way out.  A builder appends; whenever the next piece
/// does not fit, what the buffer holds goes to the sink and the buffer is
/// used again, so a file of any size is made in the same CAPACITA bytes.
/// The last block goes only on svuota(): a builder that fails halfway
/// hands on nothing more.
class Tampone {
 public:
  /// Where the blocks go, in order.  What it throws passes through the
  /// append that made the block full.
  using Scarico = std::function<void(std::string_view)>;

  static constexpr std::size_t CAPACITA = 64 * 1024;

  explicit Tampone(Scarico scarico);
  Tampone(const Tampone&) = delete;
  Tampone& operator=(const Tampone&) = delete;

  /// Inline where the bytes fit: a writer's short pieces, constant ones
  /// above all, become a few moves instead of a call.
  void append(std::string_view byte) {
    if (byte.size() <= CAPACITA - usati_) {
      copia_breve(dati_.get() + usati_, byte.data(), byte.size());
      usati_ += byte.size();
      return;
    }
    append_oltre(byte);
  }
  Tampone& operator+=(std::string_view byte) {
    append(byte);
    return *this;
  }
  Tampone& operator+=(char c) {
    if (usati_ == CAPACITA)
      svuota();
    dati_[usati_++] = c;
    return *this;
  }

  /// Room for \a n bytes in a row (\a n at most CAPACITA), for a writer
  /// that makes them in place; avanza() then says how many it wrote.
  char* spazio(std::size_t n) {
    if (CAPACITA - usati_ < n)
      svuota();
    return dati_.get() + usati_;
  }
  void avanza(std::size_t n) { usati_ += n; }

  /// Hands what the buffer holds to the sink.
  void svuota();

  /// Every byte appended so far, handed on or not.
  std::size_t scritti() const { return consegnati_ + usati_; }

 private:
  // append() of bytes that do not fit in what is left.
  void append_oltre(std::string_view byte);

  Scarico scarico_;
  std::unique_ptr<char[]> dati_;
  std::size_t usati_ = 0;
  std::size_t consegnati_ = 0;
};

/// Bytes made in place in a Tampone's buffer, for a piece whose size is
/// known to be at most \a massimo (no more than Tampone::CAPACITA): no look
/// at the room left for each of its parts.  They count as written when the
/// piece ends.
class InPosto {
 public:
  InPosto(Tampone& t, std::size_t massimo)
      : t_(t), inizio_(t.spazio(massimo)), p_(inizio_) {}
  InPosto(const InPosto&) = delete;
  InPosto& operator=(const InPosto&) = delete;
  ~InPosto() { t_.avanza(static_cast<std::size_t>(p_ - inizio_)); }

  InPosto& operator<<(std::string_view b) {
    copia_breve(p_, b.data(), b.size());
    p_ += b.size();
    return *this;
  }
  InPosto& operator<<(char c) {
    *p_++ = c;
    return *this;
  }
  /// \a n blanks.
  InPosto& spazi(std::size_t n) {
    std::memset(p_, ' ', n);
    p_ += n;
    return *this;
  }
  /// What \a scrivi writes at the place it is given; it returns the end.
  template <typename F>
  InPosto& con(F&& scrivi) {
    p_ = scrivi(p_);
    return *this;
  }

 private:
  Tampone& t_;
  char* const inizio_;
  char* p_;
};

}  // namespace zor
