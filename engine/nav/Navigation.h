#pragma once
// engine/nav: where characters can walk and how they get there.
//
// - NavMeshBuilder turns walkable surfaces and obstacles (plain data, NavBuildInput.h) into a NavMesh with
//   Recast, cached on disk by a hash of its inputs. NavMesh answers paths, nearest points and raycasts.
// - NavCrowd moves agents over one mesh together (DetourCrowd), through generation-checked handles.
// - NavigationAgent is the component that walks a node; NavigationSystem is the world's owner of the mesh,
//   the crowd and the agents, stepped at the navigation stage of the frame.
// - PathCurve is a component giving points and orientations at a distance along a curve.
//
// Units: metres, seconds, y up; +z is a node's forward. Ownership: the world's NavigationSystem owns the mesh
// and the crowd (the crowd goes first); NavigationAgents belong to their nodes. Detour and Recast types
// never appear in these headers. Single-threaded, like the engine.
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/PathCurve.h"

namespace engine {

class TypeRegistry;

// Registers NavigationAgent and PathCurve (and the PathCurveShape enum) for files and copies.
void RegisterNavigationTypes(TypeRegistry& types);

}  // namespace engine
