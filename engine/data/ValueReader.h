#pragma once
// Private to engine/data: reading field values from JSON (content files and stored records) and writing
// them back (stored records).
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/ContentJson.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::data_detail {

// Reads `json` into `value`, a value of `type`. Errors go to ctx (at `pointer`); false when not read.
bool ReadValue(ReadContext& ctx, const ValueType& type, void* value, const Json& json, const std::string& pointer);
// A "fields" object into a component or asset of class `info`.
void ReadObjectFields(ReadContext& ctx, const ClassInfo& info, Object& object, const Json& fields,
                      const std::string& pointer);
// An object into a record of class `info`.
void ReadRecord(ReadContext& ctx, const ClassInfo& info, void* record, const Json& json, const std::string& pointer);

// "Root/Child/Grandchild" among the file's top-level nodes; inactive nodes included.
SceneNode* FindNodeByPath(const std::vector<SceneNode*>& roots, std::string_view path);

Json WriteValue(const ValueType& type, const void* value);

}  // namespace engine::data_detail
