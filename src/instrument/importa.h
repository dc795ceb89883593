// A download read from a file (the instrument's memory card or a USB
// stick) instead of the serial line.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "instrument/ricezione.h"

namespace zor {

/// The bytes of a file taken as reception takes the bytes of the port: the
/// same lines, the same end marks.  The file is text in its own encoding
/// (codifica_di): its lines are that text as UTF-8, every bit of a byte
/// kept, where a serial line's bytes count by their low 7 bits.  The raw
/// bytes are the file's, unchanged.
Ricevuto ricevi_file(std::span<const std::uint8_t> file);

/// True when \a byte look like no text at all: more than one byte in
/// twenty is a control character other than the blanks, line ends and the
/// framing characters instruments send.
bool binario(std::span<const std::uint8_t> byte);

}  // namespace zor
