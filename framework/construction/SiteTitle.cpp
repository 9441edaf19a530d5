/*
 * Copies the caption of the enclosing build site into a label once, at start, or switches its own
 * node off when there is nothing to show. A caption changed later is not picked up.
 */
#include "framework/construction/SiteTitle.h"

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "framework/construction/Constructor.h"

namespace isles {

Constructor* SiteTitle::site() const { return GetNode().GetComponentInParent<Constructor>(true); }

void SiteTitle::Start() {
  const Constructor* owner = site();
  engine::TextLabel* text = label.Get();
  if (owner == nullptr || text == nullptr) {
    // With both missing, only the absent site is reported.
    engine::Log::Warning("sitetitle", "site title '" + GetNode().GetName() +
                                          (owner == nullptr ? "' stands under no build site" : "' has no label"));
  }
  // An empty caption hides the node without a warning.
  if (owner == nullptr || text == nullptr || owner->info.empty()) {
    GetNode().SetActive(false);
    return;
  }
  text->text = owner->info;
}

void SiteTitle::Register(engine::TypeRegistry& types) {
  types.ComponentClass<SiteTitle>("SiteTitle").Field("label", &SiteTitle::label);
}

}  // namespace isles
