#pragma once
// Building a scene in the current world from a JSON string (the scene file format, {"nodes": [...]}).
//
//   ASSERT_EQ(testkit::BuildSceneFromJson(R"({"nodes": [{"name": "A", "components": [{"type": "Foo"}]}]})"), "");
//
// Returns "" on success, else the loader's error text (nothing is added to the world then). Templates and
// assets the scene names come from the resources root, or from texts given to the world's ResourceCache
// (ProvideResourceJson below). Classes must be registered with engine::TypeRegistry::Global().
#include <string>
#include <string_view>

namespace testkit {

std::string BuildSceneFromJson(std::string_view json);
// Serves `json` as the resource at `path` ("templates/Tree") in the current world.
void ProvideResourceJson(std::string path, std::string json);

}  // namespace testkit
