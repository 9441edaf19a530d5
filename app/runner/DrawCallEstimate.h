#pragma once
// The draw calls a frame of `world` takes, by the front end's batching rule (one instanced call per mesh,
// texture, render queue and blending; one per particle effect and trail; two for the outlines of hidden
// characters), without a renderer: the headless
// runner's stats line reports it. Shadow passes and the UI overlay are not counted.
namespace engine {
class World;
}

namespace isles {

int EstimateDrawCalls(engine::World& world);

}  // namespace isles
