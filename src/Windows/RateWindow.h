#pragma once
// Asks for a rating: the store page, a feedback mail, or later. Rating or
// writing marks the record (isReview), so the story's rating step does not
// ask again; the next save stores it.
//
// URLs go through Platform::UrlService, which opens only https: and mailto:
// URLs. The store page and the feedback address are settings
// (WindowSettings).
#include <string>
#include <string_view>

#include "Windows/Window.h"

namespace Windows {

class RateWindow : public Window {
  PLATFORM_OBJECT(RateWindow, Window)

 public:
  static constexpr const char* feedbackSubject = "FEEDBACK/SUGGESTION";

  void OnReviewButtonPress();
  void OnRemarksButtonPress();
  void OnAfterButtonPress();
  // Opens the feedback mail; false when the address is not usable.
  bool EmailUs();

  // The store page of the configured identifier; "" without a page setting.
  static std::string StorePageUrl();
  // "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped
  // body; "" (with an error) for an address that is not a plain mail address.
  static std::string MailUrl(std::string_view address, std::string_view subject, std::string_view body);
  // The feedback body with this device's model and operating system.
  static std::string FeedbackBody(std::string_view model, std::string_view os);
  // Percent-escaping for a mail URL's fields (RFC 6068): line breaks become
  // CR LF (%0D%0A), blanks %20, UTF-8 bytes %XX.
  static std::string MyEscapeURL(std::string_view text);
  // Letters, digits and ".!#$%&'*+/=^_`{|}~-" before one "@", a domain of
  // letters, digits, "." and "-" after it.
  static bool IsMailAddress(std::string_view address);
};

}  // namespace Windows
