#pragma once
// A panel below the UIManager for what runs after every autoplay frame (the
// dialog, choices and chat snapshot fields): the panel found last is kept
// while it lives below the same UIManager, instead of a walk of the whole UI
// with a cast at every component, every frame.
//
//   auto* dialogs = KeptBelowUIManager<DialogsManeger>(&UIManager::DialogsManeger<DialogsManeger>);
#include "Platform/Core/Engine.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Presentation/UIManager.h"

namespace Presentation {

template <class T>
struct KeptPanel : Platform::EngineService {
  Platform::Ref<T> panel;
  Platform::Ref<UIManager> ui;
};

template <class T>
T* KeptBelowUIManager(T* (*find)()) {
  UIManager* ui = UIManager::Instance();
  if (!ui) return nullptr;
  KeptPanel<T>& kept = Platform::Engine::Current().Service<KeptPanel<T>>();
  if (T* panel = kept.panel.get(); panel && !panel->IsDestroying() && kept.ui.get() == ui)
    for (const Platform::Transform* t = panel->transform(); t; t = t->parent())
      if (t->gameObject() == ui->gameObject()) return panel;
  T* found = find();
  kept.panel = found;
  kept.ui = ui;
  return found;
}

}  // namespace Presentation
