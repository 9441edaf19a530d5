#pragma once
// The reflection registration of the product transfer classes: the transfer points, their player trigger
// and the capacity and progress labels. Run once per registry before loading content that names them; it
// brings in the UI classes the labels refer to.
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterProductTransferTypes(engine::TypeRegistry& types);

}  // namespace isles
