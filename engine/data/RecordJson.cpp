/*
 * Converts single values between JSON text and memory by way of the reflected type, using the
 * lenient reading mode meant for stored records.
 */
#include "engine/data/RecordJson.h"

#include "engine/core/World.h"
#include "engine/data/ContentJson.h"
#include "engine/data/ResourceCache.h"
#include "engine/data/ValueReader.h"

namespace engine {

bool ParseJsonValue(std::string_view text, const ValueType& type, void* value, std::string* error) {
  LoadResult result;
  std::optional<data_detail::Json> doc = data_detail::ParseJson(text, "<stored>", false, result);
  if (doc) {
    // Without a current world the cache stays null, so plain values can still be read but asset
    // paths cannot be resolved.
    ResourceCache* cache = World::Current() != nullptr ? &World::Current()->GetSystem<ResourceCache>() : nullptr;
    data_detail::ReadContext ctx("<stored>", TypeRegistry::Global(), cache, result);
    ctx.strict = false;
    data_detail::ReadValue(ctx, type, value, *doc, "");
  }
  if (error != nullptr) *error = result.Ok() ? std::string() : result.Errors().front().ToString();
  return result.Ok();
}

std::string WriteJsonValue(const ValueType& type, const void* value) {
  // Invalid UTF-8 in a string is written as the replacement character; the library's default would
  // throw.
  return data_detail::WriteValue(type, value).dump(-1, ' ', false, data_detail::Json::error_handler_t::replace);
}

}  // namespace engine
