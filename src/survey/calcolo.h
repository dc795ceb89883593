// Coordinates of the stations and points of a survey: a traverse in file
// order with polar reduction of every observation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/punti_noti.h"
#include "formats/rilievo.h"

namespace zor {

/// Azimuth in gon from point 1 to point 2, clockwise from North, reduced
/// into [0, 400) by the truncated remainder plus 400 when negative.
/// Two coincident points give 0.
double azimut(double e1, double n1, double e2, double n2);

/// One observation with its coordinates.
struct Calcolato {
  const Record* rec;
  double e, n, q;
  double az_or;    // oriented azimuth, gon, [0, 400)
  double dist_or;  // horizontal distance
};

/// One station block with observations, with its coordinates.
struct StazioneCalcolata {
  const Record* stazione;
  double e, n, q;
  double corr;       // orientation correction, reduced into [0, 400)
  std::string mira;  // the backsight that gave corr; "" when typed
  std::vector<Calcolato> calcolati;
};

/// What the computation prints and asks: a command gives the console,
/// tests give their own answers.
class Dialogo {
 public:
  virtual ~Dialogo() = default;
  virtual void scrivi(std::string_view riga) = 0;
  virtual double chiedi_num(std::string_view prompt, double def) = 0;
};

/// The computation.  The records of the result point into the survey given,
/// which must outlive the Calcolo.
class Calcolo {
 public:
  std::vector<StazioneCalcolata> stazioni;

  /// Runs the whole computation; the coordinates and corrections it lacks
  /// are asked of \a dialogo.
  ///
  /// What is known before it is not asked, and a line to \a dialogo says
  /// where it came from.  A station named as one of \a noti is placed on
  /// it (a missing height alone is asked, unless a sight reached the point
  /// first); a backsight to one of them orients its station as a backsight
  /// to a computed point does; a station that no backsight orients takes
  /// the correction of \a orientamenti for its set-up, when there is one.
  /// Of two known points of one name the first holds, so the job's control
  /// points go before the download's.  Known points are fixed: a sight to
  /// one never moves it.  With nothing known the computation is as it
  /// always was.
  Calcolo(const Rilievo& ril, Dialogo& dialogo,
          const std::vector<PuntoNoto>& noti = {},
          const std::vector<OrientamentoNoto>& orientamenti = {});
};

}  // namespace zor
