#include "res/ResourceAreas.h"

AreaResources ButtonsAreaResources() { return {}; }
