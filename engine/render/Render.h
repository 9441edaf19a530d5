#pragma once
// engine/render: what the front end draws, as plain data — no GPU types here.
//
// - MeshRenderer: a built-in primitive (PrimitiveMesh.h, with its local bounds) or a named mesh asset, drawn
//   with Materials (colour, textures with tiling and offset, render queue, transparency).
// - ParticleEffect and Trail: visual-only effects; the engine keeps their play state and settings, the front
//   end simulates and draws them.
// - SceneryMotion: a looping visual movement of decoration, posed by the front end only.
// - Silhouette: marks a subtree whose hidden parts the front end shows through what covers them.
// - RenderWorld: the world's list of enabled renderers, effects and silhouettes on active nodes.
//
// Units: metres, seconds, degrees where a field says so. Ownership: components belong to their nodes;
// materials are shared by std::shared_ptr (assets, or a renderer's own copies). Single-threaded.
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SceneryMotion.h"
#include "engine/render/Silhouette.h"
#include "engine/render/Trail.h"

namespace engine {

class TypeRegistry;

// Registers the render components, the material asset, records and enums.
void RegisterRenderTypes(TypeRegistry& types);

}  // namespace engine
