/*
 * Reads the JSON that describes a sheet of frames and turns it into a SheetLayout.
 * parse_sheet_layout does the real work on text already in memory, and the two functions below it
 * add the file access. check_sheet_file judges one layout and the picture beside it, while
 * load_sheet_layouts gathers a folder into a map and carries on past layouts that fail. Failures
 * come back as false or as lines of text.
 */
#include "engine/render/sheet_layout.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.hpp"

namespace gf {

using json = nlohmann::json;

int SheetLayout::find_frame(std::string_view name) const {
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (frames[i] == name) return static_cast<int>(i);
  return -1;
}

bool parse_sheet_layout(std::string_view text, std::string_view origin, SheetLayout& out,
                        std::string* error) {
  constexpr int kMaxSide = 2048;
  auto fail = [&](const std::string& what) {
    if (error) *error = std::string(origin) + ": " + what;
    return false;
  };
  json_text::ParseFault fault;
  auto parsed = json_text::parse(text, &fault);
  if (!parsed) {
    if (error) *error = json_text::fault_line(text, origin, fault);
    return false;
  }
  const json doc = std::move(*parsed);
  if (!doc.is_object()) return fail("a sheet layout is an object with \"frame\" and \"frames\"");
  // Filled in here and moved to `out` only after the last check, so a failure halfway leaves the
  // caller's layout as it was.
  SheetLayout s;
  bool pivot = false;
  auto number = [](const json& v, float* f) {
    if (!v.is_number() || !std::isfinite(v.get<double>())) return false;
    *f = v.get<float>();
    return true;
  };
  for (const auto& [key, v] : doc.items()) {
    if (key == "frame") {
      // The order matters: the array and its size are checked before v[0] and v[1] are touched,
      // and their type before get<long>().
      if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() ||
          !v[1].is_number_integer() || v[0].get<long>() < 1 || v[1].get<long>() < 1 ||
          v[0].get<long>() > kMaxSide || v[1].get<long>() > kMaxSide)
        return fail("\"frame\" is [width, height] in whole pixels from 1 to 2048");
      s.width = v[0].get<int>();
      s.height = v[1].get<int>();
    } else if (key == "pivot") {
      if (!v.is_array() || v.size() != 2 || !number(v[0], &s.pivot.x) || !number(v[1], &s.pivot.y))
        return fail("\"pivot\" is [x, y] in pixels");
      pivot = true;
    } else if (key == "ppu") {
      // Written as !(ppu > 0) so that zero, negatives and NaN are all refused.
      if (!number(v, &s.ppu) || !(s.ppu > 0)) return fail("\"ppu\" is a number above 0");
    } else if (key == "columns") {
      // At least 1 because image_height() divides by it: 20 frames in 14 columns give (20 + 13) /
      // 14 = 2 rows.
      if (!v.is_number_integer() || v.get<long>() < 1 || v.get<long>() > kMaxSide)
        return fail("\"columns\" is a whole number from 1 to 2048");
      s.columns = v.get<int>();
    } else if (key == "frames") {
      if (!v.is_array() || v.empty() || v.size() > 4096 ||
          !std::all_of(v.begin(), v.end(), [](const json& f) { return f.is_string(); }))
        return fail("\"frames\" is a list of frame names, at least one");
      for (const json& f : v)
        s.frames.push_back(f.get<std::string>());
    } else {
      return fail("unknown key \"" + key + "\"; the keys are frame, pivot, ppu, columns, frames");
    }
  }
  // An accepted width is at least 1, so 0 can only mean that the key never came.
  if (!s.width) return fail("\"frame\" (the frame size) is missing");
  if (s.frames.empty()) return fail("\"frames\" is missing");
  // Waits until every key is read, since the default needs the frame size: 16 by 16 gives {8, 16}.
  if (!pivot) s.pivot = {s.width / 2.f, static_cast<float>(s.height)};
  out = std::move(s);
  return true;
}

bool check_sheet_file(const std::string& path, std::string* error) {
  const auto text = json_text::read_text_file(path);
  if (!text) {
    if (error) *error = path + ": cannot read the file";
    return false;
  }
  SheetLayout layout;
  if (!parse_sheet_layout(*text, path, layout, error)) return false;
  std::filesystem::path png(path);
  png.replace_extension(".png");
  std::error_code ec;
  // With `ec` a failed lookup returns false instead of throwing, so a picture that cannot be
  // examined is reported as missing too.
  if (std::filesystem::is_regular_file(png, ec)) return true;
  if (error) *error = path + ": its picture " + png.filename().string() + " is missing";
  return false;
}

bool load_sheet_layouts(const std::string& folder, std::map<std::string, SheetLayout>* out,
                        std::vector<std::string>* problems, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  // Looks at this folder only, not its subfolders, and matches the extension exactly: ".JSON" is
  // passed over.
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  if (ec) {
    if (error) *error = folder + ": " + ec.message();
    return false;
  }
  // Directory order is unspecified; sorting keeps the order of `problems` the same from run to
  // run.
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    const auto text = json_text::read_text_file(p.string());
    SheetLayout layout;
    std::string why;
    if (!text)
      why = p.string() + ": cannot be read";
    else if (parse_sheet_layout(*text, p.string(), layout, &why))
      (*out)[p.stem().string()] = std::move(layout);
    // An empty `why` means the layout was stored under its file name without the extension.
    if (!why.empty() && problems) problems->push_back(why);
  }
  // True even when some layouts failed, so a caller that cares has to look at `problems`.
  return true;
}

}  // namespace gf
