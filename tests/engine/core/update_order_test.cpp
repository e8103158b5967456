// The per-type update order: a type with a lower order runs its frame before one with a higher
// order whatever the scene's order, equal orders keep creation order, and a component made
// during the frame walk is never run twice in that frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace gf {
namespace {

std::vector<std::string>& ran() {
  static std::vector<std::string> r;
  return r;
}

class Late : public Component {
 public:
  bool spawn = false;
  static void describe(TypeBuilder<Late>& t) { t.field<&Late::spawn>("spawn"); }
  void on_frame() override;
};
class Early : public Component {
 public:
  static void describe(TypeBuilder<Early>& t) { t.update_order(-5); }
  void on_frame() override { ran().push_back("early " + object().name()); }
};
void Late::on_frame() {
  ran().push_back("late " + object().name());
  if (spawn) {
    spawn = false;
    world().create_object("Spawned").add<Early>();
  }
}

void register_order_types() {
  if (!registry().find("OrderLate")) registry().add<Late>("OrderLate");
  if (!registry().find("OrderEarly")) registry().add<Early>("OrderEarly");
}

TEST(UpdateOrder, LowerOrdersRunFirstAndEqualOnesInCreationOrder) {
  register_order_types();
  ran().clear();
  World w;
  ASSERT_TRUE(w.load_scene_text(R"({"objects": [
      {"id": 1, "name": "L1", "components": [{"type": "OrderLate", "spawn": true}]},
      {"id": 2, "name": "E1", "components": [{"type": "OrderEarly"}]},
      {"id": 3, "name": "L2", "components": [{"type": "OrderLate"}]},
      {"id": 4, "name": "E2", "components": [{"type": "OrderEarly"}]}]})",
                                "order.json", "Order"));
  w.step_frame();
  EXPECT_EQ(ran(), (std::vector<std::string>{"early E1", "early E2", "late L1", "late L2"}))
      << "the one made during the walk waits for the next frame";
  ran().clear();
  w.step_frame();
  EXPECT_EQ(ran(), (std::vector<std::string>{"early E1", "early E2", "early Spawned", "late L1",
                                             "late L2"}));
}

}  // namespace
}  // namespace gf
