// Feeds arbitrary bytes to the replay reader. The checksum at the end is made to fit first, so that mutations
// reach the header and frame decoders instead of stopping at the checksum. Whatever opens must play to its
// end, and written again frame by frame it must open again with the same frames and end hash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/runner/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  if (bytes.size() >= 8) {
    const std::uint64_t sum = isles::Fnv1a64(std::span(bytes.data(), bytes.size() - 8));
    for (int i = 0; i < 8; ++i) bytes[bytes.size() - 8 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
  }
  std::string error;
  std::optional<isles::ReplayReader> reader = isles::ReplayReader::Open(std::move(bytes), &error);
  if (!reader) {
    if (error.empty()) {
      std::fprintf(stderr, "a refused replay gave no reason\n");
      std::abort();
    }
    return 0;
  }
  isles::ReplayWriter writer(reader->Header());
  isles::ReplayFrame frame;
  std::uint64_t frames = 0;
  while (reader->Next(frame)) {
    writer.AddFrame(frame);
    if (!frame.closing) ++frames;
  }
  std::optional<isles::ReplayReader> again =
      isles::ReplayReader::Open(writer.Finish(reader->FinalStateHash()), &error);
  if (frames != reader->Frames() || !again || again->Frames() != frames ||
      again->FinalStateHash() != reader->FinalStateHash()) {
    std::fprintf(stderr, "a replay written again does not read the same: %s\n", error.c_str());
    std::abort();
  }
  return 0;
}
