/*
 * Maps the advertising errors and completion states to fixed upper-case literals, such as NO_FILL
 * for AdsLoadError::NoFill. The four overloads share one pattern: a named value returns from
 * inside the switch, and Unknown breaks out to the final return.
 */
#include "Platform/Services/Advertising.h"

namespace Platform {

const char* Name(AdsInitializationError error) {
  switch (error) {
    case AdsInitializationError::InternalError:
      return "INTERNAL_ERROR";
    case AdsInitializationError::InvalidArgument:
      return "INVALID_ARGUMENT";
    // Unknown has a case of its own instead of a default, so a compiler that warns about unhandled
    // enumerators can point at a value added later.
    case AdsInitializationError::Unknown:
      break;
  }
  return "UNKNOWN";
}

const char* Name(AdsLoadError error) {
  switch (error) {
    case AdsLoadError::InitializeFailed:
      return "INITIALIZE_FAILED";
    case AdsLoadError::InternalError:
      return "INTERNAL_ERROR";
    case AdsLoadError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case AdsLoadError::NoFill:
      return "NO_FILL";
    case AdsLoadError::Unknown:
      break;
  }
  return "UNKNOWN";
}

const char* Name(AdsShowError error) {
  switch (error) {
    case AdsShowError::NotInitialized:
      return "NOT_INITIALIZED";
    case AdsShowError::NotReady:
      return "NOT_READY";
    case AdsShowError::AlreadyShowing:
      return "ALREADY_SHOWING";
    case AdsShowError::InternalError:
      return "INTERNAL_ERROR";
    case AdsShowError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case AdsShowError::Unknown:
      break;
  }
  return "UNKNOWN";
}

const char* Name(AdsShowCompletionState state) {
  switch (state) {
    case AdsShowCompletionState::Completed:
      return "COMPLETED";
    case AdsShowCompletionState::Skipped:
      return "SKIPPED";
    case AdsShowCompletionState::Unknown:
      break;
  }
  // Also reached by a number cast to the enum that matches no enumerator.
  return "UNKNOWN";
}

}  // namespace Platform
