#pragma once
// JSON of plain records: the small texts the game keeps in the prefs store ({"productItems":["Log"]},
// a position as {"x":1,"y":0,"z":2}, ...).
//
// Writing is compact, members in field declaration order; vectors as objects with x, y, z(, w) members,
// colours with r, g, b, a, assets by resource path. Reading accepts any spacing, ignores unknown members
// and leaves missing ones as they are; a text that is not JSON, or a member of the wrong type, is an error
// (the value may then be partly filled; callers parse into a fresh value). Asset paths resolve through the
// current world's resources when there is a world; node and component references are not stored.
//
//   ContainerSave data;  std::string error;
//   if (ParseRecordJson(text, data, &error)) ...;   std::string text = RecordToJson(data);
#include <string>
#include <string_view>

#include "engine/reflect/TypeRegistry.h"

namespace engine {

// `value` points to a value of `type` (a record, a list, a vector...).
bool ParseJsonValue(std::string_view text, const ValueType& type, void* value, std::string* error = nullptr);
std::string WriteJsonValue(const ValueType& type, const void* value);

template <class T>
bool ParseRecordJson(std::string_view text, T& value, std::string* error = nullptr) {
  return ParseJsonValue(text, TypeRegistry::Global().TypeOf<T>(), &value, error);
}
template <class T>
std::string RecordToJson(const T& value) {
  return WriteJsonValue(TypeRegistry::Global().TypeOf<T>(), &value);
}

}  // namespace engine
