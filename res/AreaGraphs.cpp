/*
 * Gives the graphs area an empty, default-constructed resource set.
 */
#include "res/ResourceAreas.h"

AreaResources GraphsAreaResources() { return {}; }
