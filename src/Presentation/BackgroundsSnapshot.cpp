// The automation snapshot's "background", "header" and "blackBar": what the
// player sees of the story's picture and screen messages.
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/GameObject.h"
#include "Platform/UI/Text.h"
#include "Presentation/BackgroundsManeger.h"
#include "Presentation/BlackBarController.h"
#include "Presentation/HeaderController.h"
#include "Presentation/UIManager.h"

namespace Presentation {
namespace {

[[maybe_unused]] const bool backgroundsRegistered = [] {
  // The ID of the background shown; null without a switcher or when an ID
  // without an object left none shown.
  Platform::Snapshot::RegisterField("background", [] {
    BackgroundsManeger* backgrounds = UIManager::BackgroundsManeger();
    std::string id = backgrounds ? backgrounds->CurrentBackgroundID() : std::string();
    return id.empty() ? Platform::Json(nullptr) : Platform::Json(id);
  });
  // The header's text while its label is on screen (also while it fades).
  Platform::Snapshot::RegisterField("header", [] {
    HeaderController* header = UIManager::Header();
    if (!header || !header->gameObject()->activeInHierarchy()) return Platform::Json(nullptr);
    Platform::Text* label = header->text();
    return label ? Platform::Json(label->text()) : Platform::Json(nullptr);
  });
  // The bar's message while the bar is out (also while it slides).
  Platform::Snapshot::RegisterField("blackBar", [] {
    BlackBarController* bar = UIManager::BlackBar();
    if (!bar || !bar->gameObject()->activeInHierarchy() || !bar->IsVisible()) return Platform::Json(nullptr);
    Platform::Text* label = bar->text();
    return label ? Platform::Json(label->text()) : Platform::Json(nullptr);
  });
  return true;
}();

}  // namespace
}  // namespace Presentation
