// The listing of a job's received data, line by line.
#include "instrument/stampa_ricevuti.h"

#include <map>

#include <fmt/format.h>

#include "base/numeri.h"

namespace zor {

namespace {

// One row of the table; the column heading uses it too.  A value wider than
// its column pushes the rest of the row to the right.
std::string riga_tabella(std::string_view staz, std::string_view punto,
                         std::string_view cod, std::string_view h,
                         std::string_view hz, std::string_view v,
                         std::string_view dist) {
  // Text columns are right-aligned except the point name, which is left-aligned, so the heading
  // row lines up with the data rows.
  return fmt::format("{:>6} {:<5} {:>3} {:>7} {:>10} {:>10} {:>10}", staz,
                     punto, cod, h, hz, v, dist);
}

}  // namespace

std::vector<std::string> righe_ricevuti(const std::vector<std::string>& righe,
                                        std::string_view nome,
                                        std::string_view ver,
                                        std::string_view data) {
  // Adapts the held lines to the callback form. It stops at the first line whose handler returns
  // false, but the listing's handler always returns true, so every line is visited.
  return righe_ricevuti(
      [&](const std::function<bool(std::string_view)>& riga) {
        for (const std::string& r : righe)
          if (!riga(r))
            return;
      },
      nome, ver, data);
}

std::vector<std::string> righe_ricevuti(
    const std::function<void(const std::function<bool(std::string_view)>&)>&
        per_riga,
    std::string_view nome, std::string_view ver, std::string_view data) {
  std::vector<std::string> out = {
      fmt::format("ZOR - DATI RICEVUTI   Lavoro: {} {}   {}", nome, ver, data),
      "",
      riga_tabella("Staz.", "Punto", "Cod", "H pr.", "Hz", "V", "Dist.inc."),
      std::string(58, '-'),
  };
  // Label 3 only reaches a station heading printed after it, and it carries over to later
  // stations. A station met before any 3 shows 0.0.
  std::string h_strumento = "0.0";
  // A code from label 4 sticks to each following point until another 4 replaces it.
  std::string cod;
  // Holds the open point's values. std::less<> lets find take a string_view without building a
  // string.
  std::map<std::string, std::string, std::less<>> riga;  // label -> value
  // Flushes the open point as one row with the station column blank. When no point is open it adds
  // nothing, so calling it at a station or at the end is harmless.
  const auto scrivi = [&] {
    if (riga.empty())
      return;
    const auto v = [&](std::string_view e) {
      const auto it = riga.find(e);
      return it == riga.end() ? std::string() : it->second;
    };
    out.push_back(
        riga_tabella("", v("5"), v("4"), v("6"), v("7"), v("8"), v("9")));
    riga.clear();
  };
  per_riga([&](std::string_view r) {
    // The label is the text before the first '='. A line without '=' becomes a label with an empty
    // value, for example "5=P12" gives label 5 and value P12.
    const std::size_t uguale = r.find('=');
    const std::string etichetta(r.substr(0, uguale));
    const std::string valore(
        uguale == std::string_view::npos ? std::string_view() : r.substr(uguale + 1));
    if (etichetta == "3") {
      h_strumento = valore;
    } else if (etichetta == "2") {
      // The pending point is written before the new heading so it stays under its own station.
      scrivi();
      out.emplace_back();
      out.push_back(
          fmt::format("STAZIONE {}   H strumento {}", valore, h_strumento));
    } else if (etichetta == "4") {
      cod = valore;
    } else if (etichetta == "5") {
      scrivi();
      riga["5"] = valore;
      riga["4"] = cod;
    } else if (etichetta == "6" || etichetta == "7" || etichetta == "8" ||
               etichetta == "9") {
      // A repeated label overwrites the earlier value. Values arriving before any 5 still form a
      // row, with an empty point name.
      riga[etichetta] = valore;
    }
    return true;
  });
  scrivi();
  return out;
}

std::vector<std::string> righe_lette(const Conversione& c,
                                     const std::vector<std::string>& ricevute,
                                     std::string_view nome,
                                     std::string_view ver,
                                     std::string_view data) {
  std::vector<std::string> out = {
      fmt::format("ZOR - DATI RICEVUTI   Lavoro: {} {}   {}", nome, ver, data),
      "Formato: " + c.formato,
      "",
  };
  // A refused download lists the reason and the raw lines in place of the table.
  if (!c.rifiuto.empty()) {
    out.push_back(c.rifiuto);
    out.push_back("Righe come ricevute:");
    out.emplace_back();
    out.insert(out.end(), ricevute.begin(), ricevute.end());
    return out;
  }
  out.insert(out.end(), {
      riga_tabella("Staz.", "Punto", "Cod", "H pr.", "Hz", "V", "Dist.inc."),
      std::string(58, '-'),
  });
  for (const Record& r : c.ril.rec) {
    if (r.stazione()) {
      out.emplace_back();
      out.push_back(fmt::format("STAZIONE {}   H strumento {}", r.nome,
                                fisso(r.h, 3)));
      continue;
    }
    // Type '.' and code 0 show as blank cells.
    out.push_back(riga_tabella(
        r.tipo == '.' ? "" : std::string_view(&r.tipo, 1), r.nome,
        r.cod ? std::to_string(r.cod) : std::string(), fisso(r.h, 3),
        fisso(r.az, 4), fisso(r.zen, 4), fisso(r.dist, 3)));
  }
  return out;
}

}  // namespace zor
