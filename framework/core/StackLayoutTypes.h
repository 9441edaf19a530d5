#pragma once
// The reflection registration of the stack layout classes: the sequencers, SequencerHelper and the
// StackingConfig asset. Run once per registry before loading content that names them.
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterStackLayoutTypes(engine::TypeRegistry& types);

}  // namespace isles
