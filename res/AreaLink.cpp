#include "res/ResourceAreas.h"

AreaResources LinkAreaResources() { return {}; }
