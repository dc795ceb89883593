// The computation's questions on the console: the coordinates of a station
// no sight reached, the orientation of a station without a backsight.
#pragma once

#include "formats/rilievo.h"
#include "survey/calcolo.h"

namespace zor {

/// Runs the whole computation of \a ril, asking what it lacks on the
/// console.  The records of the result point into \a ril, which must
/// outlive it.
Calcolo calcola(const Rilievo& ril);

}  // namespace zor
