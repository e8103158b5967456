// Feeds arbitrary bytes to the save reader: it must refuse or read them without a crash, and
// whatever it reads must survive a write and a second read unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/save/nrbf.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const gf::SaveReadResult first = gf::read_save_record(std::span(data, size));
  if (first.record.has_value() == !first.error.empty()) std::abort();  // exactly one of the two
  if (first.error.find('\n') != std::string::npos) std::abort();
  if (!first.record) return 0;
  const gf::SaveReadResult second = gf::read_save_record(gf::write_save_record(*first.record));
  if (!second.record || *second.record != *first.record) std::abort();
  return 0;
}
