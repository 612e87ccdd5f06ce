/*
 * Registers the event data without reflected members and gives every instance one name.
 */
#include "Platform/UI/PointerHandlers.h"

namespace Platform {

REGISTER_TYPE(PointerEventData) {}

const std::string& PointerEventData::name() const {
  static const std::string kName = "PointerEventData";
  return kName;
}

}  // namespace Platform
