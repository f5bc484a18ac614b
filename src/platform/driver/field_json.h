#pragma once
// A component's declared fields as JSON, for the driver's `inspect`.

#include <nlohmann/json.hpp>

#include "platform/core/component.h"

namespace tw {

// Path by which the driver names a scene thing: the path of the object it lives on.
nlohmann::json PathOrNull(const RefBase& ref);
nlohmann::json FieldsToJson(Component& component);
// A float as the JSON number that reads back as the same float: 0.1f gives 0.1.
double ShortestDouble(float value);
nlohmann::json Floats(std::initializer_list<float> values);

}  // namespace tw
