// The report and the drawing of command 18: traverse closure, repeated
// points and a picture of the survey.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "survey/calcolo.h"
#include "survey/verifica.h"

namespace zor {

/// The lines of the check report: a heading with \a titolo, the closures
/// (or one line for an open traverse), the tolerance line in metres and the
/// repeated points, those beyond \a tolleranza marked.
std::vector<std::string> righe_verifica(std::string_view titolo,
                                        const std::vector<Chiusura>& chiusure,
                                        const std::vector<Ripetuto>& ripetuti,
                                        double tolleranza);

/// The survey as an SVG drawing for an A4 landscape page (297 x 210 mm):
/// stations as triangles, the sights between stations as traverse legs,
/// detail points as dots with their names, the repeated points beyond
/// \a tolleranza in red, a scale bar, a north arrow, \a titolo and \a data.
/// Names are drawn only where they collide with no other name, so that
/// large surveys stay readable.
std::string svg_rilievo(const std::vector<StazioneCalcolata>& stazioni,
                        const std::vector<Ripetuto>& ripetuti,
                        double tolleranza, std::string_view titolo,
                        std::string_view data);

}  // namespace zor
