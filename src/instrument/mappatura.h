// The one road from any download format to survey records: face pairing,
// names, codes, the pending backsight, the station a download may lack, and
// the summary.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "formats/punti_noti.h"
#include "formats/rilievo.h"
#include "instrument/unita.h"
#include "instrument/unita_incerte.h"

namespace zor {

/// A download's lines in order, for a reader that needs no more than
/// them: each call hands every line to \a riga, until it returns false.
/// It may be called again, and walks the lines again.
using Righe =
    std::function<void(const std::function<bool(std::string_view)>& riga)>;

/// What one point or reference object of a download says, in gon and
/// metres.  NESSUNO marks what the download did not give.
struct Osservazione {
  std::string nome;       // padding and zero fill already removed
  double hz = NESSUNO;    // horizontal direction, face I or the only one
  double v = NESSUNO;     // zenith angle
  double hz2 = NESSUNO;   // face II readings in the same record
  double v2 = NESSUNO;
  double sd = NESSUNO;    // slope distance; 0 is "not measured"
  double hd = NESSUNO;    // horizontal distance, used when sd is missing
  double th = NESSUNO;    // target height; NESSUNO: the latest one given
  std::string codice;     // numeric: the typology code; text: description
  int cod = 0;            // the typology code when codice is empty
  bool faccia2 = false;   // the whole record is a face II reading
  bool indietro = false;  // a reference object, i.e. a backsight
  std::size_t riga = 0;   // line of the download, from 1
};

struct Conversione {
  Rilievo ril;  // no download or elaboration set
  int letti = 0;
  int scartati = 0;
  /// The summary's line naming the format and its units; empty for the
  /// plain label stream, whose summary stays as it always was.
  std::string formato;
  /// Summary lines after the counts: inserted station, averaged faces,
  /// names of sights kept apart, shortened names, discarded lines and
  /// values with their line numbers.
  std::vector<std::string> note;
  /// Why nothing was converted although the format was read; empty when
  /// the survey may be stored.
  std::string rifiuto;
  /// The download declares no units of a kind and none was chosen: read
  /// again with the units chosen (UnitaScelte) before it is stored.
  std::optional<UnitaIncerte> incerte = std::nullopt;
  /// No observation, but coordinates: the download is its known points
  /// (noti.punti) and makes no survey.
  bool solo_coordinate = false;
  /// What the download knows besides its observations, under the survey's
  /// names: the coordinates it states (station set-ups, coordinate
  /// records, a backsight's) in the order they came, the first of a name
  /// kept; one orientation per set-up at most; the instrument's computed
  /// coordinates.  Origins are "riga N" of the download.
  NotiScarico noti = {};
};

/// Collects the stations and observations of a download and makes the
/// survey of them.  Readers of every format feed it; counts of lines read
/// and discarded are kept here.
class Mappatura {
 public:
  /// The survey is of job \a nome_lavoro and has no date: the one who
  /// stores it dates it.
  explicit Mappatura(std::string_view nome_lavoro);

  void letta() { ++c_.letti; }
  /// Counts one discarded line or item; \a riga 0 is no line of its own.
  /// A line discarded again, for another reason, is listed and not counted
  /// twice.
  void scarta(std::size_t riga, std::string_view motivo);
  /// A value of line \a riga left out while the rest of the line is read
  /// (a word of a block that cannot be read): listed apart, under its own
  /// heading; the line is not a discarded one.
  void valore_scartato(std::size_t riga, std::string_view motivo);

  // Every height and value reaches the survey through the calls below,
  // which keep out what the survey file cannot store: one beyond the
  // file's numbers, infinity, and, unless senza_limite_altezze was called,
  // a height of 1000 m or more (a misread value).  Such a value is a
  // discarded line with its reason, never a survey that cannot be saved.

  /// Our own label family stores every height the file can hold, as it
  /// always has: no 1000 m limit.
  void senza_limite_altezze() { limite_altezze_ = false; }
  /// True when height \a h may be stored (NESSUNO may): for a reader that
  /// leaves a height out of a line whose other values it keeps.
  bool altezza_registrabile(double h) const;

  /// A station set-up; \a ih NESSUNO is 0.  A height out of range is
  /// discarded, the station kept with 0: the sights after it stay its own.
  void stazione(std::string nome, double ih, std::size_t riga);
  /// The instrument height given after its station (label 3 after 2), or
  /// beside observations before any station: the station put before them
  /// takes the first such height.  NESSUNO changes nothing.  False, the
  /// line discarded, when out of range.
  bool altezza_strumento(double ih, std::size_t riga);
  /// The target height of the observations to come; NESSUNO changes
  /// nothing.  False, the line discarded and the height before it kept,
  /// when out of range.
  bool altezza_prisma(double th, std::size_t riga);
  /// An observation.  One missing Hz, or V and distance both missing,
  /// discards it, and so does a value out of range, its target height's
  /// included.  A face II reading is averaged with the face I reading of
  /// the same name in the same station block when the two agree within 6'
  /// and 0.1 m; two readings that do not agree, in one record or two, are
  /// two targets that share a name: both are stored, face II reduced, and
  /// the summary names them.  Nothing is dropped for disagreeing.
  void osservazione(Osservazione o);
  /// An observation record taken as it is (the plain label stream's);
  /// discarded when a value is out of range.
  void aggiungi(Record r, std::size_t riga);
  // A backsight whose reading may come after it: a download gives the
  // circle set on the backsight point before, maybe, a reading to that
  // point.  The mapping holds it until the reader stores or drops it; the
  // reader's format decides when.

  /// Holds a backsight to \a nome with circle reading \a hz (gon, NESSUNO
  /// when not known yet), from line \a riga, replacing (not storing) one
  /// held before.
  void sospendi(std::string nome, double hz, std::size_t riga) {
    Osservazione o;
    o.nome = std::move(nome);
    o.hz = hz;
    o.indietro = true;
    o.riga = riga;
    sospesa_ = std::move(o);
  }
  /// The backsight held, nullptr when none.
  Osservazione* sospesa() { return sospesa_ ? &*sospesa_ : nullptr; }
  /// Stores the backsight held, if any, as an observation.
  void sospesa_via();
  /// Drops the backsight held: a reading to its point came instead.
  void sospesa_letta() { sospesa_.reset(); }
  /// Observation \a o of a station whose backsight point is \a indietro
  /// ("" when it has none): a reading to that point is the backsight
  /// itself and takes the place of the one held; any other reading stores
  /// the held one first.
  void osservazione_dopo_indietro(Osservazione o, std::string_view indietro) {
    o.indietro = !indietro.empty() && o.nome == indietro;
    if (o.indietro)
      sospesa_letta();
    sospesa_via();
    osservazione(std::move(o));
  }

  /// A record holding only coordinates: counted, not stored.
  void coordinate() { ++coordinate_; }

  // What a download knows of coordinates and orientation.  Names are the
  // download's own until fine() gives them the survey's; a value NESSUNO
  // is not known (a height may be missing, east and north may not).

  /// Coordinates the download states for point \a nome at line \a riga: a
  /// station set on them, a backsight's, a keyed point.  The first
  /// coordinates of a name hold; later ones are dropped, as are east or
  /// north missing or beyond the file's numbers.
  void punto_noto(std::string nome, double e, double n, double q,
                  std::string codice, std::size_t riga);
  /// Coordinates the instrument computed for point \a nome observed from
  /// the current station: a check, never fixed.
  void coordinate_strumento(std::string nome, double e, double n, double q,
                            std::size_t riga);
  /// A coordinate record of a point that an observation of the current
  /// station block has already measured: the instrument's computed
  /// coordinates of it, then; otherwise a known point.
  void coordinate_lette(std::string nome, double e, double n, double q,
                        std::string codice, std::size_t riga);
  /// True when the current station block holds an observation of \a nome.
  bool osservato_qui(std::string_view nome) const;
  /// The orientation the download recorded for the current station: the
  /// correction (gon) that turns its circle readings into azimuths, from
  /// line \a riga.  A later one for the same set-up replaces it; one
  /// before any station is dropped.
  void orientamento(double correzione, std::size_t riga);
  /// The summary's format line.
  void formato(std::string testo) { c_.formato = std::move(testo); }
  /// Records so far.
  std::vector<Record>& record() { return c_.ril.rec; }
  /// Room for \a record records (at most the file's), made once rather
  /// than grown a doubling at a time: a download of 30,000 sights would
  /// otherwise clear and copy its records about twice.
  void riserva(std::size_t record);
  /// riserva() for a download of \a byte bytes read whole: a record of
  /// another maker's download takes a line of 48 bytes or more, so room
  /// for that many is never short on a real download; pages beyond those
  /// used are never touched.
  void riserva_scarico(std::size_t byte) { riserva(byte / 48 + 1); }

  /// The survey; a backsight still held is stored first.  \a semplice keeps the
  /// plain label stream's rules: names cut to their first five characters,
  /// nothing inserted or dropped, no notes.  Otherwise a station is put before
  /// observations that have none, names are shortened without two of them
  /// meeting, angle-only sights that are no backsight are discarded, and a
  /// download with no observation is refused, unless it holds coordinates: then
  /// it is solo_coordinate.
  Conversione fine(bool semplice) &&;

 private:
  // What a record's fields do not say.  Until fine() a record's name is
  // the download's own, whatever its length.
  struct Origine {
    std::size_t riga;
    bool solo_angoli;
    bool indietro;
    bool accoppiato;  // face II already averaged in, or nothing to pair
  };

  Conversione c_;
  std::vector<Origine> origini_;  // one per record
  std::size_t blocco_ = 0;        // first record of the current station block
  double th_ = 0.0;
  double ih_ = NESSUNO;  // the first height given before any station
  bool limite_altezze_ = true;
  // Throws Errore when one more record would make the survey larger than
  // its file can hold.
  void spazio(std::size_t riga) const;
  bool stazione_ = false;  // a station has come
  std::size_t scartata_ = 0;  // the latest line discarded
  int coordinate_ = 0;
  int facce_ = 0;                 // face pairs averaged
  std::optional<Osservazione> sospesa_;
  std::vector<std::string> scarti_;
  int valori_ = 0;                     // values left out of lines kept
  std::vector<std::string> valori_scartati_;
  std::vector<std::string> ripetuti_;  // names of sights kept apart
  std::unordered_set<std::string> ripetuti_visti_;
  void ripetuto(const std::string& nome);
  void separa_facce(Osservazione o);
  // Set-ups of each station name so far, to tell a repeated set-up's
  // orientation from the first one's.
  std::unordered_map<std::string, int> volte_;
  std::unordered_map<std::string, std::size_t> noti_visti_;
};

/// The survey name of every download name: a name of up to five characters
/// stays as it is; a longer one keeps its last five, and when those already
/// name another point, its last four after the first free letter A-Z, then
/// its last three after the first free pair of letters.  Two different
/// names never meet.  In first-seen order; returns the new names.
std::vector<std::string> nomi_corti(const std::vector<std::string>& nomi);

/// A download's name as a reason in the summary shows it: "(senza nome)"
/// for an empty one, so that no reason reads "punto  senza ...".
std::string nome_in_nota(std::string_view nome);

/// Leading zeros of a zero-filled name removed ("00000017" is "17", a name
/// of zeros only is "0").
std::string senza_zeri(std::string_view nome);

}  // namespace zor
