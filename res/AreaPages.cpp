#include "res/ResourceAreas.h"

AreaResources PagesAreaResources() { return {}; }
