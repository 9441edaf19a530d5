#pragma once
// engine/data: the game's content as JSON files under the resources root (content/ by default).
//
// - Resources.h: templates and assets by resource path, cached per world (ResourceCache.h).
// - SceneLoader.h: scenes into a world, checked in full before anything runs.
// - RecordJson.h: small JSON texts of plain records, for values kept in the prefs store.
// - LoadResult.h: what went wrong, with the file, the JSON pointer (and line) and what was expected.
//
// Loading is synchronous and single-threaded. Loaded templates and assets belong to the current world's
// ResourceCache and go when that world ends; scenes belong to the world they were loaded into. Classes come
// from TypeRegistry::Global(): register them before loading.
//
// File formats (// comments allowed):
//   scene      {"nodes": [node, ...]}                                   scenes/Main.json
//   template   node (the root; its name defaults to the file name)      templates/Tree.json
//   asset      {"type": "ProductDefinition", "fields": {...}}           Log.json (definitions at the root)
//   node       {"name", "tag", "layer": 0..31, "active",
//               "transform": {"position": [x,y,z], "rotation": [x,y,z] Euler degrees, "scale": [x,y,z] or s},
//               "components": [{"type": "Class", "enabled": true, "fields": {"speed": 4}}],
//               "children": [node, ...]}
//   instance   {"template": "templates/Tree", name/tag/layer/active/transform of the copy's root,
//               "overrides": [{"node": "Trunk/Leaves" (relative, "" = root), "component": "Class",
//                              "index": 0, "fields": {...}, "active"/"tag"/"layer"/"transform"}],
//               "components": [...], "children": [...]}                  (added to the copy)
// Field values: bool, numbers (int fields take integers), strings, enums by name, vectors [x,y,z] or
// {"x":..}, rotations [x,y,z] Euler degrees or [x,y,z,w], colours [r,g,b(,a)] or "#RRGGBB(AA)",
// curves {"keys": [[time, value, inTangent, outTangent], ...], "preWrap"/"postWrap": "Clamp|Loop|PingPong"},
// nodes "Root/Child" (paths from a top-level node of the same file), components "Root/Child" (the first
// fitting one) or {"node": "Root/Child", "component": "Class"}, templates and assets by resource path,
// lists as arrays, records as objects; null clears a reference.
#include "engine/data/LoadResult.h"
#include "engine/data/RecordJson.h"
#include "engine/data/ResourceCache.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
