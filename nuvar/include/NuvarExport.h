#pragma once
// The one export macro of the map control library: the library is built with hidden symbols and
// exports only its public classes and functions.

#if defined(NUVAR_BUILDING)
#define NUVAR_EXPORT __attribute__((visibility("default")))
#else
#define NUVAR_EXPORT
#endif
