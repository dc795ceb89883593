// A stored download read by its format's reader.
#include "app/lettura_scarichi.h"

#include <utility>

#include <fmt/format.h>

#include "archive/archivio.h"
#include "archive/noti.h"
#include "archive/scarico.h"
#include "instrument/conversione.h"
#include "instrument/formati.h"

namespace zor {

namespace {

// The download's format, told from its first lines.
const Formato* formato_scarico(std::string_view nome, std::string_view ver) {
  return riconosci(inizio_scarico(nome, ver, RIGHE_RICONOSCIMENTO));
}

// A whole download read by \a f's reader; the .RAW file only when the
// reader wants it.
Conversione leggi_salvato(const Formato& f, std::string_view nome,
                          std::string_view ver) {
  std::vector<std::uint8_t> ril = byte_ril(nome, ver);
  return leggi_scarico(f, nome, std::move(ril),
                       f.grezzi ? byte_raw(nome, ver) : std::nullopt);
}

}  // namespace

Elaborazione elabora_scarico(std::string_view nome, std::string_view ver,
                             std::string_view data) {
  Elaborazione e;
  // The format is told from the first lines.  The label family, which
  // may be of any size, is converted as its lines are cut from the file, a
  // block at a time; other makers' downloads are read whole by their reader.
  const std::string inizio = inizio_scarico(nome, ver, RIGHE_RICONOSCIMENTO);
  const Formato* formato = riconosci(inizio);
  if (!formato) {
    e.rifiuto = Elaborazione::Rifiuto::FORMATO;
    e.prima_riga = prima_riga(inizio);
    return e;
  }
  e.conversione.emplace([&] {
    if (!formato->nostro)
      return leggi_salvato(*formato, nome, ver);
    // A received line takes at least four bytes with its CR LF.
    Convertitore conv(nome,
                      static_cast<std::size_t>(dimensione_ril(nome, ver) / 4));
    per_riga_file_ril(nome, ver,
                      [&](std::string_view r) { return conv.riga(r); });
    return std::move(conv).fine();
  }());
  Conversione& c = *e.conversione;
  if (!c.rifiuto.empty()) {
    e.rifiuto = c.non_letto ? Elaborazione::Rifiuto::NON_LEGGIBILE
                            : Elaborazione::Rifiuto::NESSUNA_BATTUTA;
    return e;
  }
  // A known point says where it came from: the download's file and line.
  const std::string ril_file = fmt::format("{}/{}.RIL ", ver, nome);
  for (auto* v : {&c.noti.punti, &c.noti.strumento})
    for (PuntoNoto& p : *v)
      p.origine.insert(0, ril_file);
  for (OrientamentoNoto& o : c.noti.orientamenti)
    o.origine.insert(0, ril_file);
  if (c.solo_coordinate) {
    salva_noti_scarico(nome, ver, c.noti.punti);
    e.rifiuto = Elaborazione::Rifiuto::SOLO_COORDINATE;
    return e;
  }
  Rilievo& ril = c.ril;
  if (ril.rec.empty() || !ril.rec.front().stazione()) {
    e.rifiuto = Elaborazione::Rifiuto::DATI_ERRATI;
    return e;
  }
  ril.data = std::string(data);
  ril.ver = std::string(ver);
  Compagni compagni = nuova_elaborazione(ril, c.noti);
  e.vuoti = std::move(compagni.vuoti);
  e.ripresi = std::move(compagni.ripresi);
  return e;
}

std::size_t punti_salvati(std::string_view nome, std::string_view ver) {
  const Formato* f = formato_scarico(nome, ver);
  if (f && !f->nostro) {
    const std::vector<std::uint8_t> ril = byte_ril(nome, ver);
    std::optional<std::string> raw;
    if (f->grezzi)
      if (const auto b = byte_raw(nome, ver))
        raw.emplace(b->begin(), b->end());
    return punti_scarico(std::string(ril.begin(), ril.end()), std::move(raw));
  }
  std::size_t punti = 0;
  per_riga_file_ril(nome, ver, [&](std::string_view r) {
    punti += riga_punto(r) ? 1 : 0;
    return true;
  });
  return punti;
}

}  // namespace zor
