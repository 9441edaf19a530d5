#pragma once
// Registration of the ad manager's component classes.
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterAdTypes(engine::TypeRegistry& types);

}  // namespace isles
