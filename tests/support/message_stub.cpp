#include "support/message_stub.hpp"

#include "engine/core/registry.hpp"

namespace gf::test {

namespace {
TypeInfo& stub_type() {
  static TypeInfo& info = registry().add<MessageStub>("MessageStub");
  return info;
}
}  // namespace

void MessageStub::answer(std::initializer_list<Name> messages) {
  TypeInfo& info = stub_type();
  for (Name n : messages) {
    if (info.operation(n)) continue;
    Operation o;
    o.name = Name::intern(n.text());
    o.param = Param::None;  // called whatever the argument; the tap keeps the argument
    o.invoke = [](Component&, const Arg&) {};
    type_builder_add_operation(info, o);
  }
}

}  // namespace gf::test
