#pragma once
// Asset: a data object loaded from content (a product definition, an animation controller, a template...).
// Assets are engine objects so that components keep them as Ref<T>; the world's resource cache owns them
// and frees them when the world ends. Asset classes register with the TypeRegistry like components, so
// their fields are filled from files by name.
#include <string>

#include "engine/core/Object.h"
#include "engine/reflect/ValidationContext.h"

namespace engine {

class Asset : public Object {
 public:
  // The file name without folder and extension ("Log" for "products/Log"); product kinds are told apart by it.
  const std::string& GetName() const { return name_; }
  // The resource path it was loaded from, relative to the resources root, without extension.
  const std::string& GetPath() const { return path_; }
  // Sets the path and, from its last part, the name.
  void SetPath(std::string path);
  void SetName(std::string name) { name_ = std::move(name); }

  // The semantic check of a loaded asset, once all its fields and references are set: report what is
  // wrong to `context`. Any error fails the load (file, location, message), as a malformed file does.
  virtual void Validate(ValidationContext& context) {}
  // Called once the asset loaded and passed Validate, before anyone else sees it.
  virtual void OnLoaded() {}

 protected:
  Asset() = default;

 private:
  std::string name_;
  std::string path_;
};

}  // namespace engine
