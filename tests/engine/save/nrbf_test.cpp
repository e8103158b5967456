// The save format against files the .NET runtime wrote, against other writers' layouts, and
// against damaged bytes of every kind.
#include "engine/save/nrbf.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace gf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a stored file whole and unchanged. If it is missing the test is marked as failed but goes
// on with empty bytes.
Bytes reference_file(const std::string& name) {
  std::ifstream in(std::string(GEMFALL_SOURCE_DIR) + "/tests/data/save/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ReferenceCase {
  const char* file;
  // What the file must decode to, and what the writer must turn into exactly these bytes.
  SaveRecord record;
};

// The file names repeat the values they hold. The list is built on first use and then shared;
// nullopt stands for a save with no language, which differs from an empty string.
const std::vector<ReferenceCase>& reference_cases() {
  static const std::vector<ReferenceCase> cases = {
      {"datos-3-125-Espanol.dat", {3, 125, "Espanol"}},
      {"datos-0-0-none.dat", {0, 0, std::nullopt}},
      {"datos-14-999-Ingles.dat", {14, 999, "Ingles"}},
  };
  return cases;
}

// The stream laid out field by field, so a test can change any one of them.
struct StreamSpec {
  struct Member {
    std::string name;
    // 0 is a primitive, 1 a string and 2 an object.
    std::uint8_t type;
    // Set for primitives only, where 8 means Int32. When it is empty, build writes no byte for it,
    // as the format has none for a string member.
    std::optional<std::uint8_t> primitive;
  };

  // Must equal object_id in a valid stream; the reader refuses a root that is another object.
  std::int32_t root_id = 1;
  std::int32_t major = 1;
  std::int32_t minor = 0;
  std::uint8_t library_record = 12;
  std::int32_t library_id = 2;
  std::string library{kSaveLibraryName};
  std::uint8_t class_record = 5;
  std::int32_t object_id = 1;
  std::string class_name{kSaveClassName};
  std::optional<std::int32_t> member_count;  // default: members.size()
  std::vector<Member> members = {
      {"nivelesDesbloqueados", 0, 8}, {"Coins", 0, 8}, {"IdiomaSeleccionadoGM", 1, std::nullopt}};
  // Must equal library_id, or the class points at a library that the stream does not declare.
  std::int32_t class_library = 2;
  std::int32_t levels = 3;
  std::int32_t coins = 125;
  std::optional<std::string> language = "Espanol";
  std::uint8_t string_record = 6;
  // Must differ from object_id, since the reader refuses an id that is already taken by the
  // record.
  std::int32_t string_id = 3;
  std::uint8_t end_record = 11;
  Bytes trailing;
};

// Writes the low byte first whatever the machine's own byte order: 125 becomes 7d 00 00 00. Going
// through unsigned makes -1 come out as four ff bytes.
void put_i32(Bytes& b, std::int32_t v) {
  for (int i = 0; i < 4; ++i)
    b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}

// Writes the length in groups of 7 bits, low group first, with the top bit set on each byte but
// the last. A length of 300 gives ac 02: 300 & 0x7f is 2c, marked to ac, and 300 >> 7 is 2. The
// loop tests at its end, so an empty string still gets its one length byte, 0.
void put_string(Bytes& b, std::string_view s) {
  std::size_t n = s.size();
  do {
    std::uint8_t g = n & 0x7f;
    n >>= 7;
    b.push_back(n ? (g | 0x80) : g);
  } while (n);
  b.insert(b.end(), s.begin(), s.end());
}

// Writes the fields in stream order and checks nothing, so a test can produce a broken stream on
// purpose. With a default spec it gives the same bytes as one of the reference files.
Bytes build(const StreamSpec& s) {
  Bytes b;
  b.push_back(0);
  put_i32(b, s.root_id);
  put_i32(b, -1);
  put_i32(b, s.major);
  put_i32(b, s.minor);
  b.push_back(s.library_record);
  put_i32(b, s.library_id);
  put_string(b, s.library);
  b.push_back(s.class_record);
  put_i32(b, s.object_id);
  put_string(b, s.class_name);
  // Can be overridden to announce a number of members that differs from the names and types that
  // follow.
  put_i32(b, s.member_count.value_or(static_cast<std::int32_t>(s.members.size())));
  for (const auto& m : s.members)
    put_string(b, m.name);
  // The type bytes of the members come together, followed by the extra primitive bytes in a run of
  // their own. Merging the two loops would interleave them and break the layout.
  for (const auto& m : s.members)
    b.push_back(m.type);
  for (const auto& m : s.members) {
    if (m.primitive) b.push_back(*m.primitive);
  }
  put_i32(b, s.class_library);
  // Values follow in the order of the member list, so reordering the list moves names, types and
  // values together. A name that matches none of the three gets no value, and one listed twice
  // gets its value twice.
  for (const auto& m : s.members) {
    if (m.name == "nivelesDesbloqueados") put_i32(b, s.levels);
    if (m.name == "Coins") put_i32(b, s.coins);
    if (m.name == "IdiomaSeleccionadoGM") {
      if (s.language) {
        b.push_back(s.string_record);
        put_i32(b, s.string_id);
        put_string(b, *s.language);
      } else {
        // Record type 10 is a null object, the form a missing language takes.
        b.push_back(10);
      }
    }
  }
  b.push_back(s.end_record);
  b.insert(b.end(), s.trailing.begin(), s.trailing.end());
  return b;
}

// Byte offset of the library name's length prefix: header record (17 bytes), library record
// type and id.
constexpr std::size_t kLibraryLengthAt = 17 + 1 + 4;

// Works on its own copy and replaces count bytes at the given offset with another run, which may
// be longer. Replacing the one-byte length prefix with ff 0f moves the rest along by one byte. The
// range must lie inside the buffer.
Bytes splice(Bytes b, std::size_t at, std::size_t count, const Bytes& with) {
  b.erase(b.begin() + static_cast<std::ptrdiff_t>(at),
          b.begin() + static_cast<std::ptrdiff_t>(at + count));
  b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), with.begin(), with.end());
  return b;
}

// A refusal is one line; a success reads back through the writer unchanged.
void expect_clean_outcome(const Bytes& bytes, const std::string& context) {
  const SaveReadResult result = read_save_record(bytes);
  if (result.record) {
    EXPECT_TRUE(result.error.empty()) << context;
    // The rewritten bytes may differ from the input, which can have other names, ids or trailing
    // bytes, so records are compared and not streams.
    const SaveReadResult again = read_save_record(write_save_record(*result.record));
    // ASSERT leaves only this helper; the calling loop carries on with its next input.
    ASSERT_TRUE(again.record) << context << ": " << again.error;
    EXPECT_EQ(*again.record, *result.record) << context;
  } else {
    EXPECT_FALSE(result.error.empty()) << context;
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << context << ": " << result.error;
  }
}

TEST(SaveFormat, WriterReproducesReferenceFiles) {
  // The writer is held to exact bytes, not merely to something that the reader accepts.
  for (const auto& c : reference_cases()) {
    EXPECT_EQ(write_save_record(c.record), reference_file(c.file)) << c.file;
  }
  // The test's own layout agrees with the runtime's, so the variants below differ only where meant.
  EXPECT_EQ(build(StreamSpec{}), reference_file("datos-3-125-Espanol.dat"));
}

TEST(SaveFormat, ReaderReadsReferenceFiles) {
  for (const auto& c : reference_cases()) {
    const SaveReadResult result = read_save_record(reference_file(c.file));
    ASSERT_TRUE(result.record) << c.file << ": " << result.error;
    EXPECT_EQ(*result.record, c.record) << c.file;
    EXPECT_TRUE(result.error.empty());
  }
}

TEST(SaveFormat, ReaderAcceptsOtherLibraryClassNamesAndIds) {
  struct Case {
    const char* what;
    std::function<void(StreamSpec&)> change;
  };
  // Names are free, but ids are tied together, so "other ids" changes root and object as a pair,
  // and library and class library as another. The long names are 302 and 208 bytes, which takes
  // their length prefixes to two bytes.
  const std::vector<Case> cases = {
      {"other names",
       [](StreamSpec& s) {
         s.library = "OtherGame, Version=2.3.0.0, Culture=neutral, PublicKeyToken=0123456789abcdef";
         s.class_name = "Progress.Record";
       }},
      {"empty names", [](StreamSpec& s) { s.library = s.class_name = ""; }},
      {"long non-ASCII names",
       [](StreamSpec& s) {
         s.library = std::string(300, 'L') + "\xc3\xb1";
         s.class_name = "Datos\xe2\x82\xac" + std::string(200, 'C');
       }},
      {"other ids",
       [](StreamSpec& s) {
         s.root_id = s.object_id = 42;
         s.library_id = s.class_library = 7;
         s.string_id = 99;
       }},
      {"no language", [](StreamSpec& s) { s.language.reset(); }},
  };
  for (const auto& c : cases) {
    StreamSpec spec;
    c.change(spec);
    const SaveReadResult result = read_save_record(build(spec));
    ASSERT_TRUE(result.record) << c.what << ": " << result.error;
    // The expected record comes from the changed spec, so the case that resets the language
    // expects nullopt without needing a special branch.
    EXPECT_EQ(*result.record, (SaveRecord{spec.levels, spec.coins, spec.language})) << c.what;
  }
  // The writer carries whatever names it is given.
  const SaveRecord record{5, 60, "Ingles"};
  const SaveReadResult named = read_save_record(write_save_record(record, "Lib", "Cls"));
  ASSERT_TRUE(named.record) << named.error;
  EXPECT_EQ(*named.record, record);
}

TEST(SaveFormat, ReaderTakesTheRecordAndCountsWhatFollowsIt) {
  // The runtime that wrote the format stops after one record: bytes after it are no reason to
  // lose the player's progress.
  const std::vector<std::pair<Bytes, std::size_t>> cases = {
      {{}, 0}, {{0}, 1}, {{0, 0}, 2}, {{0x0b, 0x00, 0xff, 0x7f, 0x10}, 5}};
  // The last run begins with 0x0b, the same byte as the end record. It must be counted as
  // trailing, so the reader has to stop at the first end record.
  for (const auto& [extra, count] : cases) {
    StreamSpec spec;
    spec.trailing = extra;
    const SaveReadResult result = read_save_record(build(spec));
    ASSERT_TRUE(result.record) << count << ": " << result.error;
    EXPECT_EQ(*result.record, (SaveRecord{spec.levels, spec.coins, spec.language}));
    EXPECT_EQ(result.trailing_bytes, count);
  }
}

TEST(SaveFormat, ReaderAcceptsMembersInAnyOrder) {
  std::vector<StreamSpec::Member> members = StreamSpec{}.members;
  // next_permutation returns false once it wraps round to sorted order, so starting from sorted
  // order visits all of them. Both calls must use the same comparison.
  std::sort(members.begin(), members.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  int orders = 0;
  do {
    StreamSpec spec;
    spec.members = members;
    // Levels and coins get different values, since a reader that went by position and mixed them
    // up would otherwise go unnoticed.
    spec.levels = 8;
    spec.coins = 31;
    const SaveReadResult result = read_save_record(build(spec));
    ASSERT_TRUE(result.record) << members[0].name << "," << members[1].name << ": " << result.error;
    EXPECT_EQ(*result.record, (SaveRecord{8, 31, "Espanol"}));
    ++orders;
  } while (std::next_permutation(members.begin(), members.end(),
                                 [](const auto& a, const auto& b) { return a.name < b.name; }));
  // Three members with different names give 3! = 6 orders.
  EXPECT_EQ(orders, 6);
}

TEST(SaveFormat, LongAndNonAsciiStringsRoundTrip) {
  struct Case {
    std::string language;
    std::size_t prefix_bytes;
  };
  // The lengths sit on both sides of the points where the prefix grows: 127 is the last to fit one
  // byte, 16383 the last to fit two. The final two cases hold multi-byte characters and control
  // characters, which must come back unchanged.
  const std::vector<Case> cases = {
      {"", 1},
      {std::string(127, 'a'), 1},
      {std::string(128, 'b'), 2},
      {std::string(16383, 'c'), 2},
      {std::string(16384, 'd'), 3},
      {std::string(kSaveMaxStringBytes, 'e'), 3},
      {"Espa\xc3\xb1ol \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xf0\x9f\x92\x8e", 1},
      {"quote\" back\\slash\nnew line\ttab\x01", 1},
  };
  for (const auto& c : cases) {
    // The extreme integers check that sign and all four bytes survive.
    const SaveRecord record{INT32_MIN, INT32_MAX, c.language};
    const Bytes bytes = write_save_record(record);
    // Header, library, class, members and values up to the string's length prefix.
    const std::size_t prefix_at = build(StreamSpec{}).size() - 1 - 7 - 1;
    ASSERT_GT(bytes.size(), prefix_at + c.prefix_bytes);
    // The last 1 is the end record, so the total size shows that the prefix took exactly the
    // expected number of bytes.
    EXPECT_EQ(bytes.size(), prefix_at + c.prefix_bytes + c.language.size() + 1)
        << c.language.size();
    const SaveReadResult result = read_save_record(bytes);
    ASSERT_TRUE(result.record) << c.language.size() << ": " << result.error;
    EXPECT_EQ(*result.record, record) << c.language.size();
  }
  // 128 and 16384 in 7-bit groups, low group first.
  const Bytes two = write_save_record({0, 0, std::string(128, 'x')});
  const Bytes three = write_save_record({0, 0, std::string(16384, 'x')});
  const std::size_t prefix_at = build(StreamSpec{}).size() - 1 - 7 - 1;
  // 128 has its low seven bits clear and a 1 in the next group, which gives 80 01. 16384 is 1 <<
  // 14, so two empty groups come first: 80 80 01.
  EXPECT_EQ(Bytes(two.begin() + prefix_at, two.begin() + prefix_at + 2), (Bytes{0x80, 0x01}));
  EXPECT_EQ(Bytes(three.begin() + prefix_at, three.begin() + prefix_at + 3),
            (Bytes{0x80, 0x80, 0x01}));
}

TEST(SaveFormat, ReaderRefusesStringsPastTheLimit) {
  const std::string too_long(kSaveMaxStringBytes + 1, 'x');
  // One byte past the limit. The writer does not apply the limit, which is what lets it produce
  // the input for this check.
  const SaveReadResult result = read_save_record(write_save_record({1, 2, too_long}));
  EXPECT_FALSE(result.record);
  EXPECT_NE(result.error.find("limit"), std::string::npos) << result.error;

  // 2^21 needs four groups; the writer still writes it.
  const Bytes four = write_save_record({0, 0, std::string(std::size_t{1} << 21, 'x')});
  const std::size_t prefix_at = build(StreamSpec{}).size() - 1 - 7 - 1;
  EXPECT_EQ(Bytes(four.begin() + prefix_at, four.begin() + prefix_at + 4),
            (Bytes{0x80, 0x80, 0x80, 0x01}));
}

TEST(SaveFormat, ReaderRefusesMalformedStreams) {
  struct Case {
    const char* what;
    Bytes bytes;
    const char* error_part;
  };
  // Starts from a valid stream and applies one change, so the error can be put down to that change
  // alone.
  auto with = [](std::function<void(StreamSpec&)> change) {
    StreamSpec spec;
    change(spec);
    return build(spec);
  };
  const Bytes ref = reference_file("datos-3-125-Espanol.dat");
  // The last four cases replace the library name's length prefix. ff ff ff ff 07 is 2^31 - 1 and
  // breaks the limit. ff 0f is 127 + 15 * 128 = 2047, which is within the limit but more than the
  // file holds. Six groups are one too many, and 80 80 80 80 10 is 16 << 28 = 2^32, which must be
  // refused and not wrap round to 0.
  const std::vector<Case> cases = {
      {"empty", {}, "file is empty"},
      {"text file", Bytes{'{', '"', 'a', '"', '}'}, "expected a SerializedStreamHeader record"},
      {"version 2.0", with([](StreamSpec& s) { s.major = 2; }), "format version 2.0"},
      {"version 1.1", with([](StreamSpec& s) { s.minor = 1; }), "format version 1.1"},
      {"no library", with([](StreamSpec& s) { s.library_record = 5; }), "expected a BinaryLibrary"},
      {"system class", with([](StreamSpec& s) { s.class_record = 4; }),
       "found record type 4 (SystemClassWithMembersAndTypes)"},
      {"root is another object", with([](StreamSpec& s) { s.object_id = 9; }),
       "not the header's root id 1"},
      {"two members", with([](StreamSpec& s) { s.members.pop_back(); }), "class has 2 members"},
      {"negative member count", with([](StreamSpec& s) { s.member_count = -1; }),
       "class has -1 members"},
      {"huge member count", with([](StreamSpec& s) { s.member_count = INT32_MAX; }),
       "class has 2147483647 members"},
      {"unknown member", with([](StreamSpec& s) { s.members[1].name = "Monedas"; }),
       "unknown member 'Monedas'"},
      {"member twice", with([](StreamSpec& s) { s.members[1] = s.members[0]; }), "appears twice"},
      {"Int64 coins", with([](StreamSpec& s) { s.members[1].primitive = 9; }),
       "'Coins' has primitive type 9"},
      {"language as object", with([](StreamSpec& s) {
         s.members[2] = {"IdiomaSeleccionadoGM", 2, std::nullopt};
       }),
       "'IdiomaSeleccionadoGM' has type 2 (Object), expected String"},
      {"levels as string", with([](StreamSpec& s) {
         s.members[0] = {"nivelesDesbloqueados", 1, std::nullopt};
       }),
       "'nivelesDesbloqueados' has type 1 (String), expected Primitive"},
      {"foreign library", with([](StreamSpec& s) { s.class_library = 5; }),
       "class names library 5"},
      {"string by reference", with([](StreamSpec& s) { s.string_record = 9; }),
       "record type 9 (MemberReference)"},
      {"string id reused", with([](StreamSpec& s) { s.string_id = 1; }), "already the record's id"},
      {"invalid UTF-8", with([](StreamSpec& s) { s.language = "Espa\xf1ol"; }), "not valid UTF-8"},
      {"no message end", with([](StreamSpec& s) { s.end_record = 10; }), "expected a MessageEnd"},
      {"length past the limit", splice(ref, kLibraryLengthAt, 1, {0xff, 0xff, 0xff, 0xff, 0x07}),
       "library name is 2147483647 bytes long, more than the 4096-byte limit"},
      {"length past the end", splice(ref, kLibraryLengthAt, 1, {0xff, 0x0f}),
       "truncated: library name needs 2047 bytes"},
      {"length of six groups",
       splice(ref, kLibraryLengthAt, 1, {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),
       "library name length is malformed"},
      {"length of 2^32", splice(ref, kLibraryLengthAt, 1, {0x80, 0x80, 0x80, 0x80, 0x10}),
       "library name length is malformed"},
  };
  for (const auto& c : cases) {
    const SaveReadResult result = read_save_record(c.bytes);
    EXPECT_FALSE(result.record) << c.what;
    // Matches a part of the message, so the wording around it can change, but the cause named must
    // be the right one.
    EXPECT_NE(result.error.find(c.error_part), std::string::npos)
        << c.what << ": got \"" << result.error << "\"";
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << c.what;
  }
}

TEST(SaveFormat, ReaderRefusesEveryTruncation) {
  for (const auto& c : reference_cases()) {
    const Bytes whole = reference_file(c.file);
    // Stops one short of the full size. The longest cut lacks only the final end record, and even
    // that must be refused although the values are all there.
    for (std::size_t n = 0; n < whole.size(); ++n) {
      const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
      const SaveReadResult result = read_save_record(part);
      EXPECT_FALSE(result.record) << c.file << " cut to " << n;
      EXPECT_FALSE(result.error.empty()) << c.file << " cut to " << n;
      EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
  }
}

TEST(SaveFormat, ReaderReturnsCleanlyOnBitFlipsAndGarbage) {
  // The seed is fixed so that a failing round can be repeated; the round number goes into the
  // failure message.
  std::mt19937 rng(20240613);
  int read_anyway = 0;
  for (const auto& c : reference_cases()) {
    const Bytes whole = reference_file(c.file);
    std::uniform_int_distribution<std::size_t> byte_at(0, whole.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7), flips(1, 4);
    for (int round = 0; round < 3000; ++round) {
      Bytes damaged = whole;
      // Flips one to four bits. Two flips can hit the same bit and cancel out, so a damaged copy
      // may equal the original, which the check below allows for.
      for (int f = flips(rng); f > 0; --f)
        damaged[byte_at(rng)] ^= std::uint8_t(1u << bit(rng));
      expect_clean_outcome(damaged, std::string(c.file) + " round " + std::to_string(round));
      if (read_save_record(damaged).record) ++read_anyway;
    }
  }
  // Flips inside the names and values still read; most others are refused.
  EXPECT_GT(read_anyway, 0);

  std::uniform_int_distribution<int> value(0, 255);
  std::uniform_int_distribution<std::size_t> length(0, 400);
  const Bytes start = reference_file("datos-0-0-none.dat");
  // The modulo walks the kept part through each length from 0 to one less than the file, over and
  // over, so noise begins at each offset in turn.
  for (int round = 0; round < 2000; ++round) {
    // A true start followed by noise reaches deeper than noise alone.
    Bytes noise(start.begin(), start.begin() + static_cast<std::ptrdiff_t>(round % start.size()));
    for (std::size_t n = length(rng); n > 0; --n)
      noise.push_back(std::uint8_t(value(rng)));
    expect_clean_outcome(noise, "noise round " + std::to_string(round));
  }
}

TEST(SaveFormat, Utf8Validation) {
  struct Case {
    std::string text;
    bool valid;
  };
  // Valid entries cover one to four bytes, ending with f4 8f bf bf, which is U+10FFFF, the highest
  // code point. The last two invalid ones are a byte that UTF-8 does not use at all and a
  // continuation byte with no lead before it.
  const std::vector<Case> cases = {
      {"", true},
      {"Ingles", true},
      {"Espa\xc3\xb1ol", true},
      {"\xe2\x82\xac", true},
      {"\xf0\x9f\x92\x8e", true},
      {"\xf4\x8f\xbf\xbf", true},
      {"\xc3", false},              // cut short
      {"\xc0\xaf", false},          // overlong '/'
      {"\xe0\x80\xaf", false},      // overlong
      {"\xed\xa0\x80", false},      // surrogate
      {"\xf4\x90\x80\x80", false},  // past U+10FFFF
      {"\xff", false},
      {"a\x80", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(is_valid_utf8(c.text), c.valid) << testing::PrintToString(c.text);
}

}  // namespace
}  // namespace gf
