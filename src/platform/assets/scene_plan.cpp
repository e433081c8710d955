/*
 * Keeps the fields of a component plan unique and measures object trees by recursion.
 */
#include "platform/assets/scene_plan.h"

#include <algorithm>

namespace Platform {

void ComponentPlan::SetField(const FieldInfo& field, Located value) {
  for (FieldPlan& existing : fields) {
    // Fields match by the address of their FieldInfo, not by name; a replaced value keeps its
    // place in the order.
    if (existing.field == &field) {
      existing.value = std::move(value);
      return;
    }
  }
  fields.push_back({&field, std::move(value)});
}

std::size_t ObjectPlan::Count() const {
  std::size_t count = 1;
  for (const ObjectPlan& child : children) count += child.Count();
  return count;
}

int ObjectPlan::Depth() const {
  int deepest = 0;
  for (const ObjectPlan& child : children) deepest = std::max(deepest, child.Depth());
  return deepest + 1;
}

}  // namespace Platform
