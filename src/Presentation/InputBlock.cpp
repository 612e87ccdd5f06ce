#include "Presentation/InputBlock.h"

namespace Presentation {

void InputBlock::Take() {
  if (held_) return;
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->AddGlobalInputBlocker();
  ui_ = ui;
  held_ = true;
}

void InputBlock::Release() {
  if (!held_) return;
  held_ = false;
  // A UIManager that is gone, or is being torn down and has already
  // dropped every block, has nothing of ours left to remove.
  UIManager* ui = ui_.get();
  if (ui && ui->globalInputBlockerCounter > 0) ui->RemoveGlobalInputBlocker();
  ui_ = nullptr;
}

}  // namespace Presentation
