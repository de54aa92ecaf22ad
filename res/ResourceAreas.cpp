/*
 * Builds one list of every area's resources. Each area's builder runs once, Named stamps the
 * area's short name onto the returned value, and AllAreaResources returns the list by reference.
 */
#include "res/ResourceAreas.h"

namespace {

AreaResources Named(AreaResources area, const char* name) {
  area.name = name;
  return area;
}

}  // namespace

const std::vector<AreaResources>& AllAreaResources() {
  // A function-local static, built once on the first call with thread-safe initialisation; callers
  // see the areas in this list's order.
  static const std::vector<AreaResources> areas = {
      Named(AppAreaResources(), "app"),
      Named(ButtonsAreaResources(), "buttons"),
      Named(ListsAreaResources(), "lists"),
      Named(StaticsAreaResources(), "statics"),
      Named(GraphsAreaResources(), "graphs"),
      Named(PagesAreaResources(), "pages"),
      Named(OutputPageAreaResources(), "output_page"),
      Named(DialogsAreaResources(), "dialogs"),
      Named(GridAreaResources(), "grid"),
      Named(LinkAreaResources(), "link"),
      Named(StripsAreaResources(), "strips"),
      Named(ReportAreaResources(), "report"),
      Named(InputAreaResources(), "input"),
      Named(PresetsAreaResources(), "presets"),
  };
  return areas;
}
