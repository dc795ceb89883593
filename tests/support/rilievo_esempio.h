// A small survey of job CASCINA and the bytes of its file, for the tests of
// the survey file and of its load and save.
#pragma once

#include <string>
#include <string_view>

#include "formats/rilievo.h"

namespace zor::test {

/// \a byte ("20") \a n times, each followed by a blank.
std::string ripeti(std::string_view byte, int n);

/// The header of a survey of job CASCINA dated 261015 with \a conteggio
/// records ("02 00"), from the header table.
std::string intestazione(std::string_view conteggio);

/// Everything after a record's description.
extern const std::string CODA;
/// Station ST1, instrument height 1.5.
extern const std::string STAZIONE;
/// Detail point P1: Hz 100, V 100, distance 0.5, target height 1, code 5,
/// description "Spigolo".
extern const std::string PUNTO;

/// Survey CASCINA of 261015 in Ver0001/ElabVer0001: station ST1 and point
/// P1 as above, so that it saves to intestazione("02 00") + STAZIONE + PUNTO.
Rilievo esempio();

}  // namespace zor::test
