// The advertising provider of this build: no network, no real advertisements. Tests and
// headless runs script it; the windowed game shows a placeholder video with a countdown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ads/ads.hpp"

namespace gf {

// What the frontend draws over the game while a placeholder video shows.
struct AdScreen {
  bool showing = false;
  std::string placement;
  double seconds_left = 0;
  bool skip_allowed = false;  // draw the skip control; it calls LocalAdProvider::skip()
  bool test_mode = false;
};

class LocalAdProvider : public Ads {
 public:
  // Scripted: placements are ready only when set_ready says so, and a show ends at once with the
  // scripted outcome. Placeholder: every placement is ready once initialised (unless set_ready
  // says otherwise) and a show runs a video of `video_seconds` of real time.
  enum class Mode : std::uint8_t { Scripted, Placeholder };

  explicit LocalAdProvider(Mode mode = Mode::Scripted) : mode_(mode) {}

  // An empty game id is refused with an error report; the service then stays off.
  void initialise(std::string_view game_id, bool test_mode) override;
  bool is_ready(std::string_view placement) const override;
  void show(std::string_view placement) override;
  void update(double seconds) override;
  using Ads::is_ready;
  using Ads::show;

  Mode mode() const { return mode_; }
  // A replay decides how the advertisements go, in a window too.
  void set_mode(Mode mode) { mode_ = mode; }
  bool initialised() const { return initialised_; }
  const std::string& game_id() const { return game_id_; }
  bool test_mode() const { return test_mode_; }
  // Shows that started, all placements; show() calls, started or refused.
  int shows() const { return shows_; }
  int requests() const { return requests_; }
  // Finish reports posted so far, and the last one: its outcome and for how many updates (one
  // per frame) its video covered the game (0 for a refusal).
  int finishes() const { return finishes_; }
  AdResult last_result() const { return last_result_; }
  std::uint32_t last_frames() const { return last_frames_; }

  // ---- scripted controls (both modes)
  // A placement becoming ready while initialised reports ready (also at initialisation).
  void set_ready(std::string_view placement, bool ready);
  // Every placement, named before or not; the ones that become ready report it.
  void set_all_ready(bool ready);
  // How scripted shows end: Finished (start, finish), Skipped (start, finish) or Failed
  // (error, finish).
  void set_outcome(AdResult result) { outcome_ = result; }
  // The next show (scripted or not) is ready, covers the game for `frames` updates and ends
  // with `result` (Failed: refused at once), as a recorded one did.
  void script_next(AdResult result, std::uint32_t frames);

  // ---- placeholder video
  const AdScreen& screen() const { return screen_; }
  // Ends the video as skipped, when skipping is allowed; returns whether it did.
  bool skip();
  // Length of the video and the seconds after which it may be skipped.
  void set_video(double seconds, double skip_after) {
    video_seconds_ = seconds;
    skip_after_ = skip_after;
  }

 private:
  const bool* readiness(std::string_view placement) const;
  void refuse(std::string_view placement, std::string message);
  void end_video(AdResult result);
  void finished(AdResult result, std::uint32_t frames);

  Mode mode_;
  bool initialised_ = false;
  std::string game_id_;
  bool test_mode_ = false;
  int shows_ = 0;
  AdResult outcome_ = AdResult::Finished;
  // In the order first named, so reports come in a fixed order.
  std::vector<std::pair<std::string, bool>> ready_;
  bool all_ready_ = false;  // placements never named

  struct Next {
    AdResult result;
    std::uint32_t frames;
  };
  std::optional<Next> next_;
  // The video showing now was scripted: it ends after scripted_left_ more updates.
  bool scripted_video_ = false;
  AdResult scripted_result_ = AdResult::Finished;
  std::uint32_t scripted_left_ = 0;
  std::uint32_t video_frames_ = 0;
  std::optional<std::string> skip_report_;  // a scripted skip's report, for the next update
  int requests_ = 0;
  int finishes_ = 0;
  AdResult last_result_ = AdResult::Failed;
  std::uint32_t last_frames_ = 0;

  AdScreen screen_;
  double elapsed_ = 0;
  double video_seconds_ = 5;
  double skip_after_ = 2;
};

}  // namespace gf
