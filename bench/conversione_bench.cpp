// Converting a received stream of 30,000 points, and the receive loop
// taking in the same stream as raw bytes; each format's reader converting a
// download of 30,000 observations from its bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "instrument/conversione.h"
#include "instrument/formati.h"
#include "instrument/ricezione.h"

namespace {

// Every generator below emits this many observations, and each benchmark reports iterations ×
// PUNTI items, so the rates of all formats compare as observations per second.
constexpr int PUNTI = 30000;

// A stream as the instrument sends it: a station every 100 points, each
// point with code, prism height, Hz, V and slope distance.
std::string flusso() {
  std::string s;
  for (int i = 0; i < PUNTI; ++i) {
    // A station header opens every 100 points, so 30,000 points give stations S0 to S299; point
    // 250 falls under S2.
    if (i % 100 == 0)
      s += fmt::format("2=S{}\r\n3=1.550\r\n", i / 100);
    // Codes cycle 1 to 99 and names are i itself, since i never reaches 100,000; Hz is i·0.37
    // wrapped below 400, e.g. i = 2000 gives 740 − 400 = 340.0000; the distance grows by a
    // millimetre a point, from 25.431 to 55.430.
    s += fmt::format("4={}\r\n5={}\r\n6=1.700\r\n7={:.4f}\r\n8=99.8765\r\n"
                     "9={:.3f}\r\n",
                     i % 99 + 1, i % 100000, (i * 0.37) - 400 * int(i * 0.37 / 400),
                     25.431 + i * 1e-3);
  }
  return s + "$\r\n";
}

void BM_Converti(benchmark::State& state) {
  // The stream is split into lines once, outside the timed loop, so only converti is measured.
  const std::vector<std::string> righe = zor::righe_ril(flusso());
  for (auto _ : state) {
    zor::Conversione c = zor::converti(righe, "BENCH");
    // Touching the records keeps the conversion from being optimised away.
    benchmark::DoNotOptimize(c.ril.rec.data());
  }
  state.SetItemsProcessed(state.iterations() * PUNTI);
}
BENCHMARK(BM_Converti)->Unit(benchmark::kMillisecond);

// The same survey in the label family's job-file form: units word for
// metres and DDD.MMSS, face I and face II readings, horizontal distances.
std::string flusso_esteso() {
  std::string s = "0=BENCH\r\n23=0012\r\n";
  for (int i = 0; i < PUNTI; ++i) {
    if (i % 100 == 0)
      s += fmt::format("2=S{}\r\n3=1.550\r\n", i / 100);
    const int gradi = (i * 7) % 180;
    s += fmt::format("0=point\r\n5={}\r\n4=MURO\r\n6=1.700\r\n"
                     "24={}.{:02d}{:02d}\r\n25=89.5930\r\n"
                     "17={}.{:02d}{:02d}\r\n18=270.0030\r\n11={:.3f}\r\n",
                     i % 100000, gradi, i % 60, (i * 3) % 60, gradi + 180,
                     i % 60, (i * 3) % 60,
                     25.431 + i * 1e-3);
  }
  return s;
}

// The same survey as GSI blocks: a station block every 100 observations,
// each observation with name, Hz, V, slope distance and target height.
std::string flusso_gsi(bool sedici) {
  // GSI16 words carry 16 digits and each line starts with '*'; GSI8 words carry 8 digits and no
  // prefix.
  const int w = sedici ? 16 : 8;
  const auto parola = [&](std::string_view testa, long long v) {
    // Pads the value with zeros to the word width and ends the word with a space: width 8 and 1550
    // give "00001550 ".
    return fmt::format("{}{:0{}} ", testa, v, w);
  };
  std::string s;
  for (int i = 0; i < PUNTI; ++i) {
    if (sedici)
      s += '*';
    if (i % 100 == 0) {
      s += parola("110001+", i / 100) + parola("88..10+", 1550) + "\r\n";
      // The station line has used the '*' written above, so the observation line that follows
      // needs its own.
      if (sedici)
        s += '*';
    }
    s += parola("110002+", i % 100000) +
         parola("21.102+", (i * 37) % 40000000) + parola("22.102+", 9987650) +
         parola("31..00+", 25431 + i) + parola("87..10+", 1700) + "\r\n";
  }
  return s;
}

// The same survey as SDR33 records: a station and its target height every
// 100 observations, each observation with SD, V and Hz in decimal degrees.
std::string flusso_sdr() {
  const auto campo = [](std::string t) {
    // resize both pads and truncates, so every field is exactly 16 characters wide.
    t.resize(16, ' ');
    return t;
  };
  std::string s = "00NM" + campo("SDR33 V04-04.02") + std::string(20, ' ') +
                  "11111\r\n";
  for (int i = 0; i < PUNTI; ++i) {
    if (i % 100 == 0)
      s += "02NM" + campo(fmt::format("S{}", i / 100)) + std::string(48, ' ') +
           campo("1.550") + "\r\n03NM" + campo("1.700") + "\r\n";
    s += "09F1" + campo(fmt::format("S{}", i / 100)) +
         campo(fmt::format("{}", i % 100000)) +
         campo(fmt::format("{:.3f}", 25.431 + i * 1e-3)) + campo("89.8765") +
         campo(fmt::format("{:.4f}", (i * 37) % 3600000 / 1e4)) + "MURO\r\n";
  }
  return s;
}

// The same survey as Nikon RAW records, angles in DDD.MMSS.
std::string flusso_nikon() {
  std::string s =
      "CO,Nikon RAW data format V2.00\r\nCO,Dist Units: Metres\r\n"
      "CO,Angle Units: DDDMMSS\r\nCO,Zero VA: Zenith\r\n";
  for (int i = 0; i < PUNTI; ++i) {
    if (i % 100 == 0)
      s += fmt::format("ST,S{},,,,1.550,,\r\n", i / 100);
    const int gradi = (i * 7) % 360;
    s += fmt::format("SS,{},1.700,{:.3f},{}.{:02d}{:02d},89.5930,10:00:00,"
                     "MURO\r\n",
                     i % 100000, 25.431 + i * 1e-3, gradi, i % 60,
                     (i * 3) % 60);
  }
  return s;
}

// The same survey as Zeiss M5 lines: a known station every 100
// observations, each observation with its code, Hz, V, slope distance and
// target height.
std::string flusso_m5() {
  const auto riga = [](int adr, std::string_view tipo, std::string_view info,
                       std::string_view valori) {
    return fmt::format("For M5|Adr {:05d}|{:<3} {:<27}|{}\r\n", adr % 100000,
                       tipo, info, valori);
  };
  const auto valore = [](std::string_view tipo, double v, int decimali,
                         std::string_view unita) {
    return fmt::format("{:<2} {:>14.{}f} {:<4}|", tipo, v, decimali, unita);
  };
  std::string s;
  // Every line gets the next address, starting at 1: two lines per observation and two per station
  // make 60,600 lines, and the modulo keeps them to five digits.
  int adr = 0;
  for (int i = 0; i < PUNTI; ++i) {
    if (i % 100 == 0) {
      s += riga(++adr, "TI", "KN STAT", "");
      s += riga(++adr, "PI1", fmt::format("S {:>25}", i / 100),
                valore("ih", 1.55, 3, "m"));
    }
    s += riga(++adr, "PI1", fmt::format("{} {:>25}", i % 99 + 1, i % 100000),
              valore("Hz", (i * 0.37) - 400 * int(i * 0.37 / 400), 4, "gon") +
                  valore("V1", 99.8765, 4, "gon") +
                  valore("SD", 25.431 + i * 1e-3, 3, "m"));
    s += riga(++adr, "TI", "INPUT", valore("th", 1.7, 3, "m"));
  }
  return s + "END\r\n";
}

// Topcon GTS memory items in serial blocks of 128 characters, a station
// every 100 points.
std::string flusso_topcon() {
  std::string d;
  for (int i = 0; i < PUNTI; ++i) {
    if (i % 100 == 0)
      d += fmt::format("_'{}_)1.550", i / 100);
    d += fmt::format("_+{}_ ?+{:08}m0998765+{:07}g+{:08}t00000_,1.700",
                     i % 100000, 25431 + i, (i * 37) % 4000000, 25400 + i);
  }
  // Pads the data to a whole number of 128-character blocks: 300 characters get 84 spaces to make
  // 384, and a length already a multiple of 128 gets none.
  d.append((128 - d.size() % 128) % 128, ' ');
  std::string s;
  for (std::size_t i = 0; i < d.size(); i += 128)
    s += "\x02" + d.substr(i, 128) + "0000\x03\r\n";
  return s + "\x04";
}

std::string flusso_gts7() {
  std::string s = "GTS-700\r\nUNITS   M,G\r\n";
  for (int i = 0; i < PUNTI; ++i) {
    if (i % 100 == 0)
      s += fmt::format("STN     {},1.550,\r\n", i / 100);
    s += fmt::format("SS      {},1.700,\r\nSD      {:.4f},99.8765,{:.3f}\r\n",
                     i % 100000, ((i * 37) % 4000000) / 1e4,
                     (25431 + i) / 1e3);
  }
  return s;
}

std::string flusso_rw5() {
  std::string s = "JB,NMBENCH\r\nMO,AD0,UN1,SF1.0,EC0,EO0.0,AU1\r\n";
  for (int i = 0; i < PUNTI; ++i) {
    if (i % 100 == 0)
      s += fmt::format("OC,OP{}\r\nLS,HI1.550,HR1.700\r\n", i / 100);
    s += fmt::format("SS,OP{},FP{},AR{:.4f},ZE99.8765,SD{:.3f},--MURO\r\n",
                     i / 100, i % 100000, ((i * 37) % 4000000) / 1e4,
                     (25431 + i) / 1e3);
  }
  return s;
}

void leggi_formato(benchmark::State& state, const std::string& dati) {
  // The format is detected from the bytes; a generator no longer recognised is reported as an
  // error instead of timing nothing.
  const zor::Formato* f = zor::riconosci(dati);
  if (!f) {
    state.SkipWithError("formato non riconosciuto");
    return;
  }
  for (auto _ : state) {
    // The copy is made inside the timed loop, so its cost is part of each reading's figure.
    std::string copia = dati;
    zor::Conversione c = f->leggi(copia, "BENCH", {});
    benchmark::DoNotOptimize(c.ril.rec.data());
  }
  state.SetItemsProcessed(state.iterations() * PUNTI);
}

void BM_LeggiEtichette(benchmark::State& state) {
  leggi_formato(state, flusso());
}
BENCHMARK(BM_LeggiEtichette)->Unit(benchmark::kMillisecond);

void BM_LeggiEtichetteEstese(benchmark::State& state) {
  leggi_formato(state, flusso_esteso());
}
BENCHMARK(BM_LeggiEtichetteEstese)->Unit(benchmark::kMillisecond);

void BM_LeggiGsi8(benchmark::State& state) {
  leggi_formato(state, flusso_gsi(false));
}
BENCHMARK(BM_LeggiGsi8)->Unit(benchmark::kMillisecond);

void BM_LeggiGsi16(benchmark::State& state) {
  leggi_formato(state, flusso_gsi(true));
}
BENCHMARK(BM_LeggiGsi16)->Unit(benchmark::kMillisecond);

void BM_LeggiSdr33(benchmark::State& state) {
  leggi_formato(state, flusso_sdr());
}
BENCHMARK(BM_LeggiSdr33)->Unit(benchmark::kMillisecond);

void BM_LeggiNikonRaw(benchmark::State& state) {
  leggi_formato(state, flusso_nikon());
}
BENCHMARK(BM_LeggiNikonRaw)->Unit(benchmark::kMillisecond);
void BM_LeggiM5(benchmark::State& state) {
  leggi_formato(state, flusso_m5());
}
BENCHMARK(BM_LeggiM5)->Unit(benchmark::kMillisecond);

void BM_LeggiTopconMemoria(benchmark::State& state) {
  leggi_formato(state, flusso_topcon());
}
BENCHMARK(BM_LeggiTopconMemoria)->Unit(benchmark::kMillisecond);

void BM_LeggiTopconGts7(benchmark::State& state) {
  leggi_formato(state, flusso_gts7());
}
BENCHMARK(BM_LeggiTopconGts7)->Unit(benchmark::kMillisecond);

void BM_LeggiRw5(benchmark::State& state) {
  leggi_formato(state, flusso_rw5());
}
BENCHMARK(BM_LeggiRw5)->Unit(benchmark::kMillisecond);

void BM_Ricevi(benchmark::State& state) {
  const std::string s = flusso();
  for (auto _ : state) {
    // The read position restarts on each iteration so every run takes in the whole stream.
    std::size_t pos = 0;
    const zor::Canale canale{
        [&](std::span<std::uint8_t> buf) {
          // Hands over at most what the buffer holds and what is left; once the stream is
          // exhausted it returns 0.
          const std::size_t n = std::min(buf.size(), s.size() - pos);
          std::copy_n(s.begin() + static_cast<std::ptrdiff_t>(pos), n,
                      buf.begin());
          pos += n;
          return n;
        },
        [] { return false; },
        [] { return std::chrono::steady_clock::time_point{}; },
        [](const std::string&) {},
    };
    zor::Ricevuto r = zor::ricevi(canale, 15.0);
    benchmark::DoNotOptimize(r.righe.data());
  }
  // Throughput is the stream's byte count times the iterations.
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(s.size()));
}
BENCHMARK(BM_Ricevi)->Unit(benchmark::kMillisecond);

}  // namespace
