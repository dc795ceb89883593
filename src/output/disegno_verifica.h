// The drawing of command 18: the computed survey on an A4 sheet, as SVG
// for the browser.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/tampone.h"
#include "survey/calcolo.h"
#include "survey/verifica.h"

namespace zor {

/// The survey as an SVG drawing for an A4 landscape page (297 x 210 mm):
/// stations as triangles, the sights between stations as traverse legs,
/// detail points as dots with their names, the repeated points beyond
/// \a tolleranza in red, a scale bar, a north arrow, \a titolo and \a data.
/// Names are drawn only where they collide with no other name, so that
/// large surveys stay readable.  Stations and points whose coordinates the
/// sheet cannot place (beyond 1e9 m, infinite or NaN) are not drawn and do
/// not stretch the drawing; a red line under the frame names them.  Control
/// characters in a text, DEL included, are drawn as "?".  With \a noti the
/// red points \a ripetuti include points compared with known points, and
/// the legend says so.
std::string svg_rilievo(const std::vector<StazioneCalcolata>& stazioni,
                        const std::vector<Ripetuto>& ripetuti,
                        double tolleranza, std::string_view titolo,
                        std::string_view data, bool noti = false);
/// The same drawing into \a uscita.
void scrivi_svg_rilievo(const std::vector<StazioneCalcolata>& stazioni,
                        const std::vector<Ripetuto>& ripetuti,
                        double tolleranza, std::string_view titolo,
                        std::string_view data, Tampone& uscita,
                        bool noti = false);

}  // namespace zor
