#pragma once
// A component's declared fields as JSON, for the driver's `inspect`.

#include <nlohmann/json.hpp>

#include "platform/core/component.h"

namespace tw {

// Path by which the driver names a scene thing: the path of the object it lives on.
nlohmann::json PathOrNull(const RefBase& ref);
nlohmann::json FieldsToJson(Component& component);

}  // namespace tw
