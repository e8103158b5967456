// A receiver for messages whose real receivers a test leaves out ({"type": "MessageStub"}): it
// answers every name given to answer() and does nothing, so the fixture's tap records the
// delivery with its argument.
#pragma once

#include <initializer_list>

#include "engine/core/component.hpp"
#include "engine/core/name.hpp"

namespace gf::test {

class MessageStub : public Component {
 public:
  // Adds operations to the stub's type; names it answers already are kept.
  static void answer(std::initializer_list<Name> messages);
};

}  // namespace gf::test
