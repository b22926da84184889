// Renders the game's sound definitions to WAV files and prints what a mixing engineer would check
// first: length, peak, DC offset, how far the loop seam jumps, and how long the render took.
//
//   render_sound [--assets DIR] [--out DIR] [NAME...]     (no names: every assets/sounds/*.txt)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/resources.h"
#include "platform/audio/synth.h"
#include "platform/core/log.h"

namespace fs = std::filesystem;

// Runs in two passes: the arguments are sorted into folders and sound names, then each sound is
// parsed, rendered, measured and, with --out, written. One bad sound doesn't stop the rest; it
// only turns the exit code to 1, while a bad option ends the run at once with 2.
int main(int argc, char** argv) {
  std::string assets, out;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option given last, with no value after it, fails this test and is reported below as
    // unknown.
    if ((a == "--assets" || a == "--out") && i + 1 < argc) {
      (a == "--assets" ? assets : out) = argv[++i];
    } else if (a == "--help" || a == "-h") {
      std::printf("usage: render_sound [--assets DIR] [--out DIR] [NAME...]\n");
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "render_sound: unknown option %s (try --help)\n", a.c_str());
      return 2;
    } else {
      names.push_back(a);
    }
  }
  platform::Log log;
  platform::Resources resources(assets, log);
  if (names.empty()) {
    // With the error code, a folder that can't be opened yields no names instead of throwing.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(resources.path("sounds"), ec))
      if (e.path().extension() == ".txt") names.push_back(e.path().stem().string());
    // Directory order is unspecified, so sorting keeps the table comparable between runs.
    std::sort(names.begin(), names.end());
  }
  if (!out.empty()) fs::create_directories(out);

  int failures = 0;
  std::printf("%-20s %-6s %8s %7s %9s %9s %9s\n", "clip", "kind", "seconds", "peak", "dc", "seam", "render ms");
  for (const auto& name : names) {
    auto text = resources.readFile("sounds/" + name + ".txt");
    auto sound = text ? platform::SynthSound::parse(*text, "sounds/" + name + ".txt", log) : std::nullopt;
    if (!sound) {
      ++failures;
      continue;
    }
    // The time covers rendering and preparing the clip, not reading or parsing its text.
    auto t0 = std::chrono::steady_clock::now();
    platform::AudioClip clip = sound->toClip(name);
    clip.prepare();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const auto& s = clip.samples();
    const int ch = clip.channels();
    float peak = 0;
    double sum = 0;
    bool finite = true;
    for (float v : s) {
      // Tracked apart from the peak because std::max keeps the old peak when v is NaN.
      finite = finite && std::isfinite(v);
      peak = std::max(peak, std::fabs(v));
      sum += v;
    }
    float seam = 0;
    // Samples are interleaved, so each channel's first sample is compared with its last: in stereo
    // with 1000 samples, s[1] with s[999].
    if (sound->isMusic() && clip.frames() > 1)
      for (int c = 0; c < ch; ++c) seam = std::max(seam, std::fabs(s[c] - s[s.size() - ch + c]));
    std::printf("%-20s %-6s %8.3f %7.3f %9.5f %9.5f %9.1f%s\n", name.c_str(), sound->isMusic() ? "music" : "effect",
                clip.length(), peak, s.empty() ? 0.0 : sum / s.size(), seam, ms, finite ? "" : "  NOT FINITE");
    if (!finite || peak > 0.95f) ++failures;
    if (!out.empty() && !clip.saveWav((fs::path(out) / (name + ".wav")).string())) {
      std::fprintf(stderr, "render_sound: cannot write %s.wav in %s\n", name.c_str(), out.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
