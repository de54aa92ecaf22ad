/*
 * Supplies no resources: the lists area returns an empty AreaResources.
 */
#include "res/ResourceAreas.h"

AreaResources ListsAreaResources() { return {}; }
