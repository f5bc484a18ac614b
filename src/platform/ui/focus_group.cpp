/*
 * Hands the group's settings and its remembered control to the field visitor.
 */
#include "platform/ui/focus_group.h"

namespace tw {

void FocusGroup::Fields(FieldVisitor& v) {
  v.Field("modal", modal);
  v.Field("firstSelected", firstSelected);
  v.Field("cancelControl", cancelControl);
  v.Field("lastSelected", lastSelected);
}

}  // namespace tw
