// The start-up offer to move loose job files of the older flat layout into
// job folders.
#pragma once

namespace zor {

/// The start-up dialogue; shows nothing when there is nothing to move.
void controlla_sparsi();

}  // namespace zor
