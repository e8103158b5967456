// `gemfall save`: shows a save file as one line of JSON, or writes one with the game's own writer,
// for checking players' files and preparing test saves.
#include "app/save_command.hpp"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>

#include "engine/files/files.hpp"

namespace gf {
namespace {

constexpr std::string_view kUsage =
    "usage: gemfall save show FILE | gemfall save write FILE --levels N --coins C "
    "[--language CODE]";

// Returns the misuse code 2, so callers can print the reason and leave in one statement. Without a
// reason only the usage line appears.
int usage(std::ostream& err, std::string_view why = {}) {
  if (!why.empty()) err << "gemfall save: " << why << '\n';
  err << kUsage << '\n';
  return 2;
}

void append_json_string(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char c : s) {
    // The unsigned copy matters where char is signed: UTF-8 bytes from 0x80 up would be negative
    // there and pass the `< 0x20` test as control characters.
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (u < 0x20) {
          out += "\\u00";
          out += kHex[u >> 4];
          out += kHex[u & 0xf];
        } else {
          out += c;  // UTF-8 passes through; the reader has checked it
        }
    }
  }
  out += '"';
}

// The whole text has to be one number: "12x" leaves characters over, and a value outside 32 bits
// sets an error code. A leading minus is accepted, a plus is not.
std::optional<std::int32_t> parse_int32(std::string_view text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// argv holds "save", "show" and the file, hence exactly three. Only the JSON line goes to `out`,
// so it can be piped; refusals go to `err`.
int show_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc != 3) return usage(err, argc < 3 ? "show needs a FILE" : "show takes only a FILE");
  const std::string path = argv[2];
  if (path.empty()) return usage(err, "show needs a FILE, got an empty name");
  std::error_code ec;
  // Only a file that is not there is answered here; other trouble, such as a folder without
  // permission, is left for the read below to report.
  if (std::filesystem::status(path, ec).type() == std::filesystem::file_type::not_found) {
    err << "gemfall save: " << path << " is missing: No such file or directory\n";
    return 1;
  }
  // The size limit is handed to the read itself, before the record parser sees any bytes.
  const FileReadResult file = Files().read(path, kSaveMaxFileBytes);
  if (!file) {
    err << "gemfall save: " << file.error << '\n';
    return 1;
  }
  const SaveReadResult save = read_save_record(*file.bytes);
  if (!save) {
    err << "gemfall save: " << path << ": " << save.error << '\n';
    return 1;
  }
  out << save_record_json(*save.record) << '\n';
  return 0;
}

// The message for --levels spells this number out, so the two must change together.
constexpr std::int32_t kLastLevel = 14;

// Options and FILE may come in any order. The optionals tell "not given" from 0 and expose
// duplicates, and nothing is written until every check has passed.
int write_command(int argc, char** argv, std::ostream& err) {
  std::optional<std::string> path;
  std::optional<std::int32_t> levels, coins;
  SaveRecord record;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--levels" || arg == "--coins") {
      // A reference, so the assignment below stores straight into `levels` or `coins` and both
      // options share one path.
      auto& slot = arg == "--levels" ? levels : coins;
      if (slot) return usage(err, std::string(arg) + " given twice");
      if (i + 1 >= argc) return usage(err, std::string(arg) + " needs a value");
      // The next word is taken even if it starts with a dash, so "--coins -5" parses as -5 and is
      // refused by the range check, with a message about coins and not about an unknown option.
      slot = parse_int32(argv[++i]);
      if (!slot) {
        return usage(err, std::string(arg) + " needs an integer from -2147483648 to 2147483647");
      }
    } else if (arg == "--language") {
      if (record.IdiomaSeleccionadoGM) return usage(err, "--language given twice");
      if (i + 1 >= argc) return usage(err, "--language needs a value");
      const std::string_view code = argv[++i];
      if (!is_valid_utf8(code)) return usage(err, "--language is not valid UTF-8");
      if (code.size() > kSaveMaxStringBytes) return usage(err, "--language is too long");
      record.IdiomaSeleccionadoGM = std::string(code);
    } else if (arg.starts_with("-") && arg.size() > 1) {
      return usage(err, "unknown option " + std::string(arg));
    } else {
      if (path) return usage(err, "write takes one FILE");
      if (arg.empty()) return usage(err, "write needs a FILE, got an empty name");
      path = std::string(arg);
    }
  }
  if (!path) return usage(err, "write needs a FILE");
  if (!levels) return usage(err, "write needs --levels N");
  if (!coins) return usage(err, "write needs --coins C");
  // Only what the game itself could have saved: a file the game would misread helps no one.
  if (*levels < 0 || *levels > kLastLevel)
    return usage(err, "--levels needs a number of finished levels from 0 to 14");
  if (*coins < 0) return usage(err, "--coins needs 0 or more coins");
  if (record.IdiomaSeleccionadoGM && *record.IdiomaSeleccionadoGM != "Espanol" &&
      *record.IdiomaSeleccionadoGM != "Ingles")
    return usage(err, "--language needs Espanol or Ingles (or no --language for none)");
  record.nivelesDesbloqueados = *levels;
  record.Coins = *coins;

  // write_atomic returns its reason for failing; an empty string means the file was written.
  const std::string failed = Files().write_atomic(*path, write_save_record(record));
  if (!failed.empty()) {
    err << "gemfall save: " << failed << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

// Keys come in a fixed order and an unset language is null, as in
// {"nivelesDesbloqueados":3,"Coins":40,"IdiomaSeleccionadoGM":null}. Only the language can need
// escaping, as the other values are integers.
std::string save_record_json(const SaveRecord& record) {
  std::string json = "{\"nivelesDesbloqueados\":" + std::to_string(record.nivelesDesbloqueados) +
                     ",\"Coins\":" + std::to_string(record.Coins) + ",\"IdiomaSeleccionadoGM\":";
  if (record.IdiomaSeleccionadoGM) {
    append_json_string(json, *record.IdiomaSeleccionadoGM);
  } else {
    json += "null";
  }
  json += '}';
  return json;
}

int run_save_command(int argc, char** argv) {
  return run_save_command(argc, argv, std::cout, std::cerr);
}

// Taking the streams as parameters lets a caller capture the output; the two-argument overload
// supplies the process's own. The count is checked before argv[1] is read as the action.
int run_save_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc < 2) return usage(err);
  const std::string_view verb = argv[1];
  if (verb == "show") return show_command(argc, argv, out, err);
  if (verb == "write") return write_command(argc, argv, err);
  return usage(err, "unknown action " + std::string(verb));
}

}  // namespace gf
