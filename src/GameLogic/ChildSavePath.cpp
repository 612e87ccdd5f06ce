#include "GameLogic/ChildSavePath.h"

namespace GameLogic {

void ChildSavePath::Write(int index, Action* child) {
  if (index < 0) return;
  Action::SavePath().push_back(index);
  if (child) child->SetSaveIndex();
}

void ChildSavePath::Reset(int& index, Action* child) {
  if (index < 0) return;
  if (child) child->ResetSaveIndex();
  index = -1;
}

std::optional<int> ChildSavePath::Read(const Action& step, int i, int count, const ChildAt& childAt,
                                       const char* noChild, const char* noSteps) {
  const auto& path = Action::SavePath();
  if (i < 0 || i >= static_cast<int>(path.size())) return std::nullopt;
  const int entry = path[static_cast<size_t>(i)];
  Action* child = entry >= 0 && entry < count ? childAt(entry) : nullptr;
  if (entry < 0 || entry >= count || (!child && !noSteps)) {
    step.WarnPathDoesNotFit(i, noChild);
    return -1;
  }
  if (i + 1 < static_cast<int>(path.size())) {
    if (child)
      child->Load(i + 1);
    else
      step.WarnPathDoesNotFit(i + 1, noSteps);
  }
  return entry;
}

}  // namespace GameLogic
