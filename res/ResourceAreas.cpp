#include "res/ResourceAreas.h"

const std::vector<AreaResources>& AllAreaResources() {
  static const std::vector<AreaResources> areas = {
      AppAreaResources(),   ButtonsAreaResources(), ListsAreaResources(),   StaticsAreaResources(),
      GraphsAreaResources(), PagesAreaResources(),  OutputPageAreaResources(), DialogsAreaResources(),
      GridAreaResources(),  LinkAreaResources(),  StripsAreaResources(),
      ReportAreaResources(),
      InputAreaResources(),
      PresetsAreaResources(),
      LockAreaResources(),
  };
  return areas;
}
