/*
 * Returns a value-initialised AreaResources, so this area contributes only defaults.
 */
#include "res/ResourceAreas.h"

AreaResources StaticsAreaResources() { return {}; }
