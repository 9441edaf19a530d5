#pragma once
// Private to engine/data: the JSON document type of content files and the shared reading context.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/LoadResult.h"

namespace engine {

class ResourceCache;
class SceneNode;
class TypeRegistry;

namespace data_detail {

// Keeps members in file order, so errors come out in the order a reader sees them.
using Json = nlohmann::ordered_json;

// Parses `text`; on a syntax error adds it (with the line) to `result` and returns nullopt.
// Content files may hold // and /* */ comments; stored records may not.
std::optional<Json> ParseJson(std::string_view text, const std::string& file, bool allowComments,
                              LoadResult& result);

// "/a/0/b": pointer + "/" + escaped member name.
std::string Child(const std::string& pointer, std::string_view member);
std::string Child(const std::string& pointer, std::size_t index);
// "a string", "a number", "an array", ...
const char* JsonTypeName(const Json& json);

struct ReadContext {
  ReadContext(std::string fileName, TypeRegistry& types, ResourceCache* resources, LoadResult& out);

  void Error(const std::string& pointer, std::string message);
  bool Failed() const { return errorCount > 0; }

  std::string file;
  TypeRegistry* registry;
  ResourceCache* cache;  // null: asset and template references cannot be resolved
  LoadResult* result;
  // The top-level nodes of the file, for node and component references by path; null where a file has no
  // nodes (assets, stored records).
  const std::vector<SceneNode*>* roots = nullptr;
  // Content files: unknown members and dangling references are errors. Stored records: unknown members
  // are skipped and references that do not resolve read as null.
  bool strict = true;
  int errorCount = 0;
  int depth = 0;
};

// Too deep a nesting is reported instead of exhausting the stack. The depth counts on through the templates
// and assets a file loads, so it bounds a chain of them too.
inline constexpr int kMaxDepth = 128;

// "nodes nested more than 128 deep (through templates/A -> templates/B -> ...)".
std::string TooDeep(const ReadContext& ctx, std::string_view what);

}  // namespace data_detail
}  // namespace engine
