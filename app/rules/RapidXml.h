#pragma once
// RapidXML with its own warnings kept out of the build (its node pool trips the optimiser's
// uninitialised-use analysis).

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>
#pragma GCC diagnostic pop
