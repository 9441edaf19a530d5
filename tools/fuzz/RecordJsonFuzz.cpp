// Feeds arbitrary bytes to the stored-record parser. Whatever parses must write back to text that parses
// again to the same text (the prefs store round-trips through exactly this).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/RecordJson.h"
#include "tools/fuzz/FuzzTypes.h"

namespace {
// Both values start from their defaults: a field the text leaves out keeps that value (a Vec3 left
// uninitialised would write back whatever the stack held).
template <class T>
void RoundTrip(std::string_view text) {
  T value{};
  if (!engine::ParseRecordJson(text, value)) return;
  const std::string written = engine::RecordToJson(value);
  T again{};
  if (!engine::ParseRecordJson(written, again) || engine::RecordToJson(again) != written) {
    std::fprintf(stderr, "round trip changed the value: %s\n", written.c_str());
    std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool setup = [] {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::TypeRegistry::Global().Use(&fuzz::RegisterFuzzTypes);
    return true;
  }();
  (void)setup;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RoundTrip<fuzz::SaveData>(text);
  RoundTrip<fuzz::Requirements>(text);
  RoundTrip<engine::Vec3>(text);
  RoundTrip<std::vector<fuzz::Entry>>(text);
  return 0;
}
