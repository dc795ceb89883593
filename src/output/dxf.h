// The DXF drawing (AutoCAD Release 12, "AC1009") of a PQR point file.
//
// Every line is a group code or a value, ending in CR LF, in Windows-1252.
// The drawing holds a header with $ACADVER, a layer table ("PUNTI",
// "STAZIONI", "NUMERI", "QUOTE", then the layers derived from point
// descriptions), and for every point a POINT with two TEXT labels: its name
// on "NUMERI" and its height on "QUOTE".
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/tampone.h"
#include "output/pqr.h"

namespace zor {

/// The layer name derived from a point description: upper-cased, every
/// character but a letter or digit replaced by "_", first 31 characters.
/// "Casa n.12" gives "CASA_N_12".
std::string nome_layer(std::string_view descr);

/// The layer list: the four fixed layers, then the distinct derived layers
/// of non-station points with a description, sorted by character code.  A
/// name is listed once even when it equals a fixed layer or when two names
/// come out the same in Windows-1252 (Greek capitals both become "?").
std::vector<std::string> elenco_layer(const std::vector<PuntoPqr>& punti);

/// Where a drawing's points come from: called with a function, it gives it
/// every point, in order; a point may be reused from one call to the next.
/// The drawing goes through its points twice: for its layer table, asking
/// only for the stations and descriptions (Lettura::DESCRIZIONI), then for
/// its entities.
using PuntiDxf = std::function<void(
    Lettura cosa, const std::function<void(const PuntoPqr&)>& dai)>;

/// The points of a list, in its order; the list must outlive the source.
PuntiDxf punti_dxf(const std::vector<PuntoPqr>& punti);

/// The drawing of \a punti with text height \a h, into \a uscita.
/// Returns the points drawn.
std::size_t scrivi_dxf(const PuntiDxf& punti, double h, Tampone& uscita);

/// The bytes of the drawing of \a punti with text height \a h.
std::string testo_dxf(const std::vector<PuntoPqr>& punti, double h);

}  // namespace zor
