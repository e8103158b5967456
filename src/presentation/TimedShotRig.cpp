/*
 * Plays timed camera shots from rows of a shared table. Each rig type registers the rows that
 * carry its type name, binding a message and a routine to each, and Shot plays a row as wait,
 * start, hold and reset on the rig's animator.
 */
#include "presentation/TimedShotRig.hpp"

#include <iterator>
#include <utility>

#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {
namespace {

template <class Member, std::size_t... Rows>
void describe_each(TypeBuilder<Member>& t, std::index_sequence<Rows...>) {
  (
      [&] {
        // This return leaves only the current row's lambda; the fold goes on to the next row. Row
        // numbers are template arguments, so each row gets its own Play and Run.
        if (kTimedShots[Rows].member != Member::kTypeName) return;
        t.template op<&TimedShotRig::Play<Rows>>(kTimedShots[Rows].message);
        t.template routine<&TimedShotRig::Run<Rows>>(kTimedShots[Rows].routine);
      }(),
      ...);
}

}  // namespace

template <class Member>
void TimedShotRig::describe_rows(TypeBuilder<Member>& t) {
  describe_each(t, std::make_index_sequence<std::size(kTimedShots)>());
}

void CamM2N7::describe(TypeBuilder<CamM2N7>& t) {
  describe_rows(t);
}
void CamRN4::describe(TypeBuilder<CamRN4>& t) {
  describe_rows(t);
}
void Cam_Palanca::describe(TypeBuilder<Cam_Palanca>& t) {
  describe_rows(t);
}
void CamraPared::describe(TypeBuilder<CamraPared>& t) {
  describe_rows(t);
}

void TimedShotRig::on_create() {
  animator_ = object().get<Animator>();
}

// The row is held by reference across both waits, so it must outlive the routine. With a first
// wait of 1 and a hold of 3, a bool shot is true from 1 s to 4 s, while a trigger shot fires its
// parameter at 1 s and its reset at 4 s.
Routine TimedShotRig::Shot(const TimedShot& shot) {
  co_await wait(shot.first_wait);
  if (animator_) {
    if (shot.trigger)
      animator_->set_trigger(shot.parameter);
    else
      animator_->set_bool(shot.parameter, true);
  }
  co_await wait(shot.hold);
  if (animator_) {
    if (shot.trigger)
      animator_->set_trigger(shot.reset);
    else
      animator_->set_bool(shot.parameter, false);
  }
}

}  // namespace gf::game
