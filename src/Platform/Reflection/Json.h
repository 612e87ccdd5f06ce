#pragma once
// One JSON type for all data files: keys stay in the order they were written.
#include <nlohmann/json.hpp>

namespace Platform {
using Json = nlohmann::ordered_json;
}
