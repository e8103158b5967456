// The save file's byte format: the one progress record the game keeps, in the MS-NRBF binary
// object format, written exactly as the .NET runtime writes it and read from any such writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

// The three values of the progress record, under the member names the file carries.
struct SaveRecord {
  std::int32_t nivelesDesbloqueados = 0;
  std::int32_t Coins = 0;
  std::optional<std::string> IdiomaSeleccionadoGM;  // absent: the format's null object

  friend bool operator==(const SaveRecord&, const SaveRecord&) = default;
};

// Either a record, or a one-line reason why the bytes hold none.
struct SaveReadResult {
  std::optional<SaveRecord> record;
  std::string error;  // empty when record is set
  // Bytes after the record's message end, which are not read.
  std::size_t trailing_bytes = 0;

  explicit operator bool() const { return record.has_value(); }
};

inline constexpr std::string_view kSaveLibraryName =
    "Gemfall, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kSaveClassName = "CargarYGuardar+DatosAGuardar";

// The reader refuses longer strings, so a damaged length cannot make it allocate much.
inline constexpr std::size_t kSaveMaxStringBytes = std::size_t{1} << 20;
// Library and class names, and member names.
inline constexpr std::size_t kSaveMaxNameBytes = 4096;
// No readable save is longer: a bound for reading the file whole.
inline constexpr std::size_t kSaveMaxFileBytes = kSaveMaxStringBytes + 8 * kSaveMaxNameBytes;

// The whole stream: header, library, class with its three members and their values, message end.
// The language must be UTF-8; strings longer than kSaveMaxStringBytes are written but will not
// read back.
std::vector<std::uint8_t> write_save_record(const SaveRecord& record,
                                            std::string_view library = kSaveLibraryName,
                                            std::string_view class_name = kSaveClassName);

// Accepts any library and class name and the three members in any order; refuses every other
// shape, any count or length the bytes cannot hold, and anything after the message end. Never
// throws; allocates at most the strings it returns.
SaveReadResult read_save_record(std::span<const std::uint8_t> bytes);

// True when the text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool is_valid_utf8(std::string_view text);

}  // namespace gf
