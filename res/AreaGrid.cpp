#include "res/ResourceAreas.h"

AreaResources GridAreaResources() { return {}; }
