// A small stand-in for libFuzzer, for builds without clang: it runs the target on every seed, then on
// mutations of them (bit flips, byte runs, cuts, splices, repeated slices) drawn from a fixed seed, so that a
// run is repeatable. libFuzzer (the "fuzz" preset, tools/fuzz/run-fuzzers) searches far better; this keeps
// the targets exercised under the sanitizers of every test build.
//   <target> [--runs N] [--seed N] SEED_FILE_OR_DIR...
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// The sanitizer runtime's death callback keeps the crashing input; it exists only in a sanitized build (the
// header is there either way, so its presence says nothing).
#if defined(__SANITIZE_ADDRESS__)
#define ISLES_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ISLES_SANITIZED 1
#endif
#endif
#if defined(ISLES_SANITIZED)
#include <sanitizer/common_interface_defs.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
namespace fs = std::filesystem;

// The input being run, kept where a dying process can still write it out.
const std::string* gCurrent = nullptr;
char gCrashFile[256] = "fuzz-crash.bin";

void KeepCrashingInput() {
  if (gCurrent == nullptr) return;
  std::FILE* out = std::fopen(gCrashFile, "wb");
  if (out != nullptr) {
    std::fwrite(gCurrent->data(), 1, gCurrent->size(), out);
    std::fclose(out);
  }
  static const char kSaid[] = "\n1 crash; its input is kept in the crash file\n";
  (void)!write(STDERR_FILENO, kSaid, sizeof kSaid - 1);
  gCurrent = nullptr;
}

extern "C" void OnFatalSignal(int signal) {
  KeepCrashingInput();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void Run(const std::string& input) {
  gCurrent = &input;
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  gCurrent = nullptr;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Collect(const fs::path& where, std::vector<std::string>& seeds) {
  std::error_code ec;
  if (fs::is_directory(where, ec)) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(where, ec))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());  // directory order is not repeatable
    for (const fs::path& file : files) seeds.push_back(Read(file));
  } else if (fs::is_regular_file(where, ec)) {
    seeds.push_back(Read(where));
  }
}

std::string Mutate(const std::vector<std::string>& seeds, std::mt19937& random) {
  auto pick = [&](std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  std::string input = seeds[pick(seeds.size())];
  const int edits = 1 + static_cast<int>(pick(4));
  static const char* const kTokens[] = {"{",
                                        "}",
                                        "[",
                                        "]",
                                        "\"",
                                        ":",
                                        ",",
                                        "null",
                                        "true",
                                        "-1",
                                        "1e309",
                                        "\"type\"",
                                        "\"fields\"",
                                        "\"children\"",
                                        "\"template\"",
                                        "\\u0000"};
  for (int e = 0; e < edits; ++e) {
    const std::size_t at = pick(input.size() + 1);
    switch (pick(6)) {
      case 0:
        if (!input.empty()) input[pick(input.size())] ^= static_cast<char>(1u << pick(8));
        break;
      case 1: input.insert(at, std::string(1 + pick(8), static_cast<char>(pick(256)))); break;
      case 2: input.resize(at); break;
      case 3: input.insert(at, kTokens[pick(std::size(kTokens))]); break;
      case 4: {  // a slice of another seed
        const std::string& other = seeds[pick(seeds.size())];
        const std::size_t from = pick(other.size() + 1);
        input.insert(at, other.substr(from, pick(other.size() - from + 1)));
        break;
      }
      default: {  // a slice of itself, repeated
        const std::size_t from = pick(input.size() + 1);
        const std::string slice = input.substr(from, pick(64));
        for (std::size_t n = 1 + pick(8); n > 0; --n) input.insert(at <= input.size() ? at : input.size(), slice);
        break;
      }
    }
  }
  return input;
}
}  // namespace

int main(int argc, char** argv) {
  long runs = 2000;
  unsigned seed = 1;
  std::vector<std::string> seeds;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--runs" || arg == "--seed") && i + 1 < argc) {
      const long value = std::strtol(argv[++i], nullptr, 10);
      if (arg == "--runs")
        runs = value;
      else
        seed = static_cast<unsigned>(value);
    } else {
      Collect(arg, seeds);
    }
  }
  if (seeds.empty()) {
    std::fprintf(stderr, "usage: %s [--runs N] [--seed N] SEED_FILE_OR_DIR...\n", argv[0]);
    return 2;
  }
  std::snprintf(gCrashFile, sizeof gCrashFile, "%s-crash.bin", fs::path(argv[0]).filename().c_str());
  for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, OnFatalSignal);
#if defined(ISLES_SANITIZED)
  __sanitizer_set_death_callback(&KeepCrashingInput);
#endif
  std::mt19937 random(seed);
  long executions = 0;
  for (const std::string& input : seeds) {
    Run(input);
    ++executions;
  }
  for (long n = 0; n < runs; ++n) {
    Run(Mutate(seeds, random));
    ++executions;
  }
  // A crash never gets here: the sanitizers or the target's own checks abort with the input's trace.
  std::printf("%s: %ld executions (%zu seeds, %ld mutations, seed %u), 0 crashes\n",
              fs::path(argv[0]).filename().c_str(), executions, seeds.size(), runs, seed);
  return 0;
}
