#include "res/ResourceAreas.h"

AreaResources DialogsAreaResources() { return {}; }
