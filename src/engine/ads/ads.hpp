// The advertising service: rewarded videos in the menu and an interstitial at the end of a
// level. The game talks to gf::Ads (the world's service); the provider behind it is the app's
// choice. Reports reach the listeners only from deliver(), on the main thread between frames,
// never from inside a call of the game.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.hpp"

namespace gf {

enum class AdResult : std::uint8_t { Failed, Skipped, Finished };
std::string_view to_string(AdResult r);

// Do-nothing defaults: a listener overrides the reports it wants. A listener must be removed
// before it is destroyed.
class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void on_ad_ready(std::string_view /*placement*/) {}
  virtual void on_ad_error(std::string_view /*message*/) {}
  virtual void on_ad_start(std::string_view /*placement*/) {}
  virtual void on_ad_finish(std::string_view /*placement*/, AdResult /*result*/) {}
};

struct AdReport {
  enum class Kind : std::uint8_t { Ready, Error, Start, Finish };
  Kind kind = Kind::Ready;
  std::string placement;
  std::string message;  // Error
  AdResult result = AdResult::Failed;
  bool operator==(const AdReport&) const = default;
};

class Ads {
 public:
  // The placement shown by show() and tested by is_ready() without a name: the interstitial.
  static constexpr std::string_view kDefaultPlacement = "Interstitial";

  virtual ~Ads() = default;

  // Once per program run; later calls change nothing (every scene calls it on its first frame).
  virtual void initialise(std::string_view game_id, bool test_mode) = 0;
  virtual bool is_ready(std::string_view placement) const = 0;
  bool is_ready() const { return is_ready(kDefaultPlacement); }
  // Starts showing; what follows comes as reports. A placement that cannot be shown reports an
  // error and a Failed finish.
  virtual void show(std::string_view placement) = 0;
  void show() { show(kDefaultPlacement); }
  // Real seconds since the last call, for providers that keep time (called by AdsSystem).
  virtual void update(double /*seconds*/) {}

  // Adding a listener twice has no effect. Removing one during deliver() keeps the reports
  // still queued from reaching it.
  void add_listener(AdListener& listener);
  void remove_listener(AdListener& listener);

  // Hands the reports queued so far to the listeners, in the order they were posted. Reports
  // posted while delivering (a listener showing the next video) wait for the next call.
  void deliver();
  std::size_t pending() const;

 protected:
  // Safe from any thread: a provider whose reports come from another thread posts them here.
  void post(AdReport report);

 private:
  mutable std::mutex mutex_;
  std::vector<AdReport> queue_;
  std::vector<AdReport> delivering_;
  std::vector<AdListener*> listeners_;  // null: removed while delivering
  bool in_delivery_ = false;
};

// Delivers the reports of `ads` at the beginning of every frame, before any component runs,
// after giving the provider the frame's real time.
class AdsSystem : public System {
 public:
  explicit AdsSystem(Ads& ads) : ads_(ads) {}
  void on_frame_begin(World& world) override {
    ads_.update(world.unscaled_delta_time());
    ads_.deliver();
  }

 private:
  Ads& ads_;
};

}  // namespace gf
