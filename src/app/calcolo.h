// The computation's questions on the console: the coordinates of a station
// no sight reached, the orientation of a station without a backsight.
#pragma once

#include <vector>

#include "archive/noti.h"
#include "formats/punti_noti.h"
#include "formats/rilievo.h"
#include "survey/calcolo.h"

namespace zor {

/// Runs the whole computation of \a ril, asking what it lacks on the
/// console, with what the job and the download know (carica_noti).  The
/// records of the result point into \a ril, which must outlive it.  Throws
/// Errore, before any question, when a file of known points cannot be
/// read.
Calcolo calcola(const Rilievo& ril);

/// The same with what is known already read.
Calcolo calcola(const Rilievo& ril, const NotiRilievo& noti);

/// The known points in the order the computation takes them: the job's
/// control points, then the download's of names not among them.
std::vector<PuntoNoto> punti_noti(const NotiRilievo& noti);

}  // namespace zor
