// A world with physics for the physics tests: scenes from inline JSON, one physics step per
// frame, and a component that writes down every report its object hears.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics.hpp"

namespace gf::test {

// Frames count from the last scene load, so report lines read the same in every case of a table.
inline std::uint64_t g_frame_origin = 0;

// Lines like "3 enter Area" (frame, report, the other shape's object) into `lines`.
class ReportLog : public Component {
 public:
  std::vector<std::string> lines;
  Collision last;

  void on_trigger_enter(Shape& other) override { note("enter", other); }
  void on_trigger_stay(Shape& other) override { note("stay", other); }
  void on_trigger_leave(Shape& other) override { note("leave", other); }
  void on_collision_enter(const Collision& c) override {
    last = c;
    note("hit", *c.other);
  }
  void on_collision_leave(const Collision& c) override { note("part", *c.other); }

  std::vector<std::string> take() { return std::exchange(lines, {}); }

 private:
  void note(const char* what, Shape& other) {
    lines.push_back(std::to_string(world().frame_count() - g_frame_origin) + " " + what + " " +
                    other.object().name());
  }
};

inline void register_test_types() {
  if (!registry().find("ReportLog")) registry().add<ReportLog>("ReportLog");
}

class PhysicsTest : public ::testing::Test {
 public:
  PhysicsTest() { register_test_types(); }

  // A scene of objects; fails the test with the loader's line when it does not load.
  void load(std::string_view objects_json) {
    log().clear();
    const std::string text = std::string(R"({"objects": [)") + std::string(objects_json) + "]}";
    g_frame_origin = world.frame_count();
    ASSERT_TRUE(world.load_scene_text(text, "test", "T"))
        << (log().lines().empty() ? "" : log().lines().back());
  }
  // One frame of exactly one physics step.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i)
      world.step_frame(World::kFixedStep);
  }
  // By name, switched off or not.
  Object& object(std::string_view name) {
    Object* o = nullptr;
    for (Object* root : world.roots())
      if (!o) o = search(*root, name);
    if (!o) ADD_FAILURE() << "no object " << name;
    return *o;
  }
  static Object* search(Object& o, std::string_view name) {
    if (o.name() == name) return &o;
    for (Object* c : o.children())
      if (Object* f = search(*c, name)) return f;
    return nullptr;
  }
  template <class T>
  T& get(std::string_view name) {
    T* c = object(name).get<T>();
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }
  ReportLog& reports(std::string_view name) { return get<ReportLog>(name); }

  World world;
  PhysicsWorld physics{world};
};

}  // namespace gf::test
