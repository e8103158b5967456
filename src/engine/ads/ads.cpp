/*
 * Collects advertising reports from any thread and hands them to the listeners on the thread that
 * calls deliver(). The mutex guards only the queue: deliver() swaps it out under the lock and
 * calls the listeners without it, so a listener whose call posts a new report does not deadlock.
 * The listener list has no lock of its own.
 */
#include "engine/ads/ads.hpp"

#include <algorithm>

namespace gf {

std::string_view to_string(AdResult r) {
  switch (r) {
    case AdResult::Failed:
      return "failed";
    case AdResult::Skipped:
      return "skipped";
    case AdResult::Finished:
      return "finished";
  }
  return "?";
}

void Ads::add_listener(AdListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
    listeners_.push_back(&listener);
}

void Ads::remove_listener(AdListener& listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), &listener);
  if (it == listeners_.end()) return;
  if (in_delivery_)
    *it = nullptr;  // the delivery loop is indexing this list
  else
    listeners_.erase(it);
}

void Ads::post(AdReport report) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(report));
}

std::size_t Ads::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void Ads::deliver() {
  // A listener that calls deliver() gets nothing: the outer call is still walking delivering_, and
  // a swap here would change it underneath.
  if (in_delivery_) return;
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return;
    delivering_.swap(queue_);
  }
  in_delivery_ = true;
  for (const AdReport& r : delivering_) {
    // Index loop: listeners may be added or removed by a report.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
      AdListener* l = listeners_[i];
      if (!l) continue;
      switch (r.kind) {
        case AdReport::Kind::Ready:
          l->on_ad_ready(r.placement);
          break;
        case AdReport::Kind::Error:
          l->on_ad_error(r.message);
          break;
        case AdReport::Kind::Start:
          l->on_ad_start(r.placement);
          break;
        case AdReport::Kind::Finish:
          l->on_ad_finish(r.placement, r.result);
          break;
      }
    }
  }
  in_delivery_ = false;
  delivering_.clear();
  // Slots nulled by remove_listener() go only now, when no index points into the list.
  std::erase(listeners_, nullptr);
}

}  // namespace gf
