#pragma once
// Every class the game's content may name, registered once in the global type registry before any scene is
// loaded: the engine's modules, the framework and game layers, the configuration records and the app's own
// demo components. The app and the content check call it; calling it again registers nothing twice.
namespace isles {

void RegisterContentTypes();

}  // namespace isles
