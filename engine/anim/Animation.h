#pragma once
// Animation: state machines that drive the characters' animation parameters, states and clip events.
//
//   AnimationControllerAsset  the shared, read-only machine: parameters, layers, states with clips,
//                             transitions, clip events (loaded from JSON)
//   AnimationController       the component that plays an asset on its node: parameter values, the current
//                             state and time of each layer, layer weights
//   AnimationSystem           the per-world service that advances the enabled controllers once per frame
//   AnimationEventReceiver    how a clip event calls the method of its name on the node's components
//   RegisterAnimationTypes    the module's classes for the type registry (files, copies, events by name)
//
// Units: seconds (scaled time) for clip lengths, event times and cross-fades; clip time "normalized" is in
// clip lengths. No bones: this engine has no skinned meshes, so a clip is a timeline with events.
// Ownership: the node owns its controller; the resource cache owns assets, controllers keep Refs to them.
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerAsset.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimationTypes.h"
