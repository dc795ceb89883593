// What a download knows, through its conversion and the computation: a
// set-up on known coordinates, an oriented backsight, and the coordinates
// the instrument computed, which the computation must give back.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/calcolo.h"
#include "app/lettura_scarichi.h"
#include "archive/archivio.h"
#include "archive/noti.h"
#include "support/dialogo.h"
#include "support/supporto.h"

namespace zor {
namespace {

// The same survey as each format writes it: ST1 set on known coordinates
// and oriented on the known point K1 (circle 10 gon on an azimuth of 50),
// ST2 observed from ST1, set up on the coordinates computed for it and
// oriented back on ST1; details P1 from ST1 and P2 from ST2.
// The M5 instrument was oriented (Om) and records azimuths; the label
// family's job file gives the backsight's circle (21) and coordinates.
const char* const SCARICHI[] = {"NotiSdr/prima/SCHEDA/NOTI.SDR",
                                "NotiRw5/prima/SCHEDA/NOTI.RW5",
                                "NotiGts7/prima/SCHEDA/NOTI.GT7",
                                "NotiM5/prima/SCHEDA/NOTI.M5",
                                "NotiEtichette/prima/SCHEDA/NOTI.JOB"};

Rilievo converti_testo(const std::string& testo) {
  test::scrivi("LAV/Ver0001/LAV.RIL", testo);
  const Elaborazione e = elabora_scarico("LAV", "Ver0001", "261216");
  EXPECT_EQ(e.rifiuto, Elaborazione::Rifiuto::NESSUNO);
  return carica_rilievo("LAV", "Ver0001", "ElabVer0001");
}

Rilievo converti(const char* scarico) {
  return converti_testo(test::leggi(std::string(ZOR_CASI) + "/" + scarico));
}

// The computed coordinates of \a nome observed from \a stazione.
const Calcolato* calcolato(const Calcolo& c, std::string_view stazione,
                           std::string_view nome) {
  for (const StazioneCalcolata& s : c.stazioni)
    if (s.stazione->nome == stazione)
      for (const Calcolato& k : s.calcolati)
        if (k.rec->nome == nome)
          return &k;
  return nullptr;
}

TEST(NotiScarico, CoordinateDelloStrumentoAlMillimetro) {
  for (const char* scarico : SCARICHI) {
    SCOPED_TRACE(scarico);
    test::CartellaLavori dir;
    const Rilievo ril = converti(scarico);
    const NotiRilievo noti = carica_noti(ril, ConStrumento::SI);
    ASSERT_EQ(noti.scarico.punti.size(), 3u);  // ST1, K1, ST2
    ASSERT_EQ(noti.scarico.strumento.size(), 3u);  // P1, ST2, P2
    test::DialogoProva d;
    const Calcolo c(ril, d, punti_noti(noti), noti.scarico.orientamenti);
    for (const std::string& r : d.righe)
      EXPECT_FALSE(r.starts_with("?")) << r;
    for (const PuntoNoto& p : noti.scarico.strumento) {
      SCOPED_TRACE(p.nome);
      const Calcolato* k = calcolato(c, p.codice, p.nome);
      ASSERT_NE(k, nullptr);
      EXPECT_NEAR(k->e, p.e, 0.0005);
      EXPECT_NEAR(k->n, p.n, 0.0005);
      EXPECT_NEAR(k->q, p.q, 0.0005);
    }
  }
}

// Whether an SDR set-up's horizontal readings are circle readings, to be
// turned by the 07 record's azimuth less its circle, or azimuths already:
// computed both ways, only the first gives the instrument's coordinates.
TEST(NotiScarico, LettureSdrSonoDelCerchio) {
  test::CartellaLavori dir;
  const Rilievo ril = converti(SCARICHI[0]);
  const NotiRilievo noti = carica_noti(ril, ConStrumento::SI);
  ASSERT_EQ(noti.scarico.orientamenti.size(), 2u);
  EXPECT_NEAR(noti.scarico.orientamenti[0].correzione, 40.0, 1e-9);
  const PuntoNoto& p1 = noti.scarico.strumento.front();
  ASSERT_EQ(p1.nome, "P1");
  // Station ST1 typed, its readings taken as azimuths (correction 0).
  test::DialogoProva azimut({1000.0, 2000.0, 100.0, 0.0});
  const Calcolo come_azimut(ril, azimut);
  const Calcolato* a = calcolato(come_azimut, "ST1", "P1");
  ASSERT_NE(a, nullptr);
  EXPECT_GT(std::hypot(a->e - p1.e, a->n - p1.n), 1.0);
  // The same with the recorded orientation: no question for it.
  test::DialogoProva cerchio({1000.0, 2000.0, 100.0});
  const Calcolo come_cerchio(ril, cerchio, {}, noti.scarico.orientamenti);
  const Calcolato* k = calcolato(come_cerchio, "ST1", "P1");
  ASSERT_NE(k, nullptr);
  EXPECT_NEAR(k->e, p1.e, 0.0005);
  EXPECT_NEAR(k->n, p1.n, 0.0005);
}

// Station S1 on known coordinates, its readings azimuths as the comments
// say, although the ST record gives the backsight K1 an azimuth of 50 and
// a circle of 10; the coordinates the instrument computed for each shot.
const char* const NIKON_AZIMUT =
    "CO,Nikon RAW data format V2.00\n"
    "CO,Dist Units: Metres\n"
    "CO,Angle Units: Gons\n"
    "CO,Zero VA: Zenith\n"
    "CO,Coord Order: ENZ\n"
    "CO,HA Raw data: Azimuth\n"
    "UP,S1,,1000.000,2000.000,100.000,STAZ\n"
    "ST,S1,,K1,,1.550,50.0000,10.0000\n"
    "SS,P1,1.600,100.000,100.0000,100.0000,10:00:00,MURO\n"
    "CC,P1,,1100.000,2000.000,99.950,MURO\n"
    "SS,P2,1.600,50.000,150.0000,98.0000,10:01:00,MURO\n"
    "CC,P2,,1035.338,1964.662,101.521,MURO\n"
    "SS,P3,1.600,35.250,310.5000,101.5000,10:02:00,SIEPE\n"
    "CC,P3,,965.238,2005.786,99.120,SIEPE\n";

// Whether a recorded orientation is a correction still to apply or one the
// instrument applied already, its readings being azimuths: computed both
// ways, from the first station typed in, only a correction of 0 gives the
// coordinates the instrument computed.  \a registrata is what the download
// records: M5's Om, Nikon's azimuth less circle.
TEST(NotiScarico, LettureGiaAzimut) {
  struct Caso {
    const char* descrizione;
    std::string scarico;
    const char* stazione;
    double registrata;
  };
  const Caso casi[] = {
      {"M5 Om", test::leggi(std::string(ZOR_CASI) + "/" + SCARICHI[3]),
       "ST1", 40.0},
      {"Nikon HA Raw data: Azimuth", NIKON_AZIMUT, "S1", 40.0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    test::CartellaLavori dir;
    const Rilievo ril = converti_testo(c.scarico);
    const NotiRilievo noti = carica_noti(ril, ConStrumento::SI);
    ASSERT_FALSE(noti.scarico.orientamenti.empty());
    EXPECT_EQ(noti.scarico.orientamenti[0].stazione, c.stazione);
    EXPECT_EQ(noti.scarico.orientamenti[0].correzione, 0.0);
    ASSERT_FALSE(noti.scarico.strumento.empty());
    const PuntoNoto& p1 = noti.scarico.strumento.front();
    ASSERT_EQ(p1.nome, "P1");
    test::DialogoProva come_azimut({1000.0, 2000.0, 100.0});
    const Calcolo a(ril, come_azimut, {}, noti.scarico.orientamenti);
    const Calcolato* ka = calcolato(a, c.stazione, "P1");
    ASSERT_NE(ka, nullptr);
    EXPECT_NEAR(ka->e, p1.e, 0.0005);
    EXPECT_NEAR(ka->n, p1.n, 0.0005);
    EXPECT_NEAR(ka->q, p1.q, 0.0005);
    test::DialogoProva corretta({1000.0, 2000.0, 100.0, c.registrata});
    const Calcolo k(ril, corretta);
    const Calcolato* kk = calcolato(k, c.stazione, "P1");
    ASSERT_NE(kk, nullptr);
    EXPECT_GT(std::hypot(kk->e - p1.e, kk->n - p1.n), 1.0);
  }
}

}  // namespace
}  // namespace zor
