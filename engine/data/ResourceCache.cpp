/*
 * Finds, parses and keeps resources under a normalised path, one Entry each. Load wraps Resolve
 * for outside callers; on a miss Resolve reads the text, enters an Entry in the Loading state and
 * has LoadInto fill it. Building an asset or template can lead back into Resolve for what it
 * refers to, so an entry may be met while it is still loading. Failed loads are remembered like
 * successful ones and are not parsed again.
 */
#include "engine/data/ResourceCache.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/World.h"
#include "engine/data/ContentJson.h"
#include "engine/data/NodeBuilder.h"
#include "engine/data/Resources.h"
#include "engine/data/ValueReader.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

using data_detail::Json;

// While Loading, `object` may exist but be only partly filled. Failed keeps the errors without an
// object, so later requests can report the same list.
struct ResourceCache::Entry {
  enum class State { Loading, Loaded, Failed };
  State state = State::Loading;
  std::unique_ptr<Asset> object;
  LoadResult errors;
};

namespace {

// "templates/Tree" from "/templates/Tree.json"; empty when the path leaves the root or is malformed.
std::string Normalize(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // "Log" and "Log.json" thus share one key.
  if (path.size() > 5 && path.substr(path.size() - 5) == ".json") path.remove_suffix(5);
  if (path.empty() || path.back() == '/') return {};
  std::size_t start = 0;
  // Testing part by part refuses "a//b", "../x" and "a/./b" alike. For "a/b" `start` goes 0, 2, 4;
  // the last part sets it past the size of 3, which ends the loop.
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos ||
        part.find('\0') != std::string_view::npos) {
      return {};
    }
    start = slash + 1;
  }
  return std::string(path);
}

std::optional<std::string> ReadFile(const std::string& file) {
  std::error_code ec;
  // A directory or a missing file gives nullopt; the error_code overload reports trouble without
  // throwing.
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

// The asset's own check of its content; its locations are within `base` (where its fields sit in the file).
void Check(Asset& asset, data_detail::ReadContext& ctx, const std::string& base) {
  ValidationContext check;
  asset.Validate(check);
  // With a base of "/fields", a problem at "/speed" is reported at "/fields/speed".
  for (const ValidationContext::Problem& problem : check.Problems())
    ctx.Error(base + problem.pointer, problem.message);
}

}  // namespace

ResourceCache::ResourceCache(World&) : registry_(&TypeRegistry::Global()) {}

// Defined here because destroying the unique_ptrs in entries_ needs the complete Entry type.
ResourceCache::~ResourceCache() = default;

Asset* ResourceCache::Load(std::string_view path, const ClassInfo& expected, LoadResult& result) {
  // Resolve reports a malformed file through the list, but a missing file or a wrong class only
  // through its message. The separate list shows which case it was, whatever `result` held before,
  // so the message is added only when no errors came.
  LoadResult own;
  Outcome outcome = Resolve(path, expected, own, true);
  result.Append(own);
  if (outcome.object == nullptr && own.Ok()) {
    result.Add(DataError{Resources::FileOf(path), "", 0, outcome.message});
  }
  return outcome.object;
}

bool ResourceCache::Exists(std::string_view path) const {
  const std::string key = Normalize(path);
  if (key.empty()) return false;
  // An entry counts even if its load failed, so true means there is something at the path, not
  // that Load will succeed.
  if (entries_.count(key) != 0 || texts_.count(key) != 0) return true;
  std::error_code ec;
  return std::filesystem::is_regular_file(Resources::FileOf(key), ec);
}

std::optional<std::string> ResourceCache::ReadText(std::string_view path) const {
  const std::string key = Normalize(path);
  if (key.empty()) return std::nullopt;
  if (auto provided = texts_.find(key); provided != texts_.end()) return provided->second;
  return ReadFile(Resources::FileOf(key));
}

void ResourceCache::ProvideText(std::string path, std::string json) {
  const std::string key = Normalize(path);
  ENGINE_ASSERT(!key.empty(), "ProvideText: a resource path like templates/Tree");
  // This leaves entries_ alone: a resource that was already loaded, or failed to load, keeps its
  // outcome, so texts have to be provided before the first use.
  texts_[key] = std::move(json);
}

Asset& ResourceCache::Provide(std::string path, std::unique_ptr<Asset> asset) {
  const std::string key = Normalize(path);
  ENGINE_ASSERT(!key.empty() && asset != nullptr, "Provide: a resource path and an object");
  auto entry = std::make_unique<Entry>();
  entry->state = Entry::State::Loaded;
  asset->SetPath(key);
  entry->object = std::move(asset);
  Asset& ref = *entry->object;
  // The object counts as loaded without Validate or OnLoaded being called here. An entry already
  // at this path is destroyed along with its object, so pointers to the old object end with this
  // call.
  entries_[key] = std::move(entry);
  return ref;
}

ResourceCache::Outcome ResourceCache::Resolve(std::string_view path, const ClassInfo& expected, LoadResult& result,
                                              bool complete, int depth) {
  const std::string key = Normalize(path);
  if (key.empty()) {
    return {nullptr, "bad resource path '" + std::string(path) +
                         "' (a path under the resources root without .json, like templates/Tree)"};
  }
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    std::optional<std::string> text = ReadText(key);
    // No entry is made for a missing resource, so a later request looks for it again.
    if (!text) return {nullptr, "no resource '" + key + "' (no file " + Resources::FileOf(key) + ")"};
    auto created = std::make_unique<Entry>();
    Entry& entry = *created;
    // Entered before loading, so that a reference back to this path finds the Loading entry and
    // does not start the same load again without end. Nested loads may insert more entries;
    // `entry` and `it` stay valid, as the Entry is on the heap and map insertion keeps iterators.
    it = entries_.emplace(key, std::move(created)).first;
    loading_.push_back(key);
    LoadInto(entry, key, *text, entry.errors, depth);
    loading_.pop_back();
    if (!entry.errors.Ok()) {
      entry.state = Entry::State::Failed;
      entry.object.reset();
    } else {
      entry.state = Entry::State::Loaded;
    }
  }
  Entry& entry = *it->second;
  if (entry.state == Entry::State::Failed) {
    result.Append(entry.errors);
    return {nullptr, "resource '" + key + "' could not be loaded"};
  }
  // Without `complete` an unfinished object is handed out, which lets resources refer to
  // themselves or to each other.
  if (entry.state == Entry::State::Loading && complete) {
    return {nullptr, "template '" + key + "' contains an instance of itself"};
  }
  // The object exists even in the Loading state, because LoadInto stores it before reading
  // anything that could lead back here.
  const ClassInfo* actual = registry_->ClassOf(*entry.object);
  if (actual == nullptr || !actual->IsA(expected)) {
    return {nullptr, "resource '" + key + "' is a " + (actual != nullptr ? actual->Name() : std::string("?")) +
                         ", not a " + expected.Name()};
  }
  return {entry.object.get(), {}};
}

std::string ResourceCache::LoadingChain() const {
  // The first files say where the chain starts, the last ones where it broke.
  constexpr std::size_t kHead = 3, kTail = 2;
  std::string out;
  // Up to five files are listed in full. With seven, indexes 0 to 2 are written, 3 and 4 give way
  // to a single "...", 5 and 6 follow, and "(7 files)" ends the line.
  for (std::size_t i = 0; i < loading_.size(); ++i) {
    if (i >= kHead && i + kTail < loading_.size()) {
      if (i == kHead) out += " -> ...";
      continue;
    }
    if (!out.empty()) out += " -> ";
    out += loading_[i];
  }
  if (loading_.size() > kHead + kTail) out += " (" + std::to_string(loading_.size()) + " files)";
  return out;
}

// Success is judged by `errors` alone: Resolve treats anything added there as a failed load and
// discards the object, so an early return after an error needs no cleanup.
void ResourceCache::LoadInto(Entry& entry, const std::string& path, std::string_view text, LoadResult& errors,
                             int depth) {
  const std::string file = Resources::FileOf(path);
  std::optional<Json> doc = data_detail::ParseJson(text, file, true, errors);
  if (!doc) return;
  data_detail::ReadContext ctx(file, *registry_, this, errors);
  ctx.depth = depth;
  if (!doc->is_object()) {
    ctx.Error("", std::string("expected an object: a template's root node, or an asset {\"type\": ..., "
                              "\"fields\": {...}}; got ") +
                      data_detail::JsonTypeName(*doc));
    return;
  }
  // A 'type' member at the top marks an asset; any other object is read as a template's root node.
  if (doc->contains("type")) {
    const Json& type = (*doc)["type"];
    const ClassInfo* info = type.is_string() ? registry_->FindClass(type.get<std::string>()) : nullptr;
    if (info == nullptr || info->Kind() != ClassKind::Asset) {
      ctx.Error("/type", "expected the name of an asset class");
      return;
    }
    if (!info->CanCreate()) {
      ctx.Error("/type", "asset class '" + info->Name() + "' cannot be created (it is abstract)");
      return;
    }
    entry.object = info->CreateAsset();
    entry.object->SetPath(path);
    for (auto it = doc->begin(); it != doc->end(); ++it) {
      if (it.key() == "fields") {
        data_detail::ReadObjectFields(ctx, *info, *entry.object, it.value(), "/fields");
      } else if (it.key() != "type") {
        ctx.Error(data_detail::Child("", it.key()),
                  "unknown member '" + it.key() + "' of an asset (expected type, fields)");
      }
    }
    // Validate sees only an asset whose fields were read without error, and OnLoaded runs only if
    // Validate found no problem either.
    if (!ctx.Failed()) Check(*entry.object, ctx, "/fields");
    if (!ctx.Failed()) entry.object->OnLoaded();
    return;
  }
  // A template: the object exists first, so that the tree's own fields (and others) can refer to it.
  const std::string stem = path.substr(path.find_last_of('/') + 1);
  // Starts with an empty root named after the last path part, "Tree" for templates/Tree. A path
  // without a slash is used whole, since npos + 1 is 0.
  auto owned = std::make_unique<Template>(SceneNode::CreateDetached(stem));
  Template& tmpl = *owned;
  tmpl.SetPath(path);
  entry.object = std::move(owned);
  data_detail::NodeBuilder builder(ctx);
  std::unique_ptr<SceneNode> root = builder.Build(*doc, "", stem);
  if (root == nullptr || ctx.Failed()) return;
  // Must come before the fields are read, so that ctx.roots names the final root. The queued
  // component pointers rely on the template taking over these very nodes.
  tmpl.ReplaceRoot(std::move(root));
  const std::vector<SceneNode*> roots{&tmpl.GetRoot()};
  ctx.roots = &roots;
  builder.ReadAllFields();
  ctx.roots = nullptr;
  if (!ctx.Failed()) Check(tmpl, ctx, "");
  if (!ctx.Failed()) tmpl.OnLoaded();
}

}  // namespace engine
