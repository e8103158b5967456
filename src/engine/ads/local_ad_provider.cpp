/*
 * Plays advertisements without a network, either as a timed placeholder or with a scripted
 * outcome. show() checks the request and posts a start or a refusal, update() advances the video
 * once per frame, and end_video() or skip() closes it. Results leave as posted reports, which wait
 * in the queue of Ads until deliver(). The screen_ state tells whether a video is up.
 */
#include "engine/ads/local_ad_provider.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace gf {

namespace {
// Sums of frame times fall a hair short of round figures.
constexpr double kTimeSlack = 1e-9;
}  // namespace

void LocalAdProvider::initialise(std::string_view game_id, bool test_mode) {
  if (initialised_) return;
  // An empty id leaves initialised_ false, so a later call with a real id can still succeed.
  if (game_id.empty()) {
    log_line("Ads: no game id given; advertisements stay off");
    post({AdReport::Kind::Error, "", "no game id", AdResult::Failed});
    return;
  }
  initialised_ = true;
  game_id_ = game_id;
  test_mode_ = test_mode;
  // Placements made ready before initialisation were not reported by set_ready, so they are
  // announced now.
  for (const auto& [placement, ready] : ready_)
    if (ready) post({AdReport::Kind::Ready, placement, "", AdResult::Failed});
}

// Three answers in one: null means the placement was never set, otherwise the pointer gives its
// true or false.
const bool* LocalAdProvider::readiness(std::string_view placement) const {
  for (const auto& [name, ready] : ready_)
    if (name == placement) return &ready;
  return nullptr;
}

bool LocalAdProvider::is_ready(std::string_view placement) const {
  if (!initialised_) return false;
  const bool* r = readiness(placement);
  // An explicit entry wins: a placement set to false stays unavailable even in Placeholder mode.
  return r ? *r : all_ready_ || mode_ == Mode::Placeholder;
}

void LocalAdProvider::set_all_ready(bool ready) {
  for (auto& [placement, on] : ready_)
    if (on != ready) set_ready(placement, ready);
  all_ready_ = ready;
}

void LocalAdProvider::set_ready(std::string_view placement, bool ready) {
  // Read before the entry changes, so that Ready is posted only on a change from not ready to
  // ready.
  const bool was = is_ready(placement);
  auto it = std::find_if(ready_.begin(), ready_.end(),
                         [&](const auto& entry) { return entry.first == placement; });
  if (it != ready_.end())
    it->second = ready;
  else
    ready_.emplace_back(std::string(placement), ready);
  if (initialised_ && ready && !was)
    post({AdReport::Kind::Ready, std::string(placement), "", AdResult::Failed});
}

// Posts an error and then a Failed finish, so a listener waiting for the finish is not left
// hanging. No video frames are counted.
void LocalAdProvider::refuse(std::string_view placement, std::string message) {
  post({AdReport::Kind::Error, std::string(placement), std::move(message), AdResult::Failed});
  post({AdReport::Kind::Finish, std::string(placement), "", AdResult::Failed});
  finished(AdResult::Failed, 0);
}

void LocalAdProvider::finished(AdResult result, std::uint32_t frames) {
  ++finishes_;
  last_result_ = result;
  last_frames_ = frames;
}

void LocalAdProvider::script_next(AdResult result, std::uint32_t frames) {
  next_ = Next{result, frames};
}

void LocalAdProvider::show(std::string_view placement) {
  ++requests_;
  if (!initialised_) return refuse(placement, "not initialised");
  if (screen_.showing) return refuse(placement, "another advertisement is showing");
  // The scripted outcome serves one request and ignores readiness. The two refusals above leave it
  // in place for a later show().
  if (next_) {
    // As recorded: the same outcome after the same number of frames.
    const Next n = *next_;
    next_.reset();
    if (n.result == AdResult::Failed) return refuse(placement, "the video failed");
    ++shows_;
    screen_ = {true, std::string(placement), 0, false, test_mode_};
    scripted_video_ = true;
    scripted_result_ = n.result;
    scripted_left_ = n.frames;
    video_frames_ = 0;
    post({AdReport::Kind::Start, screen_.placement, "", AdResult::Failed});
    // With zero frames, Start and Finish are queued within this same call.
    if (n.frames == 0) end_video(n.result);
    return;
  }
  if (!is_ready(placement)) return refuse(placement, std::string(placement) + " is not ready");
  ++shows_;
  // Without a recorded outcome, this mode reports start and finish at once and never opens the
  // screen.
  if (mode_ == Mode::Scripted) {
    if (outcome_ == AdResult::Failed) return refuse(placement, "the video failed");
    post({AdReport::Kind::Start, std::string(placement), "", AdResult::Failed});
    post({AdReport::Kind::Finish, std::string(placement), "", outcome_});
    finished(outcome_, 0);
    return;
  }
  screen_ = {true, std::string(placement), video_seconds_, skip_after_ <= 0, test_mode_};
  elapsed_ = 0;
  video_frames_ = 0;
  post({AdReport::Kind::Start, screen_.placement, "", AdResult::Failed});
}

void LocalAdProvider::update(double seconds) {
  // AdsSystem calls deliver() right after update(), so a report posted here goes out at the
  // beginning of this frame.
  if (skip_report_) {
    post({AdReport::Kind::Finish, *skip_report_, "", AdResult::Skipped});
    skip_report_.reset();
  }
  if (!screen_.showing) return;
  ++video_frames_;
  if (scripted_video_) {
    // With 3 frames, the first two updates return here and the third goes on to the ending.
    if (video_frames_ < scripted_left_) return;
    if (scripted_result_ != AdResult::Skipped) {
      end_video(scripted_result_);
      return;
    }
    // A player's skip comes between frames: the video is gone for the next frame, whose
    // beginning hands out the report.
    finished(AdResult::Skipped, video_frames_);
    skip_report_ = screen_.placement;
    screen_ = {};
    screen_.test_mode = test_mode_;
    scripted_video_ = false;
  }
  elapsed_ += seconds;
  screen_.seconds_left = video_seconds_ - elapsed_ > 0 ? video_seconds_ - elapsed_ : 0;
  screen_.skip_allowed = elapsed_ + kTimeSlack >= skip_after_;
  // Ten frames of 0.1 s add up to 0.9999999999999999; the slack lets them complete a 1 s video.
  if (elapsed_ + kTimeSlack >= video_seconds_) end_video(AdResult::Finished);
}

bool LocalAdProvider::skip() {
  // A scripted video cannot be skipped by hand, since its outcome is already fixed.
  if (!screen_.showing || !screen_.skip_allowed || scripted_video_) return false;
  end_video(AdResult::Skipped);
  return true;
}

void LocalAdProvider::end_video(AdResult result) {
  // Must come before screen_ is cleared, which wipes the placement name. The clearing also resets
  // test_mode, hence its restoring below.
  post({AdReport::Kind::Finish, screen_.placement, "", result});
  finished(result, video_frames_);
  screen_ = {};
  screen_.test_mode = test_mode_;
  scripted_video_ = false;
}

}  // namespace gf
