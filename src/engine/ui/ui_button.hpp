// Buttons of the UI: level buttons, shop and panel controls. A press calls an operation by name
// on a component that the scene names, like the named messages but aimed at one component.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/name.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {

// One call a control makes: `operation` on the first component of type `component` (its
// registered name) on `target`. The argument is taken from the field matching the operation's
// parameter: int_arg, bool_arg or string_arg; an operation without parameter gets none.
// With `component` empty the call is on the target object itself, whose one operation is
// "set_active" (bool_arg): how close buttons hide their panel.
// Loading refuses a scene whose control names a component type or operation that is not
// registered, or a target without that component. Names are resolved when the control is
// created; a control built by code whose name resolves to nothing is logged once then and the
// call is skipped, as are calls whose target is unset or removed.
class UiCallSource : public Component {
 public:
  ObjectRef target;
  std::string component;
  std::string operation;
  int int_arg = 0;
  bool bool_arg = false;
  std::string string_arg;

  // Makes the call; false when it was skipped.
  bool run_call();
  // The load check of the names: the first that resolves to nothing, with the nearest name.
  std::optional<LoadProblem> check_call() const;

 protected:
  template <class T>
  static void describe_call(TypeBuilder<T>& t) {
    t.template field<&T::target>("target")
        .template field<&T::component>("component")
        .template field<&T::operation>("operation")
        .template field<&T::int_arg>("int_arg")
        .template field<&T::bool_arg>("bool_arg")
        .template field<&T::string_arg>("string_arg")
        .template check<&T::check_call>();
  }
  void resolve_call();

 private:
  enum class How : std::uint8_t { Nothing, SetActive, Operation };
  How how_ = How::Nothing;
  const TypeInfo* type_ = nullptr;
  Name op_;
  Param param_ = Param::None;
};

// A press is taken only while the button is live (its object shown, the component enabled) and
// interactable; it makes the button's own call, then those of the UiCall components on the same
// object that answer clicks, in component order. Pointer and test presses go through gf::Ui.
class UiButton : public UiCallSource {
 public:
  bool interactable = true;
  // Keyboard and gamepad: whether the focus can rest on it (arrows), whether the back key
  // (Escape / B) presses it (the back arrow, a panel's close control), and whether the menu key
  // (Escape / Start) does (a level's pause button).
  bool focusable = true;
  bool cancel = false;
  bool menu_key = false;

  static void describe(TypeBuilder<UiButton>& t) {
    describe_call(t);
    t.field<&UiButton::interactable>("interactable")
        .field<&UiButton::focusable>("focusable")
        .field<&UiButton::cancel>("cancel")
        .field<&UiButton::menu_key>("menu_key");
  }
  void on_create() override { resolve_call(); }

  void set_interactable(bool on) { interactable = on; }
  bool can_press() const { return interactable && live(); }
  // Returns false, calling nothing, when the button cannot be pressed now.
  bool press();
};

// A further call of the control on the same object, made on a click of its UiButton ("click"),
// or on the press or the release of its UiTouchButton ("press", "release").
class UiCall : public UiCallSource {
 public:
  enum class When : std::uint8_t { Click, Press, Release };

  static void describe(TypeBuilder<UiCall>& t) {
    describe_call(t);
    t.field<&UiCall::when_name_>("when").check<&UiCall::check_loaded>();
  }
  std::optional<LoadProblem> check_loaded() const;
  void on_create() override;
  When when() const { return when_; }

  // Runs the calls on `object` that answer `when`, in component order.
  static void run_all(Object& object, When when);

 private:
  std::string when_name_ = "click";
  When when_ = When::Click;
};

}  // namespace gf
