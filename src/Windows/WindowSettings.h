#pragma once
// The settings of the options' windows in content/game.json:
//
//   "windows": { "feedbackAddress": "...", "storePage": "https://.../details",
//                "storeId": "...", "debugWindow": false }
//
// Read once per run; a missing or wrong value keeps its default (with an
// error naming the key for a value of the wrong kind).
#include <string>

namespace Windows {

class WindowSettings {
 public:
  std::string feedbackAddress;
  // The store's page of an application, without the query: the rating
  // window adds "?id=" and the store identifier.
  std::string storePage;
  std::string storeId;
  // The debug window opens in a development build (a version ending in
  // "d"), or when this is true.
  bool debugWindow = false;

  static const WindowSettings& Get();
  // For tests: the values of this run from now on.
  static void Set(WindowSettings settings);

 private:
  static WindowSettings Read();
};

}  // namespace Windows
