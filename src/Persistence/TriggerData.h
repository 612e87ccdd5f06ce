#pragma once
// One story flag of the save record: a name and a text value, both as the
// story wrote them ("GAME_OVER" = "TRUE").
#include <string>
#include <utility>

namespace Persistence {

class TriggerData {
 public:
  TriggerData() = default;
  TriggerData(std::string triggerID, std::string value) : triggerID(std::move(triggerID)), value(std::move(value)) {}

  std::string triggerID;
  std::string value;

  bool operator==(const TriggerData&) const = default;
};

}  // namespace Persistence
