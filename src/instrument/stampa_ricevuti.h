// The listing of a job's received data, line by line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "instrument/mappatura.h"

namespace zor {

/// The lines of the listing of \a righe (received lines of download \a ver
/// of job \a nome), dated \a data (DD/MM/YYYY): a heading per station and
/// one row per point, values exactly as received.
std::vector<std::string> righe_ricevuti(const std::vector<std::string>& righe,
                                        std::string_view nome,
                                        std::string_view ver,
                                        std::string_view data);

/// The same, the received lines coming from \a per_riga, which hands each
/// to the function it is given (as per_riga_file_ril does): the lines need
/// not be held all at once.
std::vector<std::string> righe_ricevuti(
    const std::function<void(const std::function<bool(std::string_view)>&)>&
        per_riga,
    std::string_view nome, std::string_view ver, std::string_view data);

/// The listing of a download of another maker's format, read by its reader
/// into \a c: the same table, with the values in gon and metres as the
/// survey will hold them (Hz and V with 4 decimals, lengths with 3), a line
/// naming the format after the first, and a station heading per set-up.
/// A download its reader refuses (coordinates only, a format told apart
/// but not read yet) has, in place of the empty table, the reason and the
/// lines as received, \a ricevute.
std::vector<std::string> righe_lette(const Conversione& c,
                                     const std::vector<std::string>& ricevute,
                                     std::string_view nome,
                                     std::string_view ver,
                                     std::string_view data);

}  // namespace zor
