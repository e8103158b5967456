// Feeds arbitrary text to the replay reader: it must read it or refuse it at a line, never
// crash; and what it reads, recorded again, must read back to the same frames.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/bindings.hpp"
#include "engine/input/input.hpp"
#include "engine/input/replay.hpp"

#ifndef GEMFALL_DATA_DIR
#define GEMFALL_DATA_DIR "data"
#endif

namespace {

const gf::Input& shipped_input() {
  static const gf::Input input = [] {
    gf::Bindings b;
    std::string error;
    if (!gf::Bindings::load_file(std::string(GEMFALL_DATA_DIR) + "/input/bindings.json", b, error))
      std::abort();
    return gf::Input(std::move(b));
  }();
  return input;
}

// Longer replays are only read: going through every frame of a day of play takes too long.
constexpr std::uint64_t kCheckedFrames = 20000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  gf::Replay replay;
  std::string error;
  if (!replay.parse(text, "fuzz.replay", error, &shipped_input())) {
    if (!error.starts_with("fuzz.replay:") || error.find('\n') != std::string::npos) std::abort();
    if (!replay.empty() || replay.end_frame() != 0) std::abort();
    return 0;
  }
  if (!error.empty() && error.find('\n') != std::string::npos) std::abort();
  if (replay.end_frame() > gf::Replay::kMaxFrames) std::abort();
  if (replay.end_frame() > kCheckedFrames) return 0;

  // Everything read can be written again, and reads back the same.
  gf::ReplayRecorder recorder;
  for (std::uint64_t f = 0; f <= replay.end_frame(); ++f) {
    for (const gf::InputEvent& e : replay.events(f))
      if (!recorder.record(f, e)) std::abort();
    for (const gf::ReplayUiAction& a : replay.ui_actions(f))
      if (!recorder.record_ui(f, a)) std::abort();
  }
  if (!recorder.finish(replay.end_frame())) std::abort();
  gf::Replay again;
  if (!again.parse(recorder.text(), "again.replay", error, &shipped_input())) std::abort();
  if (again.end_frame() != replay.end_frame()) std::abort();
  for (std::uint64_t f = 0; f <= replay.end_frame(); ++f) {
    const auto a = replay.events(f), b = again.events(f);
    if (!std::equal(a.begin(), a.end(), b.begin(), b.end())) std::abort();
    const auto x = replay.ui_actions(f), y = again.ui_actions(f);
    if (!std::equal(x.begin(), x.end(), y.begin(), y.end())) std::abort();
  }
  return 0;
}
