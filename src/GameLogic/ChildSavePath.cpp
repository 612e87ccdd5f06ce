#include "GameLogic/ChildSavePath.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Singleton.h"

namespace GameLogic {

namespace {

// The saved names a resumed story could not find, until the chapter manager
// takes them for its notice.
struct GoneNames {
  std::vector<std::string> names;
};

std::string NameOf(const Action* child) {
  const Platform::GameObject* object = child ? child->gameObject() : nullptr;
  return object ? object->name() : std::string();
}

ChildSavePath::NameAt NamesOf(const ChildSavePath::ChildAt& childAt) {
  return [&childAt](int k) { return NameOf(childAt(k)); };
}

}  // namespace

void ChildSavePath::WriteEntry(int index, const std::string& name, const std::string& next) {
  Action::SavePath().push_back(index);
  Action::SaveNames().push_back(name);
  Action::SaveNextNames().push_back(next);
}

void ChildSavePath::Write(int index, Action* child, Action* next) {
  if (index < 0) return;
  WriteEntry(index, NameOf(child), NameOf(next));
  if (child) child->SetSaveIndex();
}

void ChildSavePath::Reset(int& index, Action* child) {
  if (index < 0) return;
  if (child) child->ResetSaveIndex();
  index = -1;
}

void ChildSavePath::Clear() {
  Action::SavePath().clear();
  Action::SaveNames().clear();
  Action::SaveNextNames().clear();
}

std::optional<ChildSavePath::Match> ChildSavePath::MatchByName(int i, int count, const NameAt& nameAt, bool sequence,
                                                               const std::string& where) {
  const auto& path = Action::SavePath();
  const auto& names = Action::SaveNames();
  const auto& nexts = Action::SaveNextNames();
  // A signature of another length belongs to another path (an older build,
  // or a path written by hand): the indices alone decide.
  if (names.size() != path.size() || nexts.size() != path.size()) return std::nullopt;
  if (i < 0 || i >= static_cast<int>(path.size())) return std::nullopt;
  const std::string& want = names[static_cast<size_t>(i)];
  const std::string& next = nexts[static_cast<size_t>(i)];
  const int entry = path[static_cast<size_t>(i)];
  if (entry >= 0 && entry < count && nameAt(entry) == want) return Match{entry, true};

  // Names repeat among siblings (two steps on one object, every music
  // change): the one followed by the saved next step wins, then the one
  // nearest to the saved index.
  auto find = [&](const std::string& name, const std::string* following) {
    int best = -1;
    bool bestFollows = false;
    for (int k = 0; k < count; ++k) {
      if (nameAt(k) != name) continue;
      const bool follows = following && (k + 1 < count ? nameAt(k + 1) : std::string()) == *following;
      if (best < 0 || (follows && !bestFollows) ||
          (follows == bestFollows && std::abs(k - entry) < std::abs(best - entry))) {
        best = k;
        bestFollows = follows;
      }
    }
    return best;
  };
  if (const int moved = find(want, &next); moved >= 0) {
    Platform::Log::Info("Saved story position {0}: {1} at {2} moved from position {3} to {4}", Action::PathText(path),
                        want, where, entry, moved);
    return Match{moved, true};
  }
  Platform::Singleton<GoneNames>::Instance().names.push_back(want);
  if (!sequence) {
    Platform::Log::Warning("Saved story position {0}: {1} is gone from {2}; it starts afresh", Action::PathText(path),
                           want.empty() ? std::string("(no step)") : want, where);
    return Match{-1, false};
  }
  int after = next.empty() ? count : find(next, nullptr);
  // The step after it is gone too: the same position, the nearest guess.
  if (after < 0) after = std::clamp(entry, 0, count);
  Platform::Log::Warning("Saved story position {0}: {1} is gone from {2}; resuming at the step after it ({3})",
                         Action::PathText(path), want, where,
                         after < count ? nameAt(after) : std::string("the end of ") + where);
  return Match{after, false};
}

std::vector<std::string> ChildSavePath::TakeGone() {
  GoneNames* gone = Platform::Singleton<GoneNames>::Find();
  if (!gone) return {};
  return std::exchange(gone->names, {});
}

std::optional<int> ChildSavePath::ReadAt(const Action& step, int i, int entry, int count, const ChildAt& childAt,
                                         const char* noChild, const char* noSteps) {
  const auto& path = Action::SavePath();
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

std::optional<int> ChildSavePath::Read(const Action& step, int i, int count, const ChildAt& childAt,
                                       const char* noChild, const char* noSteps) {
  const auto& path = Action::SavePath();
  if (i < 0 || i >= static_cast<int>(path.size())) return std::nullopt;
  int entry = path[static_cast<size_t>(i)];
  if (auto match = MatchByName(i, count, NamesOf(childAt), false, step.gameObject()->Path())) {
    // A branch or option that is gone is decided again.
    if (!match->found) return -1;
    entry = match->index;
  }
  return ReadAt(step, i, entry, count, childAt, noChild, noSteps);
}

std::optional<int> ChildSavePath::ReadStep(const Action& step, int i, int count, const ChildAt& childAt,
                                           const char* noChild) {
  const auto& path = Action::SavePath();
  if (i < 0 || i >= static_cast<int>(path.size())) return std::nullopt;
  int entry = path[static_cast<size_t>(i)];
  if (auto match = MatchByName(i, count, NamesOf(childAt), true, step.gameObject()->Path())) {
    // The saved step is gone: the sequence goes on with the step after it.
    if (!match->found) return match->index;
    entry = match->index;
  }
  return ReadAt(step, i, entry, count, childAt, noChild, nullptr);
}

}  // namespace GameLogic
