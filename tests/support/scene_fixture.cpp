/*
 * Runs the game's Runtime inside a temporary folder of the test's own, where links stand in for
 * the real data and saves go to a separate folder. A test loads a scene, moves game time on by
 * whole frames, and then reads objects, the log and the recorded messages. The recorder is the
 * global message tap and refers to the runtime's world, so it is created after the runtime and
 * dropped before it. Loading a scene empties the record but not the log.
 */
#include "support/scene_fixture.hpp"

#include <unistd.h>

#include <fstream>

#include "engine/core/registry.hpp"

namespace gf::test {

namespace fs = std::filesystem;

MessageRecorder::MessageRecorder(const World& world) : world_(world) {
  set_message_tap(this);
}

MessageRecorder::~MessageRecorder() {
  set_message_tap(nullptr);
}

// Copies names and values and keeps no pointers, so a record can still be read after its sender or
// receiver is destroyed. The argument is read as each type in turn; `kind` tells which of them was
// really sent. A message with no sender gets an empty name.
void MessageRecorder::delivered(const Delivery& d) {
  Heard h;
  h.message = std::string(d.message.text());
  h.kind = d.arg.kind();
  h.number = d.arg.as_int();
  h.flag = d.arg.as_bool();
  h.text = std::string(d.arg.as_string());
  h.sender = d.sender ? d.sender->object().name() : "";
  h.receiver = d.receiver.object().name();
  h.receiver_type = d.receiver.type().name;
  h.time = world_.time();
  h.frame = world_.frame_count();
  heard_.push_back(std::move(h));
}

int Received::count(std::string_view message) const {
  int n = 0;
  for (const Heard& h : calls)
    n += h.message == message;
  return n;
}

std::vector<std::string> Received::names() const {
  std::vector<std::string> out;
  for (const Heard& h : calls)
    out.push_back(h.message);
  return out;
}

std::string last_log_line() {
  const auto& lines = log().lines();
  return lines.empty() ? std::string("(nothing logged)") : lines.back();
}

// Throws after recording the failure, because obj() returns a reference and has nothing to return
// when the lookup fails.
void SceneFixture::fail_lookup(const std::string& what) {
  ADD_FAILURE() << what;
  throw LookupFailure(what);
}

namespace {
// A folder name for the running test that no other test, or another run, shares.
std::string test_folder_name() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps parallel runs apart; suite and test name keep apart the tests of one
  // process.
  std::string name = "gemfall-test-" + std::to_string(::getpid()) + "-";
  if (info) name += std::string(info->test_suite_name()) + "-" + info->name();
  // GoogleTest puts '/' into the names of parameterised tests, and left in it would turn one
  // folder into nested ones.
  for (char& c : name)
    if (c == '/' || c == '\\') c = '-';
  return name;
}
}  // namespace

SceneFixture::SceneFixture(SceneOptions options) : options_(std::move(options)) {
  root_ = fs::temp_directory_path() / test_folder_name();
  // Leftovers under the same name would make create_symlink fail below, as it does not replace an
  // existing entry.
  fs::remove_all(root_);
  data_ = root_ / "data";
  save_ = root_ / "save";
  fs::create_directories(data_ / "scenes");
  fs::create_directories(save_);
  // The real data, linked entry by entry, so that a test's own scenes and files sit beside it.
  const fs::path real = GEMFALL_DATA_DIR;
  for (const auto& entry : fs::directory_iterator(real)) {
    // "scenes" must be a real folder, already created above, so that a test can add its own
    // scenes; its contents are linked separately.
    if (entry.path().filename() == "scenes") continue;
    fs::create_symlink(entry.path(), data_ / entry.path().filename());
  }
  for (const auto& entry : fs::directory_iterator(real / "scenes"))
    fs::create_symlink(entry.path(), data_ / "scenes" / entry.path().filename());
  log().clear();
  make_runtime();
}

// The error_code overload keeps a failed clean-up from throwing out of a destructor. remove_all
// deletes links without following them, so the real data is untouched.
SceneFixture::~SceneFixture() {
  tap_.reset();
  rt_.reset();
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void SceneFixture::make_runtime() {
  // The old recorder must go before the new one is made: its destructor sets the tap to null, and
  // run later it would unhook its successor.
  tap_.reset();
  rt_.reset();
  RuntimeSettings s;
  s.data_root = data_.string();
  s.save_dir = save_.string();
  rt_ = std::make_unique<Runtime>(s);
  std::string error;
  EXPECT_TRUE(rt_->init(&error)) << error;
  tap_ = std::make_unique<MessageRecorder>(rt_->world());
}

// The data and save folders are kept, so the new runtime finds what the last one saved, while the
// world and the recorded messages start afresh.
void SceneFixture::restart() {
  make_runtime();
}

// Leaves no runtime and no recorder, so loading, stepping and reading messages have to wait for
// restart().
void SceneFixture::stop() {
  tap_.reset();
  rt_.reset();
}

// Takes a whole scene or just its objects: {"id": 1}, {"id": 2} becomes {"objects": [{"id": 1},
// {"id": 2}]}. A whole scene is known by its first ten characters, which must be {"objects" with
// no space after the brace.
void SceneFixture::load(std::string_view json) {
  std::string text(json);
  const auto first = text.find_first_not_of(" \t\r\n");
  // Just objects: wrap them into a scene.
  if (first == std::string::npos || text.compare(first, 10, "{\"objects\"") != 0)
    text = "{\"objects\": [" + text + "]}";
  tap_->clear();
  ASSERT_TRUE(world().load_scene_text(text, "test.json", options_.scene_name)) << last_log_line();
}

void SceneFixture::load_scene(std::string_view name) {
  tap_->clear();
  ASSERT_TRUE(world().load_scene_now(name)) << last_log_line();
}

void SceneFixture::write_scene(std::string_view name, std::string_view json) {
  write_data("scenes/" + std::string(name) + ".json", json);
}

void SceneFixture::write_data(std::string_view relative_path, std::string_view text) {
  // Every folder on the way becomes a folder of the test's own, holding links to what the real
  // one holds, so the write lands beside the real files and never among them.
  fs::path dir = data_;
  const fs::path relative(relative_path);
  for (const fs::path& part : relative.parent_path()) {
    dir /= part;
    // Links are opened one level at a time. For "animators/X.json", the link data/animators
    // becomes a folder of links to the real entries, and a deeper path would then meet its next
    // folder as a link in turn.
    if (fs::is_symlink(dir)) {
      const fs::path real = fs::read_symlink(dir);
      fs::remove(dir);
      fs::create_directory(dir);
      for (const auto& entry : fs::directory_iterator(real))
        fs::create_symlink(entry.path(), dir / entry.path().filename());
    } else {
      fs::create_directories(dir);
    }
  }
  const fs::path path = data_ / relative;
  fs::remove(path);  // a link to the real file: replace the link, never the real file
  std::ofstream(path, std::ios::binary) << text;
}

void SceneFixture::frames(int n) {
  for (int i = 0; i < n; ++i)
    rt_->step_frame(options_.frame_seconds);
}

// Rounds up to whole frames. The small slack absorbs rounding: ten frames of 0.1 add up to just
// under 1.0, and without it an eleventh would run.
void SceneFixture::seconds(double s) {
  const double end = world().time() + s - 1e-9;
  while (world().time() < end)
    rt_->step_frame(options_.frame_seconds);
}

// The condition is asked before the first frame, so one that already holds costs no time, and
// again after the last frame before time is called. Running out is a failure, but the test goes
// on.
bool SceneFixture::run_until(const std::function<bool()>& done, double max_seconds,
                             std::string_view what) {
  const double end = world().time() + max_seconds;
  while (!done()) {
    if (world().time() >= end) {
      ADD_FAILURE() << "still not " << what << " after " << max_seconds << " s of game time";
      return false;
    }
    rt_->step_frame(options_.frame_seconds);
  }
  return true;
}

void SceneFixture::key_down(Key k) {
  rt_->queue(InputEvent::key_down(k));
}

void SceneFixture::key_up(Key k) {
  rt_->queue(InputEvent::key_up(k));
}

// The release is only queued, so it takes effect in the next frame the caller runs.
void SceneFixture::tap(Key k) {
  key_down(k);
  frames(1);
  key_up(k);
}

void SceneFixture::press(std::string_view button) {
  obj(button);  // a missing button fails here, naming it
  // Between frames, where a click lands.
  EXPECT_TRUE(rt_->ui().press_button(world(), button))
      << "button '" << button << "' is hidden, not interactable or not a button";
  frames(1);
}

// The part before the first slash is looked up in the whole world and the rest below it: "A/B/C"
// finds A, then asks it for "B/C".
Object& SceneFixture::obj(std::string_view name_or_path) {
  const auto slash = name_or_path.find('/');
  Object* o = world().find_any(name_or_path.substr(0, slash));
  if (o && slash != std::string_view::npos) o = o->find_child(name_or_path.substr(slash + 1));
  if (!o) fail_lookup("no object '" + std::string(name_or_path) + "' in the scene");
  return *o;
}

// A missing object counts as inactive and is no failure, so this alone can't tell a removed object
// from one switched off.
bool SceneFixture::active(std::string_view name) {
  Object* o = find_any(name);
  return o && o->active();
}

// Walks the whole tree, so clones parented to other objects and inactive ones count too. The name
// must match exactly: for "Gema" only "Gema(Clone)" counts, not the template itself.
int SceneFixture::clones(std::string_view template_name) {
  const std::string clone = std::string(template_name) + "(Clone)";
  int n = 0;
  std::function<void(const Object&)> visit = [&](const Object& o) {
    n += o.name() == clone;
    for (const Object* child : o.children())
      visit(*child);
  };
  for (const Object* r : world().roots())
    visit(*r);
  return n;
}

std::vector<Heard> SceneFixture::heard(std::string_view message) const {
  std::vector<Heard> out;
  for (const Heard& h : tap_->all())
    if (h.message == message) out.push_back(h);
  return out;
}

std::vector<Heard> SceneFixture::heard(std::string_view message, std::string_view receiver) const {
  std::vector<Heard> out;
  for (const Heard& h : tap_->all())
    if (h.message == message && h.receiver == receiver) out.push_back(h);
  return out;
}

Received SceneFixture::received(std::string_view receiver) const {
  Received r;
  for (const Heard& h : tap_->all())
    if (h.receiver == receiver) r.calls.push_back(h);
  return r;
}

bool SceneFixture::logged(std::string_view line) {
  return log_count(line) > 0;
}

// Compares whole lines, so part of a logged line does not match.
int SceneFixture::log_count(std::string_view line) {
  int n = 0;
  for (const std::string& l : log().lines())
    n += l == line;
  return n;
}

}  // namespace gf::test
