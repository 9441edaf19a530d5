#pragma once
// engine/setup: the glue that makes the engine's modules usable from scene data, for the app, the tools
// and the tests.
//
// - EngineTypes.h: RegisterEngineTypes, every module's classes in one call.
// - NavSurface.h / NavObstacle.h: marks on scene nodes for walkable ground and for what blocks it; their
//   shapes come from the nodes' mesh renderers and colliders.
// - NavigationBake.h: gathers the marks of a loaded scene into the navigation build input and builds (or
//   loads from the disk cache) the world's mesh.
// - SceneSetup.h: LoadScene, the loader followed by the navigation bake.
//
// Units: metres, y up. Nothing here is owned beyond a call: the world's NavigationSystem keeps the mesh,
// nodes keep their marks. Single-threaded, like the engine.
#include "engine/setup/EngineTypes.h"
#include "engine/setup/NavObstacle.h"
#include "engine/setup/NavSurface.h"
#include "engine/setup/NavigationBake.h"
#include "engine/setup/SceneSetup.h"
