// Command 2: the listing of a job's received data, printed or saved.
#include "app/stampa_dati_ricevuti.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "app/console.h"
#include "app/conversione_dati.h"
#include "app/uscita.h"
#include "archive/archivio.h"
#include "archive/scarico.h"
#include "base/data.h"
#include "formats/ril.h"
#include "instrument/formati.h"
#include "instrument/stampa_ricevuti.h"
#include "platform/orologio.h"

namespace zor {

void stampa_ricevuti(Cfg& cfg) {
  titolo("STAMPA DATI RICEVUTI");
  const std::optional<Scarico> s = chiedi_scarico();
  if (!s)
    return;
  const std::string& nome = s->nome;
  const std::string& ver = s->ver;
  std::cout << titolo_lavoro(nome, ver) << '\n';
  const std::string data = testo_data(piattaforma::adesso());
  // The label family is listed as received, its lines coming off the file
  // as the listing is built, so that a large .RIL is never held whole;
  // another maker's words mean nothing to a reader until they are decoded.
  const Formato* f = riconosci(inizio_scarico(nome, ver, RIGHE_RICONOSCIMENTO));
  std::vector<std::string> righe;
  if (!f || f->nostro) {
    righe = righe_ricevuti(
        [&s](const std::function<bool(std::string_view)>& riga) {
          per_riga_file_ril(s->nome, s->ver, riga);
        },
        nome, ver, data);
  } else {
    const std::vector<std::uint8_t> ril = byte_ril(nome, ver);
    righe = righe_lette(
        leggi_scarico(*f, nome, ril,
                      f->grezzi ? byte_raw(nome, ver) : std::nullopt),
        righe_ril({reinterpret_cast<const char*>(ril.data()), ril.size()}),
        nome, ver, data);
  }
  emetti(righe, file_scarico(nome, ver, "R.PRN").string(), cfg);
  attendi();
}

}  // namespace zor
