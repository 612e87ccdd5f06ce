/*
 * Builds and opens the store page and feedback mail links behind the rating window. Both answers
 * mark the record first, then build a URL from WindowSettings, and close the window whether or not
 * anything was opened. An empty string means that there is no usable URL: the builders return it,
 * and the callers test for it before opening. Two snapshot fields show automation the last opened
 * URL and the "later" button.
 */
#include "Windows/RateWindow.h"

#include "Persistence/SaveManager.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Backend/SystemInfo.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Services/UrlService.h"
#include "Windows/WindowManager.h"
#include "Windows/WindowSettings.h"

namespace Windows {

REGISTER_TYPE(RateWindow) {
  type.Method("OnReviewButtonPress", &RateWindow::OnReviewButtonPress)
      .Method("OnRemarksButtonPress", &RateWindow::OnRemarksButtonPress)
      .Method("OnAfterButtonPress", &RateWindow::OnAfterButtonPress);
}

namespace {
[[maybe_unused]] const bool registered = [] {
  Platform::Snapshot::RegisterField("opened", [] {
    const std::string& last = Platform::UrlService::LastOpened();
    return last.empty() ? Platform::Json() : Platform::Json(last);
  });
  // While the rating window is open: the path of its "later" button.
  Platform::Snapshot::RegisterField("rate", [] {
    WindowManager* manager = WindowManager::Instance();
    Window* rate = manager ? manager->Get("RateWindow") : nullptr;
    if (!rate || !rate->IsOpened()) return Platform::Json();
    Platform::GameObject* later = rate->gameObject()->Find("Later");
    return Platform::Json{{"later", later ? Platform::Json(later->Path()) : Platform::Json()}};
  });
  return true;
}();
}  // namespace

std::string RateWindow::StorePageUrl() {
  const WindowSettings& settings = WindowSettings::Get();
  if (settings.storePage.empty()) return {};
  // Only the identifier is escaped. The page goes in as configured and must not carry a query of
  // its own, since "?id=" is appended to it.
  return settings.storePage + "?id=" + Platform::UrlService::Escape(settings.storeId);
}

bool RateWindow::IsMailAddress(std::string_view address) {
  const size_t at = address.find('@');
  // Refuses an empty local part, a missing "@" and an empty domain. For "a@" the position is 1,
  // and 1 + 1 reaches the size 2. The npos test comes before the addition, which would wrap to 0.
  if (at == 0 || at == std::string_view::npos || at + 1 >= address.size()) return false;
  if (address.find('@', at + 1) != std::string_view::npos) return false;
  static constexpr std::string_view localExtra = ".!#$%&'*+/=^_`{|}~-";
  // Plain ASCII ranges, so the result does not depend on the locale and the bytes of UTF-8 letters
  // are refused.
  auto alnum = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
  for (char c : address.substr(0, at))
    if (!alnum(c) && localExtra.find(c) == std::string_view::npos) return false;
  for (char c : address.substr(at + 1))
    if (!alnum(c) && c != '.' && c != '-') return false;
  return true;
}

std::string RateWindow::MyEscapeURL(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  // Brings the three kinds of line break to one before escaping: "a\nb", "a\rb" and "a\r\nb" all
  // become "a\r\nb". The bounds test keeps a final "\r" from reading past the end; it is then
  // written as a break of its own.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // the \n writes the pair
    if (text[i] == '\n' || text[i] == '\r') {
      lines += "\r\n";
      continue;
    }
    lines += text[i];
  }
  // Blanks come out as %20 at once; a "+" of the text is %2B, as the
  // platform's escaping writes it before its blanks turn into "%20".
  return Platform::UrlService::Escape(lines);
}

std::string RateWindow::MailUrl(std::string_view address, std::string_view subject, std::string_view body) {
  // Checked before anything is built, because the address goes into the URL as it stands while
  // subject and body are escaped.
  if (!IsMailAddress(address)) {
    Platform::Log::Error("RateWindow: the feedback address \"{0}\" is not a mail address; no mail is written",
                         std::string(address));
    return {};
  }
  return "mailto:" + std::string(address) + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
}

std::string RateWindow::FeedbackBody(std::string_view model, std::string_view os) {
  return "Please Enter your message here\n\n\n\n________\n\nPlease Do Not Modify This\n\nModel: " + std::string(model) +
         "\n\nOS: " + std::string(os) + "\n\n________";
}

bool RateWindow::EmailUs() {
  const std::string url =
      MailUrl(WindowSettings::Get().feedbackAddress, feedbackSubject,
              FeedbackBody(Platform::SystemInfo::DeviceModel(), Platform::SystemInfo::OperatingSystem()));
  // The && keeps an empty URL from reaching Open. The result is also false when Open itself
  // reports failure.
  return !url.empty() && Platform::UrlService::Open(url);
}

void RateWindow::OnReviewButtonPress() {
  // Marked before the URL is known, so the mark stays even when no store page is set.
  Persistence::SaveManager::SaveData().isReview = true;
  const std::string url = StorePageUrl();
  if (url.empty())
    Platform::Log::Error("RateWindow: no store page is set (windows.storePage in game.json)");
  else
    Platform::UrlService::Open(url);
  Close();
}

void RateWindow::OnRemarksButtonPress() {
  Persistence::SaveManager::SaveData().isReview = true;
  EmailUs();
  Close();
}

// Leaves isReview untouched, so putting the rating off does not count as an answer.
void RateWindow::OnAfterButtonPress() { Close(); }

}  // namespace Windows
