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
const char* const SCARICHI[] = {"NotiSdr/prima/SCHEDA/NOTI.SDR",
                                "NotiRw5/prima/SCHEDA/NOTI.RW5",
                                "NotiGts7/prima/SCHEDA/NOTI.GT7"};

Rilievo converti(const char* scarico) {
  test::scrivi("LAV/Ver0001/LAV.RIL",
               test::leggi(std::string(ZOR_CASI) + "/" + scarico));
  const Elaborazione e = elabora_scarico("LAV", "Ver0001", "261216");
  EXPECT_EQ(e.rifiuto, Elaborazione::Rifiuto::NESSUNO);
  return carica_rilievo("LAV", "Ver0001", "ElabVer0001");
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
    const NotiRilievo noti = carica_noti(ril);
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
  const NotiRilievo noti = carica_noti(ril);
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

}  // namespace
}  // namespace zor
