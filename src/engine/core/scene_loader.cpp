/*
 * Turns the JSON of scenes, prefabs and maps into live objects, in stages that must run in order:
 * parse, build, enter. Parser checks a document against the registry and yields a SceneData
 * without creating an object; build_all then allocates the objects, links them, writes their
 * fields and checks names, leaving the tree outside the scene. A prefab instance recurses in both
 * stages: parsing it loads the prefab through PrefabLibrary, and building it builds that prefab's
 * data. Failures travel inside as LoadError and leave the library and builder functions as null or
 * false with an error text. Cloning skips the JSON: it copies a live tree field by field and then
 * points its inner references at the copies.
 */
#include "engine/core/scene_loader.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/core/json_text.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/tiled_map.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_settings.hpp"

namespace gf {

using json = nlohmann::json;

namespace {
// Carries a finished message that already says which file, object and field is at fault. The
// functions other files call catch this type and hand the text on through their error argument;
// other exceptions pass through them.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
}  // namespace

// One checked value waiting to be written. `field` points into the type's TypeInfo::fields, so
// that vector must not grow while parsed data is held. `value` has passed check_field, and layer
// names in it are already numbers.
struct FieldValue {
  const FieldInfo* field;
  json value;
};
// Serves two uses: for a plain object it is a component to create, and inside an Override it is a
// patch to a component that the prefab already creates.
struct ComponentData {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  bool enabled_given = false;  // a prefab instance's "set" changes it only when written
  std::vector<FieldValue> fields;
};
// A prefab instance's change to the `nth` component of its type on one of the prefab's objects
// (`object`, an index into the prefab's objects: its root, or a child named by a path).
struct Override {
  std::string path;  // "" for the root, else "Child/Grandchild"
  // Counts from 0 among components of the same type, not among all of them: the second Lever is 1
  // even with other components between the two.
  int nth = 0;
  ComponentData component;
};
struct ObjectData {
  long id = 0;
  std::string label;  // for messages: "object 'Door' (id 3)"
  // -1 marks a root. This is a position and not a file id: parsing translates the id, so building
  // can index its object list directly.
  int parent = -1;    // index into SceneData::objects
  // These optionals stay empty when the file omits the key. Building then leaves the value alone,
  // so a plain object keeps its default and a prefab instance keeps what the prefab's root has.
  std::optional<std::string> name;
  std::optional<std::string> tag;
  std::optional<int> layer;
  std::optional<bool> active;
  std::optional<Vec2> position;
  std::optional<float> rotation;
  std::optional<Vec2> scale;
  std::vector<ComponentData> components;
  // Null for a plain object. The prefab belongs to the PrefabLibrary, which must outlive this
  // data.
  const Prefab* prefab = nullptr;
  std::vector<Override> overrides;  // prefab instances: fields set on the prefab's components
};
struct SceneData {
  std::string origin;
  std::vector<ObjectData> objects;
  // From file id to position in `objects`. Build::objects uses the same positions, so one lookup
  // serves parsing and building.
  std::unordered_map<long, int> index_of_id;
};

namespace {

// Names that become file names: no separators, no "..", nothing a path could be steered with.
bool valid_asset_name(std::string_view n) {
  if (n.empty() || n.size() > 128) return false;
  for (char c : n) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == ' ' || c == '(' || c == ')' || c == '.';
    if (!ok) return false;
  }
  // Single dots inside a name are fine, as in "door.v2"; "a..b" fails the first test and ".door"
  // the second. front() may be called because an empty name was refused at the top.
  return n.find("..") == std::string_view::npos && n.front() != '.';
}

// Throws on malformed text, so bad syntax and broken scene rules leave through the same catch in
// the callers.
json parse_json(std::string_view text, std::string_view origin) {
  json_text::ParseFault fault;
  auto doc = json_text::parse(text, &fault);
  if (!doc) throw LoadError(json_text::fault_line(text, origin, fault));
  return std::move(*doc);
}

// "12/Joystick/Knob" -> (12, "Joystick/Knob"): an object below the object of that id.
std::optional<std::pair<long, std::string>> split_reference(const std::string& s) {
  const auto slash = s.find('/');
  // Both sides of the first slash must hold something: "/Knob" and "12/" are refused. Later
  // slashes stay in the path.
  if (slash == std::string::npos || slash == 0 || slash + 1 >= s.size()) return std::nullopt;
  long id = 0;
  for (std::size_t i = 0; i < slash; ++i) {
    // The bound is tested before the multiplication. The largest id that still passes is
    // 100000000, which can become at most 1000000009, so the sum stays inside a 32-bit long. Since
    // only digits pass, a negative id cannot be used with a path.
    if (s[i] < '0' || s[i] > '9' || id > 100000000) return std::nullopt;
    id = id * 10 + (s[i] - '0');
  }
  return std::make_pair(id, s.substr(slash + 1));
}

// Transforms of objects: a scale beyond this (or a turn of more than a million degrees) is a
// typing slip, and multiplied down a hierarchy it would leave the world.
constexpr Range kScaleRange = Range::between(-1e4, 1e4);
constexpr Range kRotationRange = Range::between(-1e6, 1e6);

// The views point at the names stored in the registry, with no copies made, so use the list at
// once and do not keep it.
std::vector<std::string_view> type_names() {
  std::vector<std::string_view> names;
  for (const TypeInfo* t : registry().types())
    names.push_back(t->name);
  return names;
}

bool is_vec2(const json& v) {
  return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
}
// The caller must have passed the value through is_vec2; nothing is tested here.
Vec2 to_vec2(const json& v) {
  return {v[0].get<float>(), v[1].get<float>()};
}

// A null `out` only tests the text, which is how parsing uses it; building calls it again with a
// target. "#ff8000" has 7 characters, so the loop reads (7 - 1) / 2 = 3 pairs, 255, 128 and 0, and
// alpha keeps its preset 255. The result is about (1, 0.5, 0, 1).
bool parse_hex_colour(const std::string& s, Color* out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  unsigned vals[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    unsigned v = 0;
    for (int k = 0; k < 2; ++k) {
      const char c = s[1 + i * 2 + k];
      v <<= 4;
      if (c >= '0' && c <= '9')
        v |= unsigned(c - '0');
      else if (c >= 'a' && c <= 'f')
        v |= unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        v |= unsigned(c - 'A' + 10);
      else
        return false;
    }
    vals[i] = v;
  }
  if (out) *out = {vals[0] / 255.f, vals[1] / 255.f, vals[2] / 255.f, vals[3] / 255.f};
  return true;
}

// Reads one document and is then done, since data_ is filled once and handed out. Meeting a prefab
// name can make the library run another Parser on another file, which has its own data_ and its
// own ids.
class Parser {
 public:
  Parser(std::string origin, PrefabLibrary& prefabs) : prefabs_(prefabs) {
    data_ = std::make_shared<SceneData>();
    data_->origin = std::move(origin);
  }

  std::shared_ptr<const SceneData> parse(const json& doc, bool single_root) {
    if (!doc.is_object()) fail("the file must hold an object with \"objects\"");
    // A prefab file accepts just "objects"; there "map" and "map_set" count as unknown keys. A
    // misspelt key stops the load instead of being ignored.
    for (auto& [key, value] : doc.items())
      if (key != "objects" && (single_root || (key != "map" && key != "map_set")))
        fail("unknown key '" + key + "' (expected \"objects\"" +
             (single_root ? ")" : ", \"map\" or \"map_set\")"));
    auto it = doc.find("objects");
    if (it == doc.end() || !it->is_array()) fail("\"objects\" must be an array");
    // `doc` is const, so a scene with a map gets a copy of its objects to which the map's are
    // added. They come after the scene's own, so when ids clash the message names the map's
    // object.
    json merged;
    if (doc.contains("map")) {
      merged = *it;
      add_map(doc, merged);
      it = doc.end();  // `merged` is read below instead
    } else if (doc.contains("map_set")) {
      fail("\"map_set\" needs a \"map\"");
    }
    const json& objects = it == doc.end() ? merged : *it;

    // Ids first, so fields may point forward.
    for (const json& o : objects) {
      if (!o.is_object()) fail("every entry of \"objects\" must be an object");
      const auto id = o.find("id");
      const std::string label = label_of(o);
      if (id == o.end() || !id->is_number_integer()) fail(label + ": needs an integer \"id\"");
      const long v = id->get<long>();
      // The size before push_back is the index this object is about to get: 0 for the first, 2 for
      // the third. emplace leaves an existing entry alone and reports false, which is how a
      // duplicate id shows.
      if (!data_->index_of_id.emplace(v, int(data_->objects.size())).second)
        fail(label + ": duplicate id " + std::to_string(v));
      ObjectData d;
      d.id = v;
      d.label = label;
      data_->objects.push_back(std::move(d));
    }
    // Runs once the vector has its full length, because parse_object holds a reference to one
    // element and a later push_back could move it. By now each id is known, so a parent or
    // reference may name an object further down the file.
    for (std::size_t i = 0; i < objects.size(); ++i)
      parse_object(objects[i], data_->objects[i]);
    // Must come before the root count: two objects that are each other's parent, beside one true
    // root, would still count as exactly one root.
    check_parents();
    if (single_root) {
      const auto roots = std::count_if(data_->objects.begin(), data_->objects.end(),
                                       [](const ObjectData& d) { return d.parent < 0; });
      // root_of dereferences its search result without a test and relies on this rule for each
      // prefab in the library.
      if (roots != 1)
        fail("a prefab must have exactly one root object, found " + std::to_string(roots));
    }
    return data_;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw LoadError(data_->origin + ": " + what);
  }

  // The map's objects join the scene's; "map_set" entries merge into their "set".
  void add_map(const json& doc, json& objects) {
    const json& name = doc["map"];
    if (!name.is_string() || !valid_asset_name(name.get<std::string>()))
      fail("\"map\" must name a map of data/levels, as \"Nivel1\"");
    TiledMapContext context{prefabs_.data_root(),
                            [this](std::string_view n) { return prefabs_.layer(n); }};
    json from_map = json::array();
    std::string error;
    if (!load_tiled_map(context, name.get<std::string>(), &from_map, &error)) fail(error);
    if (const auto set = doc.find("map_set"); set != doc.end()) {
      if (!set->is_object()) fail("\"map_set\" must map map objects to their \"set\"");
      // A key selects by id or by name, and a name shared by several objects is refused rather
      // than picking one. `target` stays valid because from_map is not resized inside this loop.
      for (auto& [key, fields] : set->items()) {
        json* target = nullptr;
        int found = 0;
        for (json& o : from_map) {
          // Objects with an id of 0 or less can be picked by name only. The id is compared as
          // text, so "07" does not match 7.
          const bool by_id = o["id"].get<long>() > 0 && std::to_string(o["id"].get<long>()) == key;
          const bool by_name = o.contains("name") && o["name"] == key;
          if (by_id || by_name) {
            target = &o;
            ++found;
          }
        }
        if (!target) fail("\"map_set\".\"" + key + "\": the map has no object of that id or name");
        if (found > 1)
          fail("\"map_set\".\"" + key + "\": the map has several objects of that name; use its id");
        if (!target->contains("prefab"))
          fail("\"map_set\".\"" + key + "\": only prefab instances take \"set\"");
        if (!fields.is_object())
          fail("\"map_set\".\"" + key + "\" must map component types to fields");
        json& into = (*target)["set"];
        for (auto& [type, values] : fields.items()) {
          // Merges field by field when both sides are objects: the map's {"delay": 1, "then":
          // "Pull"} with {"delay": 2} from the scene gives delay 2 and keeps "then". If either
          // side is something else, such as an array for several components, the scene's value
          // replaces the map's whole.
          if (into.contains(type) && into[type].is_object() && values.is_object())
            into[type].update(values);
          else
            into[type] = values;
        }
      }
    }
    for (json& o : from_map)
      objects.push_back(std::move(o));
  }

  // Runs before the object's keys have been checked, so it tests the type of each value it uses
  // and cannot itself fail on a malformed one. The name falls back to the prefab's name and then
  // to "?".
  static std::string label_of(const json& o) {
    std::string name = "?";
    std::string from;  // where a generated object came from: "FILE, layer 'L': "
    if (auto f = o.find("from"); f != o.end() && f->is_string())
      from = f->get<std::string>() + ": ";
    if (auto n = o.find("name"); n != o.end() && n->is_string())
      name = n->get<std::string>();
    else if (auto p = o.find("prefab"); p != o.end() && p->is_string())
      name = p->get<std::string>();
    std::string label = from + "object '" + name + "'";
    if (auto id = o.find("id"); id != o.end() && id->is_number_integer())
      label += " (id " + std::to_string(id->get<long>()) + ")";
    return label;
  }

  void parse_object(const json& o, ObjectData& d) {
    const std::string& L = d.label;
    for (auto& [key, v] : o.items()) {
      if (key == "id" || key == "from") continue;
      if (key == "name") {
        if (!v.is_string()) fail(L + ": \"name\" must be a string");
        d.name = v.get<std::string>();
      } else if (key == "parent") {
        // An explicit null is the same as leaving the key out: the object stays a root.
        if (v.is_null()) continue;
        if (!v.is_number_integer()) fail(L + ": \"parent\" must be an object id");
        // An object that names itself as parent passes this lookup; check_parents refuses it later
        // as a cycle.
        auto p = data_->index_of_id.find(v.get<long>());
        if (p == data_->index_of_id.end())
          fail(L + ": \"parent\" " + std::to_string(v.get<long>()) + " is not an object id");
        d.parent = p->second;
      } else if (key == "tag") {
        if (!v.is_string()) fail(L + ": \"tag\" must be a string");
        d.tag = v.get<std::string>();
      } else if (key == "layer") {
        // A name is turned into its number here, so the built object and the rest of the loader
        // deal with numbers alone.
        if (v.is_string()) {
          const int l = prefabs_.layer(v.get<std::string>());
          if (l < 0)
            fail(L + ": \"layer\" \"" + v.get<std::string>() +
                 "\" is no layer name of physics.json (" + prefabs_.layer_list() + ")");
          d.layer = l;
          continue;
        }
        if (!v.is_number_integer() || v.get<long>() < 0 || v.get<long>() > 31)
          fail(L + ": \"layer\" must be an integer from 0 to 31 or a layer name");
        d.layer = v.get<int>();
      } else if (key == "active") {
        if (!v.is_boolean()) fail(L + ": \"active\" must be true or false");
        d.active = v.get<bool>();
      } else if (key == "position" || key == "scale") {
        if (!is_vec2(v)) fail(L + ": \"" + key + "\" must be [x, y]");
        // The range is tested on the value as a double, before to_vec2 narrows it to float. A
        // position of [100000, 0] is still accepted and [100001, 0] is refused.
        check_vec2(v, key == "position" ? Range::world() : kScaleRange, L + ": " + key);
        (key == "position" ? d.position : d.scale) = to_vec2(v);
      } else if (key == "rotation") {
        if (!v.is_number()) fail(L + ": \"rotation\" must be a number of degrees");
        check_number(v, kRotationRange, L + ": rotation");
        d.rotation = v.get<float>();
      } else if (key == "components") {
        if (!v.is_array()) fail(L + ": \"components\" must be an array");
        for (const json& c : v)
          d.components.push_back(parse_component(c, L));
      } else if (key == "prefab") {
        if (!v.is_string()) fail(L + ": \"prefab\" must be a prefab name");
        // May read and parse another file before returning. A fault inside that prefab is reported
        // with this object's label in front.
        d.prefab = load_prefab(v.get<std::string>(), L);
      } else if (key == "set") {
        if (!v.is_object()) fail(L + ": \"set\" must map component types to fields");
        for (auto& [entry, fields] : v.items())
          parse_override(entry, fields, d);
      } else {
        fail(L + ": unknown key '" + key + "'");
      }
    }
    // Rules about pairs of keys wait until the whole object has been read, so the order of the
    // keys does not matter. check_overrides comes last because it needs the prefab pointer as well
    // as the complete list of overrides.
    if (d.prefab && !d.components.empty())
      fail(L + ": a prefab instance changes fields with \"set\", not \"components\"");
    if (!d.prefab && !d.overrides.empty()) fail(L + ": \"set\" is only for prefab instances");
    if (d.prefab) check_overrides(d);
  }

  // "Type" is the root's component; "Child/Grandchild/Type" one of a child's, the child found by
  // name as find_child does. An array of field objects sets the first, second... of that type.
  void parse_override(const std::string& key, const json& fields, ObjectData& d) {
    const std::string& L = d.label;
    const std::string where = L + ": \"set\"." + key;
    // The last slash separates the type from the path: "Joystick/Knob/Lever" gives path
    // "Joystick/Knob" and type "Lever". Without a slash the path is empty, which means the root.
    const std::size_t slash = key.rfind('/');
    const std::string path = slash == std::string::npos ? "" : key.substr(0, slash);
    const std::string type = slash == std::string::npos ? key : key.substr(slash + 1);
    const bool many = fields.is_array();
    if (!fields.is_object() && !(many && !fields.empty()))
      fail(where + " must be an object of fields, or an array of them for several components");
    // A lone object is handled like an array of one, and the array position becomes `nth`. An
    // empty entry skips a component: [{}, {"delay": 2}] leaves the first Lever as it is and
    // changes the second.
    for (std::size_t i = 0; i < (many ? fields.size() : 1); ++i) {
      const json& c = many ? fields[i] : fields;
      if (!c.is_object()) fail(where + "[" + std::to_string(i) + "] must be an object of fields");
      d.overrides.push_back({path, static_cast<int>(i), parse_component(c, L, &type)});
    }
  }

  // For prefab data only: a parsed prefab is known to have one root, while a scene may have none.
  static const ObjectData& root_of(const SceneData& data) {
    return *std::find_if(data.objects.begin(), data.objects.end(),
                         [](const ObjectData& o) { return o.parent < 0; });
  }
  // The name an object of a file gets: its own, else its prefab root's.
  static std::optional<std::string> name_of(const ObjectData& o) {
    // Follows the chain of prefabs until one gives a name. The chain ends because the library
    // refuses a prefab that contains itself.
    if (o.name || !o.prefab) return o.name;
    return name_of(root_of(o.prefab->data()));
  }
  // The components an object of a file is built with: its own, or its prefab root's.
  static const ObjectData& components_of(const ObjectData& o) {
    // An instance cannot list components of its own, as parse_object refuses that, so the real
    // list sits at the end of the chain of prefab roots.
    return o.prefab ? components_of(root_of(o.prefab->data())) : o;
  }

  // The prefab's object at `path` below its root ("" the root), also inside prefab instances the
  // prefab holds, found by name as find_child does.
  const ObjectData& prefab_object(const Prefab& prefab, const std::string& path,
                                  const std::string& where) {
    const SceneData* data = &prefab.data();
    const ObjectData* at = &root_of(*data);
    // Takes one name per turn. For "Joystick/Knob" the first turn covers 0 to 8; the second starts
    // at 9, finds no slash, and min() turns npos into the length 13; begin then becomes 14 and the
    // loop ends. An empty path skips the loop and returns the root.
    for (std::size_t begin = 0; !path.empty() && begin <= path.size();) {
      const std::size_t end = std::min(path.find('/', begin), path.size());
      const std::string part = path.substr(begin, end - begin);
      // `data` and `at` have to move together, because the index below is the distance of `at`
      // from the start of `data`'s objects.
      if (at->prefab) {  // a prefab instance: its children are its prefab's
        data = &at->prefab->data();
        at = &root_of(*data);
      }
      const int index = static_cast<int>(at - data->objects.data());
      const ObjectData* found = nullptr;
      // When several children share the name, the first in file order is taken.
      for (const ObjectData& o : data->objects)
        if (!found && o.parent == index && name_of(o) == part) found = &o;
      if (!found) fail(where + ": the prefab has no child '" + path.substr(0, end) + "'");
      at = found;
      begin = end + 1;
    }
    return *at;
  }

  void check_overrides(ObjectData& d) {
    for (Override& o : d.overrides) {
      const ObjectData& target = components_of(prefab_object(
          *d.prefab, o.path, d.label + ": \"set\"." + o.path + "/" + o.component.type->name));
      // Types are compared by address, since the registry hands out the same TypeInfo for a type
      // each time.
      const auto has =
          std::count_if(target.components.begin(), target.components.end(),
                        [&](const ComponentData& x) { return x.type == o.component.type; });
      // `nth` starts at 0, so with one Lever present, nth 0 passes and nth 1 fails with "names
      // more Lever components than ... has". With none present the message becomes "names Lever,
      // which ... lacks".
      if (o.nth >= has)
        fail(d.label + ": \"set\" names " + (has ? "more " : "") + o.component.type->name +
             (has ? " components than " : ", which ") +
             (o.path.empty() ? "the prefab's root" : "the prefab's " + target.label) +
             (has ? " has" : " lacks"));
    }
  }

  // `set_type`: the type a prefab instance's "set" names by its key; else the "type" key.
  ComponentData parse_component(const json& c, const std::string& L,
                                const std::string* set_type = nullptr) {
    if (!c.is_object()) fail(L + ": every component must be an object with a \"type\"");
    const auto t = c.find("type");
    // `t` is read below only when set_type is null, and this test guarantees that it is then a
    // string.
    if (!set_type && (t == c.end() || !t->is_string())) fail(L + ": a component without \"type\"");
    ComponentData d;
    const std::string type_name = set_type ? *set_type : t->get<std::string>();
    d.type = registry().find(type_name);
    if (!d.type)
      fail(L + ": unknown component type '" + type_name + "'" +
           did_you_mean(type_name, type_names()));
    for (auto& [key, v] : c.items()) {
      if (key == "type") continue;
      if (key == "enabled") {
        if (!v.is_boolean()) fail(L + ": " + type_name + ".enabled must be true or false");
        d.enabled = v.get<bool>();
        d.enabled_given = true;
        continue;
      }
      const FieldInfo* f = d.type->field(key);
      if (!f) {
        std::vector<std::string_view> names;
        for (const FieldInfo& known : d.type->fields)
          names.push_back(known.name);
        fail(L + ": " + type_name + " has no field '" + key + "'" + did_you_mean(key, names));
      }
      // A copy, because the document is const and layer names are replaced in place.
      json value = v;
      // Has to happen before check_field, which accepts numbers alone in a list. If physics.json
      // gives Ground the number 8, ["Ground", 3] becomes [8, 3]. For an array of masks each
      // element may be such a list; otherwise the value itself is the mask.
      if (f->kind == FieldKind::LayerMask) {
        if (f->is_array && value.is_array())
          for (json& m : value)
            name_layers(m, L + ": " + type_name + "." + key);
        else
          name_layers(value, L + ": " + type_name + "." + key);
      }
      check_field(*f, value, L + ": " + type_name + "." + key);
      d.fields.push_back({f, std::move(value)});
    }
    return d;
  }

  // A mask written as a list may name layers: their numbers replace the names.
  void name_layers(json& mask, const std::string& where) {
    // A mask written as a plain number is left as it is, and so is any other wrong type, which
    // check_field then refuses.
    if (!mask.is_array()) return;
    for (json& l : mask) {
      if (!l.is_string()) continue;
      const int n = prefabs_.layer(l.get<std::string>());
      if (n < 0)
        fail(where + ": \"" + l.get<std::string>() + "\" is no layer name of physics.json (" +
             prefabs_.layer_list() + ")");
      l = n;
    }
  }

  void check_field(const FieldInfo& f, const json& v, const std::string& where) {
    if (f.is_array) {
      if (!v.is_array())
        fail(where + ": expected an array of " + std::string(to_string(f.kind)) + ", got " +
             json_text::type_word(v));
      for (std::size_t i = 0; i < v.size(); ++i)
        check_element(f, v[i], where + "[" + std::to_string(i) + "]");
    } else {
      check_element(f, v, where);
    }
  }

  // This is the gate for write_element, which converts values without testing them again. A new
  // field kind needs a case in both, and whatever is accepted here must be convertible there.
  void check_element(const FieldInfo& f, const json& v, const std::string& where) {
    // Throws when `ok` is false, so the lines after a call may read the value as the type just
    // tested.
    auto expect = [&](bool ok, const char* what) {
      if (!ok) fail(where + ": expected " + what + ", got " + json_text::type_word(v));
    };
    switch (f.kind) {
      case FieldKind::Float:
        expect(v.is_number(), "a number");
        check_number(v, f.range, where);
        break;
      case FieldKind::Int:
        // A number written with a decimal point is refused, even 1.0, because the parser stores it
        // as floating point.
        expect(v.is_number_integer(), "an integer");
        check_int(v, f.range, where);
        break;
      case FieldKind::Bool:
        expect(v.is_boolean(), "true or false");
        break;
      case FieldKind::String:
        expect(v.is_string(), "a string");
        break;
      case FieldKind::Vec2:
        expect(is_vec2(v), "[x, y]");
        check_vec2(v, f.range, where);
        break;
      case FieldKind::Color: {
        const bool arr =
            v.is_array() && (v.size() == 3 || v.size() == 4) &&
            std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number(); });
        expect(arr || (v.is_string() && parse_hex_colour(v.get<std::string>(), nullptr)),
               "[r, g, b(, a)] or \"#rrggbb(aa)\"");
        // Components only have to be finite and fit a float; they are not limited to 0 to 1.
        if (arr)
          for (std::size_t i = 0; i < v.size(); ++i)
            check_number(v[i], Range::finite(), where + "[" + std::to_string(i) + "]");
        break;
      }
      case FieldKind::LayerMask: {
        // The bounds are compared as doubles so that a negative or too large number is seen before
        // it is narrowed to 32 bits. In a list each entry must be 0 to 31, because building shifts
        // a 32-bit one by that amount.
        bool ok = v.is_number_integer() && v.get<double>() >= 0 && v.get<double>() <= 4294967295.0;
        if (v.is_array()) {
          ok = std::all_of(v.begin(), v.end(), [](const json& x) {
            return x.is_number_integer() && x.get<long>() >= 0 && x.get<long>() <= 31;
          });
        }
        expect(ok, "a bit mask or a list of layers 0-31 or layer names");
        break;
      }
      case FieldKind::Curve: {
        // Each key has two numbers, or four with both tangents. An empty list passes, and the keys
        // may be in any order because building sorts them.
        bool ok = v.is_array();
        if (ok)
          for (const json& k : v)
            ok = ok && k.is_array() && (k.size() == 2 || k.size() == 4) &&
                 std::all_of(k.begin(), k.end(), [](const json& x) { return x.is_number(); });
        expect(ok, "[[time, value(, in, out)], ...]");
        for (std::size_t i = 0; i < v.size(); ++i)
          for (std::size_t k = 0; k < v[i].size(); ++k)
            check_number(v[i][k], Range::finite(),
                         where + "[" + std::to_string(i) + "][" + std::to_string(k) + "]");
        break;
      }
      case FieldKind::Object:
      case FieldKind::Component:
        // For a reference only the id is verified at this stage. Whether the child path exists,
        // and whether the object has a component of the field's type, is known once the objects
        // are built.
        if (v.is_null()) break;
        if (v.is_string()) {
          const auto ref = split_reference(v.get<std::string>());
          if (!ref)
            fail(where + ": expected \"ID/Child/Path\", got \"" + v.get<std::string>() + "\"");
          check_id(ref->first, where);
          break;
        }
        expect(v.is_number_integer(), "an object id, \"ID/Child/Path\" or null");
        check_id(v.get<long>(), where);
        break;
      case FieldKind::Template:
        if (v.is_null()) break;
        if (v.is_string()) {
          // Loaded for its checks alone; the result is dropped and fetched again from the library
          // when building. A prefab whose template field names itself, directly or through another
          // prefab, is refused here because it is still being loaded.
          load_prefab(v.get<std::string>(), where);
          break;
        }
        expect(v.is_number_integer(), "an object id, a prefab name or null");
        check_id(v.get<long>(), where);
        break;
    }
  }

  // Numbers reach physics and drawing as floats: a value outside the field's range (or beyond
  // what a float holds) stops the load here rather than an assertion deep in a step.
  void check_number(const json& v, const Range& range, const std::string& where) const {
    const std::string fault = range.fault(v.get<double>());
    if (!fault.empty()) fail(where + " " + fault);
  }
  void check_int(const json& v, const Range& range, const std::string& where) const {
    const double d = v.get<double>();
    // A double holds each int exactly, so the comparison is exact at the limits: 2147483647 passes
    // and 2147483648 does not.
    if (d < double(std::numeric_limits<int>::min()) || d > double(std::numeric_limits<int>::max()))
      fail(where + " must be an integer an int can hold; it is " + v.dump() + ".");
    // The default range is as wide as a float, far beyond an int, so it has nothing to add after
    // the test above.
    if (!range.is_finite_only()) check_number(v, range, where);
  }
  void check_vec2(const json& v, const Range& range, const std::string& where) const {
    check_number(v[0], range, where + ".x");
    check_number(v[1], range, where + ".y");
  }

  void check_id(long id, const std::string& where) {
    // Relies on the first pass of parse having collected the ids. Ids belong to one file, so a
    // prefab cannot refer to an object of the scene that uses it.
    if (!data_->index_of_id.count(id))
      fail(where + ": " + std::to_string(id) + " is not an object id in this file");
  }

  const Prefab* load_prefab(const std::string& name, const std::string& where) {
    std::string error;
    const Prefab* p = prefabs_.get(name, &error);
    if (!p) fail(where + ": " + error);
    return p;
  }

  void check_parents() {
    const auto& objs = data_->objects;
    // Without a cycle, an object has at most size - 1 ancestors. With two objects that are each
    // other's parent, the walk reaches a third step, which is more than 2, and fails instead of
    // running forever.
    for (std::size_t i = 0; i < objs.size(); ++i) {
      std::size_t steps = 0;
      for (int p = objs[i].parent; p >= 0; p = objs[p].parent)
        if (++steps > objs.size()) fail(objs[i].label + ": its parents form a cycle");
    }
  }

  std::shared_ptr<SceneData> data_;
  PrefabLibrary& prefabs_;
};

// ---- building

struct Build {
  // What the writing functions need to turn an id into an object. References resolve correctly
  // only once `objects` is full and the hierarchy is linked, so build_all writes no field before
  // that.
  World& world;
  const SceneData& data;
  std::vector<Object*> objects;  // by index in data
};

}  // namespace

// Friend of World and Object: the only code that builds objects outside the scene.
class SceneBuilderAccess {
 public:
  static Object& allocate(World& w, std::string name) { return w.allocate_object(std::move(name)); }
  // The type and the enabled state are set before the world receives the component, so
  // attach_component already sees both. Ownership passes to the world with the pointer.
  static void attach(World& w, Object& o, const TypeInfo& type, bool enabled) {
    std::unique_ptr<Component> c(type.create());
    c->type_ = &type;
    c->enabled_ = enabled;
    w.attach_component(o, std::move(c));
  }
  // Before the object takes part in the world, as at attach.
  static void set_enabled(Component& c, bool enabled) { c.enabled_ = enabled; }
  // Sets both directions of the relation. Children keep the order in which they are linked.
  static void link(Object& child, Object& parent) {
    child.parent_ = &parent;
    parent.children_.push_back(&child);
  }
  static void discard(World& w, Object& o) { w.discard_tree(o); }
  static void set_name(Object& o, std::string n) { o.name_ = std::move(n); }
  static void set_tag(Object& o, Name t) { o.tag_ = t; }
  static void set_active_self(Object& o, bool a) { o.active_self_ = a; }
  static void enter(World& w, Object& o) {
    w.roots_.push_back(&o);
    w.enter_scene(o);
  }
  static void enter_under(World& w, Object& o, Object& parent) {
    link(o, parent);
    w.enter_scene(o);
  }
};

namespace {

// Declared early because the functions call each other in a circle: writing a template field may
// build a prefab, and building it writes fields.
void write_element(Build& b, const FieldInfo& f, const json& v, void* dst,
                   const std::string& where);

// The root of `data`, built; with `all`, every built object by index in `data` too. Without
// `check`, the names are not checked (a prefab already checked, cloned in play).
Object* build_objects(World& world, const SceneData& data, std::string* error,
                      std::vector<Object*>* all = nullptr, bool check = true);

Component* component_of_type(Object& o, const TypeInfo& type, int nth) {
  // `nth` counts down on a matching type only, as && skips the decrement otherwise. With Lever,
  // Door, Lever and nth 1, the first Lever lowers it to 0, Door is passed over and the second
  // Lever is returned.
  for (const auto& c : o.components())
    if (&c->type() == &type && nth-- == 0) return c.get();
  return nullptr;
}

void write_value(Build& b, const FieldInfo& f, const json& v, Component& c,
                 const std::string& where) {
  void* member = f.address(&c);
  if (f.is_array) {
    // The list in the file replaces the old one entirely: a prefab array of three overridden with
    // one value ends with one element. The resize comes first because the element addresses are
    // only valid afterwards.
    f.array_resize(member, v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
      write_element(b, f, v[i], f.array_at(member, i), where + "[" + std::to_string(i) + "]");
  } else {
    write_element(b, f, v, member, where);
  }
}

// The object an id or "ID/Child/Path" names; the path is followed once the objects are built.
Object* referenced_object(Build& b, const json& v, const std::string& where) {
  // Neither at() nor the split can fail here, since check_element refused unknown ids and
  // malformed paths. For a prefab instance the id stands for the root of the built prefab.
  if (!v.is_string()) return b.objects[b.data.index_of_id.at(v.get<long>())];
  const auto ref = split_reference(v.get<std::string>());
  Object* base = b.objects[b.data.index_of_id.at(ref->first)];
  Object* o = base->find_child(ref->second);
  if (!o)
    throw LoadError(b.data.origin + ": " + where + ": object '" + base->name() + "' (id " +
                    std::to_string(ref->first) + ") has no child '" + ref->second + "'");
  return o;
}

// A prefab named by a template field, built once to run its load check: a clone made later
// must not be the first to find a bad name in it.
const Prefab* checked_prefab(World& world, const std::string& name, const std::string& where) {
  std::string error;
  const Prefab* prefab = world.prefabs().get(name, &error);
  if (!prefab) throw LoadError(where + ": " + error);  // parsing the scene loaded it already
  // The flag keeps a prefab named by many fields from being built for each of them.
  if (prefab->checked()) return prefab;
  Object* root = build_objects(world, prefab->data(), &error);
  if (!root) throw LoadError(where + ": " + error);
  SceneBuilderAccess::discard(world, *root);
  // Set only after a successful build, so a prefab that failed is tried and reported again the
  // next time it is asked for.
  prefab->set_checked();
  return prefab;
}

void write_element(Build& b, const FieldInfo& f, const json& v, void* dst,
                   const std::string& where) {
  switch (f.kind) {
    case FieldKind::Float:
      *static_cast<float*>(dst) = v.get<float>();
      break;
    case FieldKind::Int:
      *static_cast<int*>(dst) = v.get<int>();
      break;
    case FieldKind::Bool:
      *static_cast<bool*>(dst) = v.get<bool>();
      break;
    case FieldKind::String:
      *static_cast<std::string*>(dst) = v.get<std::string>();
      break;
    case FieldKind::Vec2:
      *static_cast<Vec2*>(dst) = to_vec2(v);
      break;
    case FieldKind::Color: {
      Color& col = *static_cast<Color*>(dst);
      // The result can be ignored because the same text passed this function while parsing. A list
      // of three numbers gets alpha 1.
      if (v.is_string())
        parse_hex_colour(v.get<std::string>(), &col);
      else
        col = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
               v.size() == 4 ? v[3].get<float>() : 1.f};
      break;
    }
    case FieldKind::LayerMask: {
      LayerMask& m = *static_cast<LayerMask*>(dst);
      // Starts from 0 so that bits of the old mask do not remain. [0, 3] gives 1 | 8 = 9.
      if (v.is_array()) {
        m.bits = 0;
        for (const json& l : v)
          m.bits |= 1u << l.get<int>();
      } else {
        m.bits = v.get<std::uint32_t>();
      }
      break;
    }
    case FieldKind::Curve: {
      std::vector<CurveKey> keys;
      for (const json& k : v) {
        CurveKey key{k[0].get<float>(), k[1].get<float>(), 0, 0};
        if (k.size() == 4) {
          key.in_tangent = k[2].get<float>();
          key.out_tangent = k[3].get<float>();
        }
        keys.push_back(key);
      }
      // Lets the file list keys in any order. The sort is not stable, so two keys with the same
      // time may end up either way round.
      std::sort(keys.begin(), keys.end(),
                [](const CurveKey& a, const CurveKey& c) { return a.time < c.time; });
      *static_cast<Curve*>(dst) = Curve(std::move(keys));
      break;
    }
    case FieldKind::Object: {
      RefBase& r = *f.as_ref(dst);
      RefAccess::assign(r, v.is_null() ? nullptr : referenced_object(b, v, where), nullptr);
      break;
    }
    case FieldKind::Component: {
      RefBase& r = *f.as_ref(dst);
      if (v.is_null()) {
        r.reset();
        break;
      }
      Object* o = referenced_object(b, v, where);
      // The field's own table entry does the search, because the target's C++ type is known only
      // where the field was described.
      Component* c = f.find_on(*o);
      if (!c) {
        std::string type(type_name_of(f.ref_type));
        const std::string id = v.is_string() ? v.get<std::string>() : std::to_string(v.get<long>());
        throw LoadError(b.data.origin + ": " + where + ": object '" + o->name() + "' (id " + id +
                        ") has no " + (type.empty() ? "component of the field's type" : type));
      }
      RefAccess::assign(r, o, c);
      break;
    }
    case FieldKind::Template: {
      Template& t = *static_cast<Template*>(dst);
      if (v.is_null())
        t = Template();
      else if (v.is_string()) {
        t = Template(checked_prefab(b.world, v.get<std::string>(), b.data.origin + ": " + where));
      } else {
        // Refers to an object of the file being built, which exists by now, so the template may
        // come before it in the file.
        t = Template(b.objects[b.data.index_of_id.at(v.get<long>())]);
      }
      break;
    }
  }
}

void check_component(const SceneData& data, const std::string& where, const Component& c) {
  // `where` already ends in ": " or "/", so the text reads like "FILE: object 'Door' (id 3):
  // Lever.then: ...".
  if (auto problem = registry().check_names(c))
    throw LoadError(data.origin + ": " + where + c.type().name + "." + problem->field + ": " +
                    problem->what);
}

// Used for plain objects and for prefab instances. On an instance it runs after the prefab is
// built, so values written in the file win over those of the prefab's root.
void apply_transform(const ObjectData& d, Object& o) {
  if (d.name) SceneBuilderAccess::set_name(o, *d.name);
  if (d.tag) SceneBuilderAccess::set_tag(o, Name::intern(*d.tag));
  if (d.layer) o.set_layer(*d.layer);
  if (d.active) SceneBuilderAccess::set_active_self(o, *d.active);
  if (d.position) o.set_local_position(*d.position);
  if (d.rotation) o.set_local_rotation(*d.rotation);
  if (d.scale) o.set_local_scale(*d.scale);
}

// Builds the objects of `data` (no moments), returns them by index; throws on failure after
// discarding what it built.
std::vector<Object*> build_all(World& world, const SceneData& data, bool check) {
  // Works in passes over the whole list: create, link, write fields, check names. Merging them
  // would break references to objects further down the file and paths to children that are not
  // linked yet.
  Build b{world, data, std::vector<Object*>(data.objects.size(), nullptr)};
  bool linked = false;
  try {
    for (std::size_t i = 0; i < data.objects.size(); ++i) {
      const ObjectData& d = data.objects[i];
      Object* o;
      if (d.prefab) {
        std::string error;
        // Returns the root of a complete tree, with its fields written and, if asked, its names
        // checked. Below, this file's objects link under it and its overrides are laid on top.
        o = build_objects(world, d.prefab->data(), &error, nullptr, check);
        if (!o) throw LoadError(data.origin + ": " + d.label + ": " + error);
      } else {
        o = &SceneBuilderAccess::allocate(world, "Object");
        // Attached in the order of the data. The field pass depends on it, as it pairs
        // components()[k] with d.components[k].
        for (const ComponentData& c : d.components)
          SceneBuilderAccess::attach(world, *o, *c.type, c.enabled);
      }
      apply_transform(d, *o);
      b.objects[i] = o;
    }
    // A pass of its own, since a parent may stand after its child in the file. Children added to a
    // prefab instance follow the ones the prefab brought.
    for (std::size_t i = 0; i < data.objects.size(); ++i)
      if (data.objects[i].parent >= 0)
        SceneBuilderAccess::link(*b.objects[i], *b.objects[data.objects[i].parent]);
    linked = true;
    for (std::size_t i = 0; i < data.objects.size(); ++i) {
      const ObjectData& d = data.objects[i];
      Object& o = *b.objects[i];
      if (!d.prefab) {
        for (std::size_t k = 0; k < d.components.size(); ++k)
          for (const FieldValue& fv : d.components[k].fields)
            write_value(b, *fv.field, fv.value, *o.components()[k],
                        d.label + ": " + d.components[k].type->name + "." + fv.field->name);
      } else {
        // Overrides are written after the prefab's own values and replace them. Ids inside them
        // are looked up in this file, so an override can point a prefab's field at an object of
        // the scene.
        for (const Override& ov : d.overrides) {
          const ComponentData& c = ov.component;
          // The path was checked against the prefab's data; the built tree has the same names.
          Object* part = ov.path.empty() ? &o : o.find_child(ov.path);
          Component* target = part ? component_of_type(*part, *c.type, ov.nth) : nullptr;
          if (!target)
            throw LoadError(data.origin + ": " + d.label + ": \"set\"." + ov.path + "/" +
                            c.type->name + ": not found in the built prefab");
          const std::string where =
              d.label + ": " + (ov.path.empty() ? "" : ov.path + "/") + c.type->name + ".";
          for (const FieldValue& fv : c.fields)
            write_value(b, *fv.field, fv.value, *target, where + fv.field->name);
          // Without this condition an override that sets just a field would switch a disabled
          // component back on, since `enabled` defaults to true.
          if (c.enabled_given) SceneBuilderAccess::set_enabled(*target, c.enabled);
        }
      }
    }
    // Names last, once every field is written and every reference followed. A prefab's own
    // objects were checked when it was built; what a "set" changed is checked again here.
    for (std::size_t i = 0; check && i < data.objects.size(); ++i) {
      const ObjectData& d = data.objects[i];
      if (!d.prefab) {
        for (const auto& c : b.objects[i]->components())
          check_component(data, d.label + ": ", *c);
      } else {
        // The lookups repeat those of the writing pass, which threw if one found nothing, so the
        // results are used here without a test.
        for (const Override& ov : d.overrides) {
          Object* part = ov.path.empty() ? b.objects[i] : b.objects[i]->find_child(ov.path);
          check_component(data, d.label + ": " + (ov.path.empty() ? "" : ov.path + "/"),
                          *component_of_type(*part, *ov.component.type, ov.nth));
        }
      }
    }
  } catch (...) {
    // Before linking every built object is a root of its own; after, only the file's roots.
    for (std::size_t i = 0; i < b.objects.size(); ++i)
      if (b.objects[i] && (!linked || data.objects[i].parent < 0))
        SceneBuilderAccess::discard(world, *b.objects[i]);
    // The clean-up above runs for any exception, and the same one goes on to the caller. After
    // linking, a child goes with its root, so discarding it separately would discard it twice.
    throw;
  }
  return b.objects;
}

Object* build_objects(World& world, const SceneData& data, std::string* error,
                      std::vector<Object*>* all, bool check) {
  try {
    std::vector<Object*> objs = build_all(world, data, check);
    if (all) *all = objs;
    // The callers pass prefab data, which has exactly one root, so the first object without a
    // parent is the one wanted.
    for (std::size_t i = 0; i < objs.size(); ++i)
      if (data.objects[i].parent < 0) return objs[i];
    return nullptr;
  } catch (const LoadError& e) {
    if (error) *error = e.what();
    return nullptr;
  }
}

}  // namespace

// ---- prefab library

const Prefab* PrefabLibrary::get(std::string_view name, std::string* error) {
  const std::string key(name);
  // A prefab is parsed once and kept; a failed load is not remembered, so asking again reads the
  // file again.
  if (auto it = loaded_.find(key); it != loaded_.end()) return it->second.get();
  if (!valid_asset_name(name)) {
    if (error) *error = "prefab name '" + key + "' is not a valid name";
    return nullptr;
  }
  const std::string path = root_ + "/prefabs/" + key + ".json";
  // Catches loops across files: while A loads, B is loaded, and B asks for A, which is not in
  // loaded_ yet but is marked here. Without the mark the two would recurse without end.
  if (loading_.count(key)) {
    if (error) *error = path + ": the prefab contains itself";
    return nullptr;
  }
  auto text = json_text::read_text_file(path);
  if (!text) {
    if (error) *error = "prefab '" + key + "' not found: " + path;
    return nullptr;
  }
  loading_.insert(key);
  try {
    Parser parser(path, *this);
    auto data = parser.parse(parse_json(*text, path), /*single_root=*/true);
    loading_.erase(key);
    // Held by unique_ptr so that the address stays the same as the table grows; ObjectData and
    // templates keep plain pointers to it.
    auto [it, _] = loaded_.emplace(key, std::make_unique<Prefab>(std::move(data)));
    return it->second.get();
  } catch (const LoadError& e) {
    loading_.erase(key);
    if (error) *error = e.what();
    return nullptr;
  }
}

void PrefabLibrary::read_layers() {
  // Set before reading, so a missing or broken file is tried once and not again at each lookup.
  layers_read_ = true;
  PhysicsSettings s;
  std::string error;
  // Without the file no name is known; a scene that uses one is refused naming the layer.
  if (!load_physics_settings(root_ + "/physics.json", s, &error)) return;
  for (const auto& [name, layer] : s.layer_names)
    layers_.emplace(name, layer);
}

int PrefabLibrary::layer(std::string_view name) {
  if (!layers_read_) read_layers();
  const auto it = layers_.find(std::string(name));
  return it == layers_.end() ? -1 : it->second;
}

std::string PrefabLibrary::layer_list() {
  if (!layers_read_) read_layers();
  std::vector<std::pair<int, std::string>> sorted;
  // Number first, so that sorting the pairs orders the list by layer number.
  for (const auto& [name, layer] : layers_)
    sorted.emplace_back(layer, name);
  std::sort(sorted.begin(), sorted.end());
  std::string out;
  for (const auto& [layer, name] : sorted)
    out += (out.empty() ? "" : ", ") + name + " " + std::to_string(layer);
  return out.empty() ? "it names none" : out;
}

// ---- scene builder

std::shared_ptr<const SceneData> SceneBuilder::parse_scene_text(std::string_view text,
                                                                std::string_view origin,
                                                                PrefabLibrary& prefabs,
                                                                std::string* error) {
  // Also used for scene files and for checking them, so they follow the same rules. Nothing is
  // built here, and prefabs that the text names are loaded into the library as a side effect.
  try {
    Parser parser(std::string(origin), prefabs);
    return parser.parse(parse_json(text, origin), /*single_root=*/false);
  } catch (const LoadError& e) {
    if (error) *error = e.what();
    return nullptr;
  }
}

bool SceneBuilder::scene_file_exists(const std::string& data_root, std::string_view scene) {
  // The name is tested before it becomes part of a path. With the error code, a missing or
  // unreadable file gives false instead of an exception.
  if (!valid_asset_name(scene)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(data_root + "/scenes/" + std::string(scene) + ".json",
                                          ec);
}

std::shared_ptr<const SceneData> SceneBuilder::parse_scene_file(const std::string& data_root,
                                                                std::string_view scene,
                                                                PrefabLibrary& prefabs,
                                                                std::string* error) {
  if (!valid_asset_name(scene)) {
    if (error) *error = "Scene name '" + std::string(scene) + "' is not a valid scene name";
    return nullptr;
  }
  const std::string path = data_root + "/scenes/" + std::string(scene) + ".json";
  auto text = json_text::read_text_file(path);
  if (!text) {
    if (error) *error = "Scene '" + std::string(scene) + "' not found: " + path;
    return nullptr;
  }
  return parse_scene_text(*text, path, prefabs, error);
}

bool SceneBuilder::build_scene(World& world, const SceneData& data, std::vector<Object*>* roots,
                               std::string* error) {
  try {
    std::vector<Object*> objs = build_all(world, data, /*check=*/true);
    // Touched only after the build succeeded: on failure the caller's list is unchanged and the
    // objects built so far have been discarded.
    roots->clear();
    for (std::size_t i = 0; i < objs.size(); ++i)
      if (data.objects[i].parent < 0) roots->push_back(objs[i]);
    return true;
  } catch (const LoadError& e) {
    if (error) *error = e.what();
    return false;
  }
}

// Expects the list from build_scene and enters the roots in file order. Keeping it apart from
// building lets a file be refused before anything reaches the scene.
void SceneBuilder::enter_scene(World& world, const std::vector<Object*>& roots) {
  // Every root is in the scene (and findable) before the first moment runs.
  for (Object* r : roots)
    SceneBuilderAccess::enter(world, *r);
}

// A dry run: the scene is parsed and built as for play, then discarded without entering. Prefabs
// that its template fields name are marked as checked on the way.
bool SceneBuilder::check_scene_file(World& world, const std::string& path, std::string* error) {
  auto text = json_text::read_text_file(path);
  if (!text) {
    if (error) *error = path + ": cannot read the file";
    return false;
  }
  auto data = parse_scene_text(*text, path, world.prefabs(), error);
  if (!data) return false;
  std::vector<Object*> roots;
  if (!build_scene(world, *data, &roots, error)) return false;
  for (Object* r : roots)
    SceneBuilderAccess::discard(world, *r);
  return true;
}

bool SceneBuilder::check_prefab(World& world, std::string_view name, std::string* error) {
  const Prefab* prefab = world.prefabs().get(name, error);
  if (!prefab) return false;
  // Builds with the name check even if the prefab is already marked as checked.
  Object* root = build_objects(world, prefab->data(), error);
  if (!root) return false;
  SceneBuilderAccess::discard(world, *root);
  prefab->set_checked();
  return true;
}

bool SceneBuilder::check_map_file(World& world, const std::string& path, std::string* error) {
  auto text = json_text::read_text_file(path);
  if (!text) {
    if (error) *error = path + ": cannot read the file";
    return false;
  }
  PrefabLibrary& prefabs = world.prefabs();
  const TiledMapContext context{prefabs.data_root(),
                                [&prefabs](std::string_view n) { return prefabs.layer(n); }};
  json objects = json::array();
  const std::string dir = std::filesystem::path(path).parent_path().string();
  if (!read_tiled_map(context, *text, path, dir, &objects, error)) return false;
  // Its placements as a scene of their own, as a level scene would hold them.
  try {
    Parser parser(path, prefabs);
    // Wrapping the list as {"objects": [...]} puts it through the same parsing rules as a scene.
    // Each reference must therefore resolve inside the map itself.
    auto data = parser.parse(json{{"objects", std::move(objects)}}, /*single_root=*/false);
    std::vector<Object*> roots;
    if (!build_scene(world, *data, &roots, error)) return false;
    for (Object* r : roots)
      SceneBuilderAccess::discard(world, *r);
    return true;
  } catch (const LoadError& e) {
    if (error) *error = e.what();
    return false;
  }
}

Object* SceneBuilder::build_prefab_unattached(World& world, const Prefab& prefab) {
  std::string error;
  // The first clone of a prefab that has not been checked pays for the name check; later ones skip
  // it because of the flag set below.
  Object* o = build_objects(world, prefab.data(), &error, nullptr, !prefab.checked());
  if (!o) {
    // There is no error argument here, so the reason goes to the log and the caller just gets
    // null.
    log_line(error);
    return nullptr;
  }
  prefab.set_checked();
  SceneBuilderAccess::set_name(*o, o->name() + "(Clone)");
  SceneBuilderAccess::set_active_self(*o, true);  // the rule of World::instantiate
  return o;
}

// Unlike build_prefab_unattached, this puts the object into the scene at once, either under
// `parent` or among the world's roots, so set up anything that must come first through the other
// function.
Object* SceneBuilder::build_prefab(World& world, const Prefab& prefab, Object* parent) {
  Object* o = build_prefab_unattached(world, prefab);
  if (!o) return nullptr;
  if (parent)
    SceneBuilderAccess::enter_under(world, *o, *parent);
  else
    SceneBuilderAccess::enter(world, *o);
  return o;
}

namespace {
Object& copy_tree(World& world, Object& src, std::vector<std::pair<Object*, Object*>>& map) {
  Object& o = SceneBuilderAccess::allocate(world, src.name());
  // Each source object is recorded with its copy, so references can be translated once the whole
  // tree exists.
  map.emplace_back(&src, &o);
  SceneBuilderAccess::set_tag(o, src.tag());
  o.set_layer(src.layer());
  SceneBuilderAccess::set_active_self(o, src.active_self());
  o.set_local_position(src.local_position());
  o.set_local_rotation(src.local_rotation());
  o.set_local_scale(src.local_scale());
  for (const auto& c : src.components()) {
    SceneBuilderAccess::attach(world, o, c->type(), c->enabled());
    // attach has just added the copy at the end. Components therefore keep the same positions in
    // source and copy, and remap depends on that.
    Component& copy = *o.components().back();
    // Copies the described fields only; other members keep what the factory gave them. References
    // still point into the source tree until clone_unattached remaps them.
    for (const FieldInfo& f : c->type().fields)
      f.copy(f.address(&copy), f.address(c.get()));
  }
  for (Object* child : src.children()) {
    if (child->riding()) continue;  // a rider is not part of the platform
    Object& cc = copy_tree(world, *child, map);
    SceneBuilderAccess::link(cc, o);
  }
  return o;
}

// A reference into the source tree now points at the same place in the clone.
void remap(RefBase& r, const std::vector<std::pair<Object*, Object*>>& map) {
  Object* target = r.object();
  if (!target) return;
  // A target outside the copied tree is not in the list and stays as it is, so the clone shares it
  // with the source. The same goes for riders, which copy_tree leaves out.
  for (const auto& [from, to] : map) {
    if (from != target) continue;
    Component* c = r.component_base();
    Component* mapped = nullptr;
    if (c) {
      const auto& fc = from->components();
      // Finds the component's position in the source object and takes the one at that position in
      // the copy. For a reference to the object alone, `mapped` stays null.
      for (std::size_t k = 0; k < fc.size(); ++k)
        if (fc[k].get() == c) mapped = to->components()[k].get();
    }
    RefAccess::assign(r, to, mapped);
    return;
  }
}
}  // namespace

Object* SceneBuilder::clone_unattached(World& world, Object& source) {
  std::vector<std::pair<Object*, Object*>> map;
  Object& root = copy_tree(world, source, map);
  SceneBuilderAccess::set_name(root, source.name() + "(Clone)");
  SceneBuilderAccess::set_active_self(root, true);  // the rule of World::instantiate
  // Starts after the full copy, because an early object may refer to one that is copied later.
  for (const auto& [from, to] : map) {
    for (const auto& c : to->components()) {
      for (const FieldInfo& f : c->type().fields) {
        // Objects, components and templates are the kinds that can point into the tree; plain
        // values are already right after the copy.
        const bool ref = f.kind == FieldKind::Object || f.kind == FieldKind::Component;
        if (!ref && f.kind != FieldKind::Template) continue;
        void* member = f.address(c.get());
        const std::size_t n = f.is_array ? f.array_size(member) : 1;
        for (std::size_t i = 0; i < n; ++i) {
          void* e = f.is_array ? f.array_at(member, i) : member;
          if (ref)
            remap(*f.as_ref(e), map);
          else
            remap(static_cast<Template*>(e)->object_ref(), map);
        }
      }
    }
  }
  // Has no parent, even if the source had one, and is not in the scene yet; entering it is left to
  // the caller.
  return &root;
}

}  // namespace gf
