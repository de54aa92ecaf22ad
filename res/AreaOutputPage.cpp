#include "res/ResourceAreas.h"

AreaResources OutputPageAreaResources() { return {}; }
