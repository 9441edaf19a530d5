#pragma once
// Resources: templates and assets loaded by resource path, cached per world.
//
// A resource path is a file under the resources root without ".json": "templates/Tree" is
// <root>/templates/Tree.json; product definitions lie at the root ("Log" is <root>/Log.json), so they load
// by name. The root is DefaultContentRoot() (ContentRoot.h: an installed game's share/isles/content, else
// content/ of the checkout); the program sets it with --content DIR.
//
//   Ref<ProductDefinition> log = Resources::Load<ProductDefinition>("Log");   // null when there is none
//   Ref<Template> popup = Resources::Load<Template>("SettingsPopup");
//   LoadResult why;  Resources::Load<Template>("templates/Tree", why);        // the errors, for the app
//
// A missing file yields null quietly (an expected outcome); a malformed one yields null and logs its errors
// (tag "data"). Loaded objects live in the current world's ResourceCache until the world ends; keep Refs.
// File formats: Data.h.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/data/LoadResult.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Resources {
 public:
  static void SetRoot(std::string directory);
  static const std::string& Root();
  // <root>/<path>.json
  static std::string FileOf(std::string_view path);
  static bool Exists(std::string_view path);

  // T is Template, Asset or a registered asset class.
  template <class T>
  static Ref<T> Load(std::string_view path) {
    static_assert(std::is_base_of_v<Asset, T>, "Resources::Load<T>: T is Template or an asset class");
    return Ref<T>(dynamic_cast<T*>(LoadObject(path, typeid(T), nullptr)));
  }
  // Errors (a missing file included) go to `result` instead of the log.
  template <class T>
  static Ref<T> Load(std::string_view path, LoadResult& result) {
    static_assert(std::is_base_of_v<Asset, T>, "Resources::Load<T>: T is Template or an asset class");
    return Ref<T>(dynamic_cast<T*>(LoadObject(path, typeid(T), &result)));
  }

 private:
  // Without `result`: errors of a malformed file are logged, a missing file is not.
  static Asset* LoadObject(std::string_view path, std::type_index type, LoadResult* result);
};

}  // namespace engine
