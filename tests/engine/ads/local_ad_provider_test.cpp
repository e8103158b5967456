// The local advertising provider: readiness, the scripted outcomes and their reports, delivery
// between frames only, listeners that come and go, and the placeholder video with countdown and
// skip.
#include "engine/ads/local_ad_provider.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace gf {
namespace {

// Calls that name no placement use Ads::kDefaultPlacement instead, which the reports call
// "Interstitial".
constexpr std::string_view kRewarded = "Rewarded_Android";

// Notes each report as one line.
struct Recorder : AdListener {
  // Lines stand in order of arrival, so one comparison checks both what was reported and in which
  // order. The views are copied into strings because they need not outlive the call.
  std::vector<std::string> got;
  void on_ad_ready(std::string_view p) override { got.push_back("ready " + std::string(p)); }
  void on_ad_error(std::string_view m) override { got.push_back("error " + std::string(m)); }
  void on_ad_start(std::string_view p) override { got.push_back("start " + std::string(p)); }
  void on_ad_finish(std::string_view p, AdResult r) override {
    got.push_back("finish " + std::string(p) + " " + std::string(to_string(r)));
  }
};
using Lines = std::vector<std::string>;

TEST(LocalAdProvider, ReadinessNeedsInitialisationAndIsReportedWhenGained) {
  LocalAdProvider ads;
  Recorder rec;
  ads.add_listener(rec);
  // Readiness set before initialise is kept but does not count yet: is_ready needs both.
  ads.set_ready(kRewarded, true);
  EXPECT_FALSE(ads.is_ready(kRewarded));  // not initialised
  ads.initialise("1234567", true);
  EXPECT_TRUE(ads.initialised());
  EXPECT_EQ(ads.game_id(), "1234567");
  EXPECT_TRUE(ads.test_mode());
  EXPECT_TRUE(ads.is_ready(kRewarded));
  EXPECT_FALSE(ads.is_ready());  // the interstitial was never made ready
  ads.set_ready(Ads::kDefaultPlacement, true);
  ads.set_ready(Ads::kDefaultPlacement, true);  // no change, no report
  ads.initialise("7654321", false);             // later calls change nothing
  EXPECT_EQ(ads.game_id(), "1234567");
  ads.deliver();
  EXPECT_EQ(rec.got, (Lines{"ready Rewarded_Android", "ready Interstitial"}));
}

TEST(LocalAdProvider, ScriptedShowsReportTheirOutcomeAtTheNextDelivery) {
  struct Case {
    bool ready;
    AdResult outcome;
    Lines reports;
  };
  // A failed video never starts, so "error" takes the place of "start", yet a finish report still
  // closes the show. In the last row the scripted outcome is ignored because the placement is not
  // ready.
  const Case cases[] = {
      {true, AdResult::Finished, {"start Rewarded_Android", "finish Rewarded_Android finished"}},
      {true, AdResult::Skipped, {"start Rewarded_Android", "finish Rewarded_Android skipped"}},
      {true, AdResult::Failed, {"error the video failed", "finish Rewarded_Android failed"}},
      {false,
       AdResult::Finished,
       {"error Rewarded_Android is not ready", "finish Rewarded_Android failed"}},
  };
  for (const Case& c : cases) {
    LocalAdProvider ads;
    Recorder rec;
    ads.add_listener(rec);
    ads.initialise("1234567", false);
    ads.set_ready(kRewarded, c.ready);
    // Flushes the "ready" report, so that only the lines of the show are compared below.
    ads.deliver();
    rec.got.clear();
    ads.set_outcome(c.outcome);
    ads.show(kRewarded);
    EXPECT_TRUE(rec.got.empty()) << "reports never arrive inside show()";
    ads.deliver();
    EXPECT_EQ(rec.got, c.reports);
    EXPECT_EQ(ads.pending(), 0u);
  }
}

// A refused show reports an error and a failed finish, while a refused initialise reports only an
// error. Both wait in one queue and come out in the order of the calls.
TEST(LocalAdProvider, ShowsBeforeInitialisationFail) {
  LocalAdProvider ads;
  Recorder rec;
  ads.add_listener(rec);
  ads.show();
  ads.initialise("", false);  // no game id: refused, still off
  ads.deliver();
  EXPECT_EQ(rec.got,
            (Lines{"error not initialised", "finish Interstitial failed", "error no game id"}));
  EXPECT_FALSE(ads.initialised());
  EXPECT_TRUE(log().contains("Ads: no game id given; advertisements stay off"));
}

TEST(LocalAdProvider, ReportsArriveAtTheBeginningOfTheNextFrame) {
  LocalAdProvider ads;
  AdsSystem system(ads);
  World world;
  world.add_system(system);
  Recorder rec;
  ads.add_listener(rec);
  ads.initialise("1234567", false);
  ads.set_ready(kRewarded, true);
  // This frame takes away the "ready" report; the one after show() must then bring both lines
  // without any call to deliver() here.
  world.step_frame();
  rec.got.clear();
  ads.show(kRewarded);
  EXPECT_TRUE(rec.got.empty());
  world.step_frame();
  EXPECT_EQ(rec.got, (Lines{"start Rewarded_Android", "finish Rewarded_Android finished"}));
}

// Shows the next video from inside its finish report, and removes itself after that.
struct Chain : Recorder {
  // Not owned, and must be set before the first finish report arrives.
  Ads* ads = nullptr;
  int shows_left = 1;
  void on_ad_finish(std::string_view p, AdResult r) override {
    Recorder::on_ad_finish(p, r);
    // With shows_left at 1, the first finish shows again and the second removes the listener.
    if (shows_left-- > 0)
      ads->show(p);
    else
      ads->remove_listener(*this);
  }
};

TEST(LocalAdProvider, ListenersMayShowAndLeaveFromInsideAReport) {
  LocalAdProvider ads;
  ads.initialise("1234567", false);
  ads.set_ready(kRewarded, true);
  Chain chain;
  chain.ads = &ads;
  Recorder other;
  ads.add_listener(chain);
  // Were it added twice, each report would be noted twice and the count after the first delivery
  // would be 4 instead of 2.
  ads.add_listener(chain);  // once is enough
  ads.add_listener(other);
  ads.deliver();
  chain.got.clear();
  other.got.clear();
  ads.show(kRewarded);
  ads.deliver();
  EXPECT_EQ(chain.got.size(), 2u);
  EXPECT_EQ(ads.pending(), 2u);  // the second show waits for the next delivery
  ads.deliver();
  EXPECT_EQ(chain.got.size(), 4u);  // then it leaves
  ads.show(kRewarded);
  ads.deliver();
  EXPECT_EQ(chain.got.size(), 4u);
  // Three shows of two lines each reach the listener that stayed; the chain heard only the first
  // two shows.
  EXPECT_EQ(other.got.size(), 6u);
}

TEST(LocalAdProvider, PlaceholderVideoCountsDownAndMaySkipAfterAWhile) {
  LocalAdProvider ads(LocalAdProvider::Mode::Placeholder);
  // Five seconds long, with skipping allowed from the second second on.
  ads.set_video(5, 2);
  Recorder rec;
  ads.add_listener(rec);
  EXPECT_FALSE(ads.is_ready());
  ads.initialise("1234567", true);
  // In this mode initialising alone makes placements ready, without set_ready and without a
  // "ready" report: the list of reports below begins with "start".
  EXPECT_TRUE(ads.is_ready(kRewarded));
  EXPECT_TRUE(ads.is_ready());

  ads.show(kRewarded);
  EXPECT_TRUE(ads.screen().showing);
  EXPECT_EQ(ads.screen().placement, kRewarded);
  EXPECT_DOUBLE_EQ(ads.screen().seconds_left, 5);
  EXPECT_TRUE(ads.screen().test_mode);
  // Refused while the first video runs. Its two lines land between the start and the finish of
  // that video, since reports keep the order in which they arose.
  ads.show();  // one at a time
  for (int i = 0; i < 60; ++i)
    ads.update(1.0 / 60);
  EXPECT_NEAR(ads.screen().seconds_left, 4, 1e-9);
  EXPECT_FALSE(ads.screen().skip_allowed);
  EXPECT_FALSE(ads.skip());
  // Another 60 updates of 1/60 s bring the video to 2 s, where the skip opens.
  for (int i = 0; i < 60; ++i)
    ads.update(1.0 / 60);
  EXPECT_TRUE(ads.screen().skip_allowed);
  EXPECT_TRUE(ads.skip());
  EXPECT_FALSE(ads.screen().showing);
  ads.deliver();
  EXPECT_EQ(rec.got, (Lines{"start Rewarded_Android", "error another advertisement is showing",
                            "finish Interstitial failed", "finish Rewarded_Android skipped"}));

  rec.got.clear();
  ads.show();
  // 300 updates of 1/60 s make the full 5 s, after which the video closes by itself as finished.
  for (int i = 0; i < 300; ++i)
    ads.update(1.0 / 60);
  EXPECT_FALSE(ads.screen().showing);
  ads.deliver();
  EXPECT_EQ(rec.got, (Lines{"start Interstitial", "finish Interstitial finished"}));
  // The skipped and the finished video count; the one refused in between does not.
  EXPECT_EQ(ads.shows(), 2);
}

}  // namespace
}  // namespace gf
