// The cloud save's offer goes through the scene's information window, its
// texts through the string tables, and adopting in the story scene tells the
// chapter manager to leave the adopted save path alone.
#include "GameLogic/ChapterManager.h"
#include "Persistence/PlayCloudDataManager.h"
#include "Text/GameStrings.h"
#include "Windows/InformWindow.h"
#include "Windows/WindowManager.h"

namespace Windows {
namespace {

InformWindow* Inform() {
  WindowManager* manager = WindowManager::Instance();
  return manager ? manager->Get<InformWindow>() : nullptr;
}

[[maybe_unused]] const bool registered = [] {
  Persistence::PlayCloudDataManager::Presenter presenter;
  presenter.text = [](std::string_view key) { return Text::GameStrings::GetString(key); };
  presenter.open = [](const std::string& text, const std::string& caption, std::function<void()> onButton) {
    InformWindow* window = Inform();
    if (!window) return false;
    window->Open(text, caption, std::move(onButton));
    return true;
  };
  presenter.close = [] {
    if (InformWindow* window = Inform(); window && window->IsOpened()) window->Close();
  };
  presenter.holdStorySavePath = [] {
    GameLogic::ChapterManager* chapters = GameLogic::ChapterManager::Instance();
    if (!chapters) return false;
    chapters->SetNotSave(true);
    return true;
  };
  Persistence::PlayCloudDataManager::SetPresenter(std::move(presenter));
  return true;
}();

}  // namespace
}  // namespace Windows
