/*
 * Turns pointers, keys and replayed events into presses, releases and stick moves, and lays out
 * the UI elements. A depth-first walk of the object tree gives a list with parents before their
 * children; hit testing reads it backwards, so later elements win. Pointer input and events
 * applied by object name end in the same press, release and move functions, which test the
 * control's state and store an event until it is taken. A capture ties a pointer's later moves and
 * its release to the control it went down on.
 */
#include "engine/ui/ui.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace gf {

void register_ui_types(Registry& r) {
  r.add<UiRect>("UiRect");
  r.add<UiPanel>("UiPanel");
  r.add<UiImage>("UiImage");
  r.add<UiText>("UiText");
  r.add<UiButton>("UiButton");
  r.add<UiCall>("UiCall");
  r.add<UiJoystick>("UiJoystick");
  r.add<UiTouchButton>("UiTouchButton");
}

namespace {
template <class T>
T* control_named(World& world, std::string_view name) {
  // Null both when no object is found and when it lacks this component, so the callers return
  // false for either.
  Object* o = world.find(name);
  return o ? o->get<T>() : nullptr;
}

// The control a pointer on `o` works: the nearest one on it or its ancestors.
struct Control {
  UiJoystick* joystick = nullptr;
  UiTouchButton* touch = nullptr;
  UiButton* button = nullptr;
  Object* object = nullptr;
};
Control control_of(Object* o) {
  // Starts at the object itself, so a label inside a button leads to the button. If one object has
  // several controls, all are returned, and pointer_down() prefers the joystick, then the touch
  // button.
  for (; o; o = o->parent()) {
    Control c{o->get<UiJoystick>(), o->get<UiTouchButton>(), o->get<UiButton>(), o};
    if (c.joystick || c.touch || c.button) return c;
  }
  return {};
}
}  // namespace

bool Ui::press_button(World& world, std::string_view object_name) {
  UiButton* b = control_named<UiButton>(world, object_name);
  return b && press(*b);
}
bool Ui::press_touch(World& world, std::string_view object_name) {
  UiTouchButton* t = control_named<UiTouchButton>(world, object_name);
  return t && press(*t);
}
bool Ui::release_touch(World& world, std::string_view object_name) {
  UiTouchButton* t = control_named<UiTouchButton>(world, object_name);
  return t && release(*t);
}
bool Ui::move_joystick(World& world, std::string_view object_name, Vec2 stick) {
  UiJoystick* j = control_named<UiJoystick>(world, object_name);
  return j && move(*j, stick);
}

// A replayed event takes the same path as live input, so it is tested against the control's
// present state and recorded again.
bool Ui::apply(World& world, const UiEvent& e) {
  switch (e.kind) {
    case UiEvent::Kind::Click:
      return press_button(world, e.object);
    case UiEvent::Kind::TouchDown:
      return press_touch(world, e.object);
    case UiEvent::Kind::TouchUp:
      return release_touch(world, e.object);
    case UiEvent::Kind::Joystick:
      return move_joystick(world, e.object, e.value);
  }
  return false;
}

bool Ui::press(UiButton& button) {
  if (!button.can_press()) return false;
  // Recorded first: what the press calls may rename or switch the button.
  record(UiEvent::Kind::Click, button.object());
  button.press();
  return true;
}

bool Ui::press(UiTouchButton& touch) {
  // A touch button that is already down ignores a second press, so one hold gives one TouchDown.
  if (touch.held() || !touch.live()) return false;
  record(UiEvent::Kind::TouchDown, touch.object());
  touch.press();
  return true;
}

bool Ui::release(UiTouchButton& touch) {
  if (!touch.held()) return false;
  record(UiEvent::Kind::TouchUp, touch.object());
  touch.release();
  return true;
}

bool Ui::move(UiJoystick& joystick, Vec2 stick) {
  if (!joystick.live()) return false;
  // The stick is set before recording because the event stores the knob position that results; a
  // false answer leaves no event.
  if (!joystick.set_stick(stick)) return false;
  record(UiEvent::Kind::Joystick, joystick.object(), joystick.knob());
  return true;
}

void Ui::record(UiEvent::Kind kind, const Object& object, Vec2 value) {
  World& world = object.world();
  // A replay finds controls by name: a name shared by several shown objects would reach the
  // first of them, not necessarily this one.
  if (world.find(object.name()) != &object &&
      std::find(warned_.begin(), warned_.end(), object.name()) == warned_.end()) {
    // Remembered so that the warning comes once per name, not on every press.
    warned_.push_back(object.name());
    log_line("UI control " + object.name() +
             " shares its name with another shown object; give it its own name so that "
             "replays press the same control");
  }
  events_.push_back({kind, world.frame_count(), object.name(), value});
}

void Ui::take_events(std::vector<UiEvent>& out) {
  // Appends after whatever the caller already holds, keeping the order of the events.
  out.insert(out.end(), std::make_move_iterator(events_.begin()),
             std::make_move_iterator(events_.end()));
  events_.clear();
}

Ui::Capture* Ui::capture(int pointer) {
  for (Capture& c : captures_)
    if (c.pointer == pointer) return &c;
  return nullptr;
}

void Ui::pointer_down(World& world, int pointer, Vec2 at) {
  focus_shown_ = false;          // a pointer player needs no focus
  if (capture(pointer)) return;  // already down
  const Control c = control_of(hit(world, at));
  if (c.joystick) {
    if (!c.joystick->live()) return;
    // Captured whether or not the first move changes anything, so that later moves of this pointer
    // still steer the stick.
    captures_.push_back({pointer, c.object});
    move(*c.joystick, c.joystick->stick_at(at));
  } else if (c.touch) {
    // Captured only if the press took: a second pointer on a held button gets no capture, so
    // lifting it cannot release the button.
    if (press(*c.touch)) captures_.push_back({pointer, c.object});
  } else if (c.button && c.button->can_press()) {
    // Nothing is pressed yet; a button waits for the pointer to lift.
    captures_.push_back({pointer, c.object});
  }
}

void Ui::pointer_move(World&, int pointer, Vec2 at) {
  Capture* cap = capture(pointer);
  Object* o = cap ? cap->object.get() : nullptr;
  if (!o) return;
  if (UiJoystick* j = o->get<UiJoystick>()) move(*j, j->stick_at(at));
}

void Ui::pointer_up(World& world, int pointer, Vec2 at) {
  Capture* cap = capture(pointer);
  if (!cap) return;
  Object* o = cap->object.get();
  // The object is fetched before this line because erasing invalidates cap. The capture goes
  // before the control acts, so code called by a press finds this pointer already free.
  std::erase_if(captures_, [pointer](const Capture& c) { return c.pointer == pointer; });
  if (!o) return;
  if (UiJoystick* j = o->get<UiJoystick>()) {
    move(*j, {0, 0});
  } else if (UiTouchButton* t = o->get<UiTouchButton>()) {
    // Released wherever the pointer lifts, even away from the button, so that it does not stay
    // held.
    release(*t);
  } else if (UiButton* b = o->get<UiButton>()) {
    // A click: down and up on the same button.
    if (control_of(hit(world, at)).button == b) press(*b);
  }
}

// ---------------------------------------------------------------- keyboard and gamepad

void Ui::focus_candidates(World& world, std::vector<const UiDrawItem*>& out) {
  out.clear();
  // The results point into nav_items_, so they hold only until that list is built again. hit()
  // fills scratch_ instead, which is why it can be called inside this loop.
  draw_list(world, nav_items_);
  for (const UiDrawItem& d : nav_items_) {
    if (!d.button || !d.button->focusable || !d.button->can_press()) continue;
    // Only what a click at its centre would reach: a panel drawn over it hides it.
    if (control_of(hit(world, d.box.center())).button != d.button) continue;
    out.push_back(&d);
  }
}

namespace {
// The first in reading order: top row first, then from the left.
const UiDrawItem* first_of(const std::vector<const UiDrawItem*>& items) {
  const UiDrawItem* best = nullptr;
  for (const UiDrawItem* d : items) {
    // Screen y grows upward, and centres within 1 of each other count as one row: with y 100 and
    // 100.5, the smaller x comes first.
    const Vec2 c = d->box.center(), b = best ? best->box.center() : Vec2{};
    if (!best || c.y > b.y + 1.f || (std::abs(c.y - b.y) <= 1.f && c.x < b.x)) best = d;
  }
  return best;
}
}  // namespace

void Ui::navigate(World& world, Move move) {
  std::vector<const UiDrawItem*> items;
  focus_candidates(world, items);
  const UiDrawItem* current = nullptr;
  for (const UiDrawItem* d : items)
    if (d->object == focus_.get()) current = d;
  if (!current || !focus_shown_) {
    // The first key shows where the focus is (or starts) without moving it.
    if (!current) current = first_of(items);
    // With no candidate left the focus is cleared and stays hidden; a focused button that is still
    // usable is shown again in place.
    focus_ = current ? ObjectRef(current->object) : ObjectRef();
    focus_shown_ = current != nullptr;
    return;
  }
  const Vec2 dir = move == Move::Up     ? Vec2{0, 1}
                   : move == Move::Down ? Vec2{0, -1}
                   : move == Move::Left ? Vec2{-1, 0}
                                        : Vec2{1, 0};
  const Vec2 from = current->box.center();
  const UiDrawItem* best = nullptr;
  float best_score = 0;
  for (const UiDrawItem* d : items) {
    if (d == current) continue;
    const Vec2 delta = d->box.center() - from;
    const float along = delta.x * dir.x + delta.y * dir.y;
    // Skips what lies behind or level with the current button.
    if (along <= 1.f) continue;
    // The sideways distance from the line of travel. For Up, a button 60 above and 130 aside is
    // dropped, since 130 is more than 120.
    const float across = std::abs(delta.x * dir.y - delta.y * dir.x);
    if (across > 2 * along) continue;  // far more beside than ahead: not that way
    // Straight on beats near but off to the side.
    const float score = along + 2.5f * across;
    // The lowest score wins. For Up, a button 100 straight above scores 100, while one 60 above
    // and 30 aside scores 60 + 75 = 135 and loses. On a tie the earlier one in the list stays.
    if (!best || score < best_score) {
      best = d;
      best_score = score;
    }
  }
  // If nothing lies that way the focus stays put; it does not wrap round.
  if (best) focus_ = ObjectRef(best->object);
}

bool Ui::submit(World& world) {
  std::vector<const UiDrawItem*> items;
  focus_candidates(world, items);
  UiButton* target = nullptr;
  // The focus counts only while its button is still a candidate, so one that was covered or
  // disabled since is not pressed.
  for (const UiDrawItem* d : items)
    if (d->object == focus_.get()) target = const_cast<UiButton*>(d->button);
  if (!focus_shown_ || !target) {
    // Either condition above sends navigate() into its first-key branch, so the direction given
    // has no effect.
    navigate(world, Move::Up);  // shows the focus
    return false;
  }
  return press_quietly(*target);
}

bool Ui::cancel(World& world) {
  draw_list(world, nav_items_);
  // Backwards, so that with several cancel buttons the one drawn last answers, such as that of a
  // dialog opened over a screen.
  for (auto it = nav_items_.rbegin(); it != nav_items_.rend(); ++it) {
    if (!it->button || !it->button->cancel || !it->button->can_press()) continue;
    return press_quietly(*const_cast<UiButton*>(it->button));
  }
  return false;
}

bool Ui::menu(World& world) {
  draw_list(world, nav_items_);
  for (auto it = nav_items_.rbegin(); it != nav_items_.rend(); ++it) {
    if (!it->button || !it->button->menu_key || !it->button->can_press()) continue;
    // A menu button covered by something else is passed over, and the search goes on below it.
    if (control_of(hit(world, it->box.center())).button != it->button) continue;
    return press_quietly(*const_cast<UiButton*>(it->button));
  }
  return false;
}

bool Ui::press_quietly(UiButton& button) {
  return button.press();
}

Object* Ui::hit(World& world, Vec2 at) {
  // Laid out afresh on each call, so the answer fits the tree as it is now, even after a press has
  // changed it.
  draw_list(world, scratch_);
  for (auto it = scratch_.rbegin(); it != scratch_.rend(); ++it) {
    const UiDrawItem& d = *it;
    // Controls catch the pointer by themselves, images and panels only when flagged. Text never
    // does, so a click on a label falls through to what lies under it.
    const bool catches = d.button || d.touch || d.joystick ||
                         (d.image && d.image->catches_pointer) ||
                         (d.panel && d.panel->catches_pointer);
    if (catches && d.box.contains(at)) return d.object;
  }
  return nullptr;
}

namespace {
// The registered UI types, to recognise components by one pointer comparison each.
struct UiTypes {
  const TypeInfo *rect, *panel, *image, *text, *button, *joystick, *touch;
};
const UiTypes& ui_types() {
  static const UiTypes t = {&registry().ensure<UiRect>(),       &registry().ensure<UiPanel>(),
                            &registry().ensure<UiImage>(),      &registry().ensure<UiText>(),
                            &registry().ensure<UiButton>(),     &registry().ensure<UiJoystick>(),
                            &registry().ensure<UiTouchButton>()};
  return t;
}

// Frames are worked out on the way down, so each element costs one layout step.
void collect(Object& o, const UiFrame& parent, const UiTypes& types, std::vector<UiDrawItem>& out) {
  // An inactive object hides its whole subtree.
  if (!o.active()) return;
  UiDrawItem d;
  bool rect_enabled = false;
  for (const auto& c : o.components()) {
    const TypeInfo* t = &c->type();
    const Component* p = c.get();
    if (t == types.rect) {
      if (d.rect) continue;  // the first one lays the element out
      d.rect = static_cast<const UiRect*>(p);
      rect_enabled = p->enabled();
    }
    // Placed after the rect branch on purpose: a disabled rect still positions the children, while
    // any other disabled component is left out.
    if (!p->enabled()) continue;
    if (t == types.panel)
      d.panel = static_cast<const UiPanel*>(p);
    else if (t == types.image)
      d.image = static_cast<const UiImage*>(p);
    else if (t == types.text)
      d.text = static_cast<const UiText*>(p);
    else if (t == types.button)
      d.button = static_cast<const UiButton*>(p);
    else if (t == types.joystick)
      d.joystick = static_cast<const UiJoystick*>(p);
    else if (t == types.touch)
      d.touch = static_cast<const UiTouchButton*>(p);
  }
  // An object without a rect passes its parent's frame on unchanged, so plain grouping objects do
  // not shift the layout.
  const UiFrame frame = d.rect ? d.rect->frame_in(parent) : parent;
  // Without an enabled rect the object is not listed, but its children are still visited.
  if (rect_enabled) {
    d.object = &o;
    d.box = frame.to_screen(frame.box);
    out.push_back(d);
  }
  for (Object* child : o.children())
    collect(*child, frame, types, out);
}
}  // namespace

void Ui::draw_list(const World& world, std::vector<UiDrawItem>& out) const {
  // Replaces the old contents; each root starts from a default frame, and later roots end up on
  // top.
  out.clear();
  for (Object* root : world.roots())
    collect(*root, UiFrame{}, ui_types(), out);
}

}  // namespace gf
