/*
 * Turns an argument into readable text, choosing the form by the alternative the variant holds;
 * floats get six decimals, so 1.5 gives 1.500000.
 */
#include "Platform/Reflection/Argument.h"

namespace Platform {

std::string ArgumentToString(const Argument& a) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return std::to_string(f); }
    // The quotes keep the string none distinct from an absent argument.
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const Ref<Object>& r) const { return r ? r->name() : "null"; }
  };
  return std::visit(Visitor{}, a);
}

}  // namespace Platform
