#include "res/ResourceAreas.h"

AreaResources AppAreaResources() { return {}; }
