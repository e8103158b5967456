/*
 * Turns the component and operation names a scene gives a control into a call, and makes that call
 * on a press. Resolving happens at creation and leaves its result in private fields, which
 * run_call then relies on; the target and the argument are read afresh at each call. The load
 * check walks the same names without logging or storing anything, and hands the first problem back
 * to the loader.
 */
#include "engine/ui/ui_button.hpp"

#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"

namespace gf {

// Every early return leaves how_ at Nothing, which run_call skips. Changing component or operation
// later has no effect until this runs again.
void UiCallSource::resolve_call() {
  how_ = How::Nothing;
  if (operation.empty()) return;  // a control that only shows itself pressed
  auto complain = [&](const std::string& what) {
    log_line(std::string(type().name) + " on " + object().name() + ": " + what);
  };
  if (component.empty()) {
    if (operation == "set_active")
      how_ = How::SetActive;
    else
      complain("without a component the only operation is set_active, not " + operation);
    return;
  }
  type_ = registry().find(component);
  if (!type_) {
    complain("no component type " + component + " is registered");
    return;
  }
  op_ = Name::intern(operation);
  const Operation* op = type_->operation(op_);
  if (!op) {
    complain(component + " has no operation " + operation);
    return;
  }
  param_ = op->param;
  how_ = How::Operation;
}

std::optional<LoadProblem> UiCallSource::check_call() const {
  if (operation.empty()) return std::nullopt;
  if (component.empty()) {
    if (operation == "set_active") return std::nullopt;
    return LoadProblem{"operation", "without a component the only operation is set_active, not '" +
                                        operation + "'" + did_you_mean(operation, {"set_active"})};
  }
  const TypeInfo* type = registry().find(component);
  if (!type) return LoadProblem{"component", registry().unknown_type(component)};
  if (!type->operation(std::string_view(operation)))
    return LoadProblem{"operation", type->unknown_operation(operation)};
  // An unset target passes here; run_call skips it.
  if (const Object* t = target.get(); t && !t->get(*type))
    return LoadProblem{"target", "object '" + t->name() + "' has no " + component};
  return std::nullopt;
}

bool UiCallSource::run_call() {
  Object* t = target.get();
  if (how_ == How::Nothing || !t) return false;
  if (how_ == How::SetActive) {
    t->set_active(bool_arg);
    return true;
  }
  // Looked up on each call, because only the type is cached, not the component.
  Component* c = t->get(*type_);
  if (!c) return false;
  // The operation's declared parameter picks the field: with Param::Int, int_arg is passed and
  // bool_arg and string_arg are ignored.
  switch (param_) {
    case Param::None:
      return call(*c, op_);
    case Param::Int:
      return call(*c, op_, int_arg);
    case Param::Bool:
      return call(*c, op_, bool_arg);
    case Param::String:
      return call(*c, op_, std::string_view(string_arg));
  }
  return false;
}

// True means the press was taken, even if run_call skipped its own call; the UiCall components run
// either way.
bool UiButton::press() {
  if (!can_press()) return false;
  run_call();
  UiCall::run_all(object(), UiCall::When::Click);
  return true;
}

void UiCall::on_create() {
  if (when_name_ == "click")
    when_ = When::Click;
  else if (when_name_ == "press")
    when_ = When::Press;
  else if (when_name_ == "release")
    when_ = When::Release;
  else
    log_line("UiCall on " + object().name() + ": when must be click, press or release, not " +
             when_name_);
  resolve_call();
}

std::optional<LoadProblem> UiCall::check_loaded() const {
  if (when_name_ != "click" && when_name_ != "press" && when_name_ != "release")
    return LoadProblem{"when", "must be click, press or release, not '" + when_name_ + "'" +
                                   did_you_mean(when_name_, {"click", "press", "release"})};
  return check_call();
}

void UiCall::run_all(Object& object, When when) {
  // Index loop: a call may add components to this object.
  const auto& comps = object.components();
  // The size is read again on each pass, so a matching UiCall appended by an earlier call runs
  // too.
  for (std::size_t i = 0; i < comps.size(); ++i) {
    auto* c = dynamic_cast<UiCall*>(comps[i].get());
    if (c && c->enabled() && c->when_ == when) c->run_call();
  }
}

}  // namespace gf
