// The save file's byte format: the one progress record the game keeps, in the MS-NRBF binary
// object format, written exactly as the .NET runtime writes it and read from any such writer.
#include "engine/save/nrbf.hpp"

#include <array>
#include <utility>

namespace gf {
namespace {

// Record types of the format that this stream uses.
constexpr std::uint8_t kRecordHeader = 0;
// This record lists the member names and types ahead of the data, so the values after it carry no
// names, and the Int32 values have no type byte in front of them.
constexpr std::uint8_t kRecordClassWithMembersAndTypes = 5;
constexpr std::uint8_t kRecordObjectString = 6;
constexpr std::uint8_t kRecordObjectNull = 10;
constexpr std::uint8_t kRecordMessageEnd = 11;
constexpr std::uint8_t kRecordLibrary = 12;

// Member type kinds, and the one primitive the record needs.
constexpr std::uint8_t kTypePrimitive = 0;
constexpr std::uint8_t kTypeString = 1;
constexpr std::uint8_t kPrimitiveInt32 = 8;

// The runtime numbers the root object 1, then the library, then each string in order.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
// A null language is written without an id, so 3 appears in a stream only when the language is
// set.
constexpr std::int32_t kLanguageId = 3;

// These names are written into the file and matched byte for byte on reading, so renaming one
// makes existing saves unreadable.
constexpr std::string_view kLevelsMember = "nivelesDesbloqueados";
constexpr std::string_view kCoinsMember = "Coins";
constexpr std::string_view kLanguageMember = "IdiomaSeleccionadoGM";
constexpr std::size_t kMemberCount = 3;

// Takes any byte from the stream: the unnamed types 18 to 20 and everything from 23 up come back
// as "unknown", so an error message can be built for damaged input too.
std::string_view record_type_name(std::uint8_t type) {
  static constexpr std::array<std::string_view, 23> kNames = {
      "SerializedStreamHeader",
      "ClassWithId",
      "SystemClassWithMembers",
      "ClassWithMembers",
      "SystemClassWithMembersAndTypes",
      "ClassWithMembersAndTypes",
      "BinaryObjectString",
      "BinaryArray",
      "MemberPrimitiveTyped",
      "MemberReference",
      "ObjectNull",
      "MessageEnd",
      "BinaryLibrary",
      "ObjectNullMultiple256",
      "ObjectNullMultiple",
      "ArraySinglePrimitive",
      "ArraySingleObject",
      "ArraySingleString",
      "",
      "",
      "",
      "MethodCall",
      "MethodReturn",
  };
  if (type < kNames.size() && !kNames[type].empty()) return kNames[type];
  return "unknown";
}

std::string_view binary_type_name(std::uint8_t type) {
  static constexpr std::array<std::string_view, 8> kNames = {
      "Primitive", "String",      "Object",      "SystemClass",
      "Class",     "ObjectArray", "StringArray", "PrimitiveArray",
  };
  return type < kNames.size() ? kNames[type] : "unknown";
}

// Appends to a growing buffer and checks nothing; the order of records and the agreement of ids
// are up to the caller.
class StreamWriter {
 public:
  void u8(std::uint8_t v) { out_.push_back(v); }
  void i32(std::int32_t v) {
    // Lowest byte first on any machine. The unsigned copy keeps the shifts well defined for
    // negative values: -1 becomes ff ff ff ff, and 3 becomes 03 00 00 00.
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8)
      out_.push_back(static_cast<std::uint8_t>(u >> shift));
  }
  // LengthPrefixedString: the byte count in 7-bit groups, low group first, then the UTF-8 bytes.
  void string(std::string_view s) {
    auto n = static_cast<std::uint64_t>(s.size());
    // The body runs at least once, so an empty string still gets its length byte 00. For 300 bytes
    // the first group is 44 with the continuation bit, ac, and the rest is 2, giving ac 02.
    do {
      auto group = static_cast<std::uint8_t>(n & 0x7f);
      n >>= 7;
      if (n != 0) group |= 0x80;
      out_.push_back(group);
    } while (n != 0);
    out_.insert(out_.end(), s.begin(), s.end());
  }
  // Moves the buffer out, so this is the last call on a writer.
  std::vector<std::uint8_t> take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

// Reads forward through the bytes; the first failure is kept and every later read fails too.
class StreamReader {
 public:
  // Keeps a view and copies nothing, so the bytes must outlive the reader.
  explicit StreamReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t pos() const { return pos_; }
  // Cannot wrap below zero: pos_ advances only after need() has found enough bytes.
  std::size_t remaining() const { return bytes_.size() - pos_; }
  const std::string& error() const { return error_; }

  bool fail(std::string message) { return fail_at(pos_, std::move(message)); }
  // Returns false so that a check can report and leave in one statement. The position is passed in
  // because the faulty field usually starts before pos_ by the time it has been judged.
  bool fail_at(std::size_t at, std::string message) {
    if (error_.empty()) error_ = "byte " + std::to_string(at) + ": " + message;
    return false;
  }

  bool u8(std::uint8_t& v, std::string_view what) {
    if (!need(1, what)) return false;
    v = bytes_[pos_++];
    return true;
  }

  bool i32(std::int32_t& v, std::string_view what) {
    if (!need(4, what)) return false;
    // Built from single bytes, so neither alignment nor the machine's byte order matters: 2c 01 00
    // 00 gives 300.
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
      u |= static_cast<std::uint32_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += 4;
    v = static_cast<std::int32_t>(u);
    return true;
  }

  bool string(std::string& out, std::size_t cap, std::string_view what) {
    const std::size_t start = pos_;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      std::uint8_t group = 0;
      if (!u8(group, std::string(what) + " length")) return false;
      // Five groups carry 31 bits; the fifth may use only its low three.
      if (i == 4 && group > 0x07) return fail_at(start, std::string(what) + " length is malformed");
      // The test above also bounds the loop: a fifth group with its continuation bit set is over
      // 0x07, so the shift stops at 28. The largest length accepted is ff ff ff ff 07, which is
      // 2147483647.
      length |= static_cast<std::uint32_t>(group & 0x7f) << (7 * i);
      if ((group & 0x80) == 0) break;
    }
    // Tested before the text is looked for or copied, so a huge length costs no allocation, and
    // the message names the limit even when the data is also cut short.
    if (length > cap) {
      return fail_at(start, std::string(what) + " is " + std::to_string(length) +
                                " bytes long, more than the " + std::to_string(cap) +
                                "-byte limit");
    }
    if (!need(length, what)) return false;
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return true;
  }

  // Record type byte, compared with the one expected here.
  bool record(std::uint8_t expected, std::string_view context) {
    std::uint8_t type = 0;
    if (!u8(type, std::string(record_type_name(expected)) + " record")) return false;
    if (type == expected) return true;
    // The type byte has been consumed already, so the error points one byte back.
    return fail_at(pos_ - 1, "expected a " + std::string(record_type_name(expected)) + " record (" +
                                 std::to_string(expected) + ") " + std::string(context) +
                                 ", found record type " + std::to_string(type) + " (" +
                                 std::string(record_type_name(type)) + ")");
  }

 private:
  bool need(std::size_t n, std::string_view what) {
    // Comparing with what is left, rather than adding n to pos_, cannot overflow for any n.
    if (remaining() >= n) return true;
    return fail("truncated: " + std::string(what) + " needs " + std::to_string(n) + " byte" +
                (n == 1 ? "" : "s") + ", " + std::to_string(remaining()) + " remain");
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  std::string error_;
};

// The enumerators count from 0 and index the reader's seen array, so a new member needs
// kMemberCount raised along with its name, its type and its case in each switch.
enum class Member { levels, coins, language };

struct MemberInfo {
  Member member;
  std::size_t name_at;  // for errors
};

// The match is exact, including case; on false the member argument is left as it was.
bool member_by_name(std::string_view name, Member& member) {
  if (name == kLevelsMember) {
    member = Member::levels;
  } else if (name == kCoinsMember) {
    member = Member::coins;
  } else if (name == kLanguageMember) {
    member = Member::language;
  } else {
    return false;
  }
  return true;
}

std::string_view member_name(Member member) {
  switch (member) {
    case Member::levels:
      return kLevelsMember;
    case Member::coins:
      return kCoinsMember;
    case Member::language:
      return kLanguageMember;
  }
  return {};
}

// Quoted for an error line: printable ASCII kept, everything else as \xNN, and cut short.
std::string quoted(std::string_view s) {
  constexpr std::size_t kShown = 40;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string q = "'";
  // The cut counts source bytes, not output: 40 bytes that all need escaping give 160 characters,
  // followed by the dots if there was more.
  for (std::size_t i = 0; i < s.size() && i < kShown; ++i) {
    // Plain char may be signed, and a negative value would index kHex out of range.
    const auto c = static_cast<unsigned char>(s[i]);
    // The quote and the backslash are escaped as well, so text from the file cannot look like the
    // closing quote or an escape: a newline shows as \x0a.
    if (c >= 0x20 && c < 0x7f && c != '\'' && c != '\\') {
      q += static_cast<char>(c);
    } else {
      q += "\\x";
      q += kHex[c >> 4];
      q += kHex[c & 0xf];
    }
  }
  if (s.size() > kShown) q += "...";
  q += "'";
  return q;
}

// Call only after a read or check on this reader has failed; otherwise the result would hold
// neither a record nor a reason.
SaveReadResult failed(const StreamReader& in) {
  return SaveReadResult{std::nullopt, in.error()};
}

}  // namespace

std::vector<std::uint8_t> write_save_record(const SaveRecord& record, std::string_view library,
                                            std::string_view class_name) {
  StreamWriter out;
  out.u8(kRecordHeader);
  out.i32(kRootId);
  out.i32(-1);  // no header objects
  out.i32(1);   // format version 1.0
  out.i32(0);

  // The library comes before the class because the class record refers to it by id.
  out.u8(kRecordLibrary);
  out.i32(kLibraryId);
  out.string(library);

  out.u8(kRecordClassWithMembersAndTypes);
  out.i32(kRootId);
  out.string(class_name);
  out.i32(static_cast<std::int32_t>(kMemberCount));
  out.string(kLevelsMember);
  out.string(kCoinsMember);
  out.string(kLanguageMember);
  // One type byte for every member comes first, then the extra byte for the primitives only; a
  // string has no extra byte. The order follows the names above: 0 0 1, then 8 8.
  out.u8(kTypePrimitive);
  out.u8(kTypePrimitive);
  out.u8(kTypeString);
  out.u8(kPrimitiveInt32);
  out.u8(kPrimitiveInt32);
  out.i32(kLibraryId);

  // Values carry no names, so they must follow the order in which the names were written.
  out.i32(record.nivelesDesbloqueados);
  out.i32(record.Coins);
  // An empty language is not a missing one: it is written as a string object of length 00 and
  // reads back as a set, empty value.
  if (record.IdiomaSeleccionadoGM) {
    out.u8(kRecordObjectString);
    out.i32(kLanguageId);
    out.string(*record.IdiomaSeleccionadoGM);
  } else {
    out.u8(kRecordObjectNull);
  }
  out.u8(kRecordMessageEnd);
  return out.take();
}

// Walks the stream once in the writer's order and returns at the first mismatch. Positions are
// saved before fields whose value is judged after reading, so that the error names where the field
// starts.
SaveReadResult read_save_record(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return SaveReadResult{std::nullopt, "file is empty"};
  StreamReader in(bytes);

  std::int32_t root_id = 0, header_id = 0, major = 0, minor = 0;
  if (!in.record(kRecordHeader, "at the start")) return failed(in);
  // The header id is read only to get past it; its value is not tested.
  if (!in.i32(root_id, "root id") || !in.i32(header_id, "header id")) return failed(in);
  const std::size_t version_at = in.pos();
  if (!in.i32(major, "major version") || !in.i32(minor, "minor version")) return failed(in);
  if (major != 1 || minor != 0) {
    in.fail_at(version_at, "format version " + std::to_string(major) + "." + std::to_string(minor) +
                               " is not 1.0");
    return failed(in);
  }

  std::int32_t library_id = 0;
  std::string name;
  if (!in.record(kRecordLibrary, "after the header")) return failed(in);
  // The library name is bounded and skipped; the same string is then reused for the class name and
  // the member names.
  if (!in.i32(library_id, "library id") || !in.string(name, kSaveMaxNameBytes, "library name")) {
    return failed(in);
  }

  std::int32_t object_id = 0, member_count = 0;
  if (!in.record(kRecordClassWithMembersAndTypes, "after the library")) return failed(in);
  const std::size_t object_id_at = in.pos();
  if (!in.i32(object_id, "object id")) return failed(in);
  // The root may have any id as long as the header and the class agree on it; it need not be the 1
  // that the writer uses.
  if (object_id != root_id) {
    in.fail_at(object_id_at, "object id " + std::to_string(object_id) +
                                 " is not the header's root id " + std::to_string(root_id));
    return failed(in);
  }
  if (!in.string(name, kSaveMaxNameBytes, "class name")) return failed(in);
  const std::size_t count_at = in.pos();
  if (!in.i32(member_count, "member count")) return failed(in);
  // The test covers negative counts too, and fixes the number of names the arrays below must hold.
  if (member_count != static_cast<std::int32_t>(kMemberCount)) {
    in.fail_at(count_at, "class has " + std::to_string(member_count) +
                             " members, expected 3 (nivelesDesbloqueados, Coins, "
                             "IdiomaSeleccionadoGM)");
    return failed(in);
  }

  // Holds the members in the order the file gives them. The types, the extra type bytes and the
  // values all follow that order, so each later loop walks this array.
  std::array<MemberInfo, kMemberCount> members{};
  std::array<bool, kMemberCount> seen{};
  for (auto& info : members) {
    info.name_at = in.pos();
    if (!in.string(name, kSaveMaxNameBytes, "member name")) return failed(in);
    if (!member_by_name(name, info.member)) {
      in.fail_at(info.name_at, "unknown member " + quoted(name));
      return failed(in);
    }
    // Three names, all known and none repeated, must be the full set, so no separate test for a
    // missing member is needed.
    auto& once = seen[static_cast<std::size_t>(info.member)];
    if (once) {
      in.fail_at(info.name_at, "member " + quoted(name) + " appears twice");
      return failed(in);
    }
    once = true;
  }

  for (const auto& info : members) {
    std::uint8_t type = 0;
    if (!in.u8(type, "member type")) return failed(in);
    const std::uint8_t expected = info.member == Member::language ? kTypeString : kTypePrimitive;
    if (type != expected) {
      in.fail_at(in.pos() - 1, "member '" + std::string(member_name(info.member)) + "' has type " +
                                   std::to_string(type) + " (" +
                                   std::string(binary_type_name(type)) + "), expected " +
                                   std::string(binary_type_name(expected)));
      return failed(in);
    }
  }
  // Only the Int32 members have an extra byte here. With the language named first, the types read
  // 1 0 0 and are followed by 8 8.
  for (const auto& info : members) {
    if (info.member == Member::language) continue;
    std::uint8_t primitive = 0;
    if (!in.u8(primitive, "primitive type")) return failed(in);
    if (primitive != kPrimitiveInt32) {
      in.fail_at(in.pos() - 1, "member '" + std::string(member_name(info.member)) +
                                   "' has primitive type " + std::to_string(primitive) +
                                   ", expected Int32 (8)");
      return failed(in);
    }
  }
  const std::size_t class_library_at = in.pos();
  std::int32_t class_library = 0;
  if (!in.i32(class_library, "class library id")) return failed(in);
  if (class_library != library_id) {
    in.fail_at(class_library_at, "class names library " + std::to_string(class_library) +
                                     ", but the stream's library is " + std::to_string(library_id));
    return failed(in);
  }

  SaveRecord record;
  for (const auto& info : members) {
    switch (info.member) {
      case Member::levels:
        if (!in.i32(record.nivelesDesbloqueados, kLevelsMember)) return failed(in);
        break;
      case Member::coins:
        if (!in.i32(record.Coins, kCoinsMember)) return failed(in);
        break;
      case Member::language: {
        std::uint8_t type = 0;
        const std::size_t value_at = in.pos();
        if (!in.u8(type, "IdiomaSeleccionadoGM value")) return failed(in);
        // Leaves the optional empty; the break ends the switch, and the loop goes on to any member
        // after it.
        if (type == kRecordObjectNull) break;
        if (type != kRecordObjectString) {
          in.fail_at(value_at, "IdiomaSeleccionadoGM holds record type " + std::to_string(type) +
                                   " (" + std::string(record_type_name(type)) +
                                   "), expected BinaryObjectString (6) or ObjectNull (10)");
          return failed(in);
        }
        const std::size_t string_id_at = in.pos();
        std::int32_t string_id = 0;
        if (!in.i32(string_id, "string object id")) return failed(in);
        // An object id stands for one object in a stream, so the string may not reuse the root's.
        if (string_id == object_id) {
          in.fail_at(string_id_at, "string object id " + std::to_string(string_id) +
                                       " is already the record's id");
          return failed(in);
        }
        const std::size_t text_at = in.pos();
        std::string text;
        if (!in.string(text, kSaveMaxStringBytes, "IdiomaSeleccionadoGM")) return failed(in);
        // Checked on the way in, so a record returned from here never holds malformed text.
        if (!is_valid_utf8(text)) {
          in.fail_at(text_at, "IdiomaSeleccionadoGM is not valid UTF-8");
          return failed(in);
        }
        record.IdiomaSeleccionadoGM = std::move(text);
        break;
      }
    }
  }

  if (!in.record(kRecordMessageEnd, "after the values")) return failed(in);
  // The runtime that wrote the format reads one record and stops there: what follows the
  // message end is not part of the save, and the caller is told how much there was.
  return SaveReadResult{std::move(record), {}, in.remaining()};
}

bool is_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = 0;
    std::uint32_t cp = 0;
    // The smallest code point that needs this many bytes; anything lower is an overlong form. For
    // example, c0 80 decodes to 0, below 0x80, and is refused.
    std::uint32_t min = 0;
    if ((c & 0xe0) == 0xc0) {
      len = 2, cp = c & 0x1f, min = 0x80;
    } else if ((c & 0xf0) == 0xe0) {
      len = 3, cp = c & 0x0f, min = 0x800;
    } else if ((c & 0xf8) == 0xf0) {
      len = 4, cp = c & 0x07, min = 0x10000;
    } else {
      // A continuation byte in first place, 80 to bf, or a lead byte from f8 up.
      return false;
    }
    // The text ends inside the sequence; testing here keeps the loop below within bounds.
    if (n - i < len) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xc0) != 0x80) return false;
      // Each continuation byte adds six bits: e2 82 ac starts at 2, becomes 130, then 8364, which
      // is U+20AC.
      cp = (cp << 6) | (cc & 0x3f);
    }
    // Four bytes can encode more than Unicode holds: f4 90 80 80 gives 0x110000 and is refused.
    if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    i += len;
  }
  return true;
}

}  // namespace gf
