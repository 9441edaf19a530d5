#pragma once
// engine/reflect: run-time knowledge of the game's classes, and the copying built on it.
//
// - TypeRegistry.h: register component classes, assets, plain records and enums (simple name, base class,
//   factory, configurable mark, fields, methods with no argument, one int or one component); look them up
//   by name.
// - ClassInfo.h / ValueType.h: what a class and a field type look like at run time; typed get/set by name.
// - ComponentCopy.h: GetCopyOf / AddComponentCopy. Instantiate.h: copies of templates and live subtrees with
//   reference remapping.
// - Asset.h, Template.h, TemplateRef.h: data objects owned by the resource cache (engine/data); a template
//   is a detached node tree. Color.h, AnimationCurve.h: value types of fields.
//
// Lifetimes: the registry outlives every world (TypeRegistry::Global() lives for the program); class and
// field infos never move. Components, nodes and assets are owned as ARCHITECTURE §2 says; reflection only
// holds pointers to member functions and fields, never to objects.
#include "engine/reflect/AnimationCurve.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Color.h"
#include "engine/reflect/ComponentCopy.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueType.h"
