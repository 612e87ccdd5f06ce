/*
 * Plays a 4 by 4 sliding board whose state is the scene tree itself: a tile's parent is its cell,
 * so reparenting a tile is the move and no separate grid has to be kept in step. Clicks, swipes
 * and arrow keys all end in MoveLines, which packs and merges the lines and then schedules Add.
 * Add puts in new tiles or reports the loss. Merges that beat winsNumber are reported as steps,
 * and Reset empties the cells and puts that record back to 2.
 */
#include "Minigames/MG2048.h"

#include <cmath>

#include "Audio/SFXPlayer.h"
#include "Minigames/NumberController.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Transform.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/KeyInput.h"
#include "Platform/UI/UIQueries.h"

namespace Minigames {

REGISTER_TYPE(MG2048) {
  type.Field("prefabNumberController", &MG2048::prefabNumberController)
      .Field("anchorNumberControllers", &MG2048::anchorNumberControllers)
      .Field("numberColors", &MG2048::numberColors)
      .Field("winsNumber", &MG2048::winsNumber)
      .Method("Add", &MG2048::Add)
      .Method("AddNumbers", &MG2048::AddNumbers)
      .Method("OnLeftClick", &MG2048::OnLeftClick)
      .Method("OnRightClick", &MG2048::OnRightClick)
      .Method("OnUpClick", &MG2048::OnUpClick)
      .Method("OnDownClick", &MG2048::OnDownClick)
      .Method("Reset", &MG2048::Reset);
}

void MG2048::OnEnable() {
  Platform::Ref<MG2048> self(this);
  keys_ = Platform::KeyInput::Get().keyPressed.Subscribe([self](const std::string& name) {
    if (self) self->OnKey(name);
  });
}

void MG2048::OnDisable() { keys_.Reset(); }

// Takes the first raycast hit at the board's centre and climbs its parents, so a hit on a tile or
// cell still counts as the board. Without a hit the keys are ignored.
bool MG2048::TakesPointer() const {
  auto& events = Platform::EventSystem::Get();
  if (!events.enabled()) return false;
  const auto centre = Platform::UIQueries::CenterOf(*gameObject());
  if (!centre) return false;
  const auto hits = events.RaycastAll(*centre);
  if (hits.empty()) return false;
  for (Platform::Transform* t = hits.front().gameObject ? hits.front().gameObject->transform() : nullptr; t;
       t = t->parent())
    if (t == transform()) return true;
  return false;
}

void MG2048::OnKey(const std::string& name) {
  // Keys play the board only where a drag could: not behind the start panel
  // (a board played there would be a free attempt) or the result.
  if (!TakesPointer()) return;
  if (name == "left")
    OnLeftClick();
  else if (name == "right")
    OnRightClick();
  else if (name == "up")
    OnUpClick();
  else if (name == "down")
    OnDownClick();
}

// While a merge plays, a cell can hold two tiles; the first one that is not being destroyed
// counts.
NumberController* MG2048::TileAt(int cell) const {
  auto* cellObject = gameObject()->GetChild(static_cast<size_t>(cell));
  if (!cellObject) return nullptr;
  for (const auto& child : cellObject->Children())
    if (auto* tile = child->GetComponent<NumberController>(); tile && !child->IsDestroying()) return tile;
  return nullptr;
}

std::vector<int> MG2048::Values() const {
  std::vector<int> out(kSize * kSize, 0);
  for (int i = 0; i < kSize * kSize; ++i)
    if (auto* tile = TileAt(i)) out[static_cast<size_t>(i)] = tile->number;
  return out;
}

// The table is indexed by doublings from 2: a value of 8 passes a = 2 and a = 4, giving index 2,
// while 2 itself gives index 0.
Platform::Color MG2048::GetColor(int value) const {
  size_t i = 0;
  for (int a = 2; a < value; a *= 2) ++i;
  if (numberColors.empty()) return {};
  if (i >= numberColors.size()) i = numberColors.size() - 1;  // past the table: the last colour
  return numberColors[i];
}

// The delay of 0.35 s outlasts the 0.2 s slide, so Add looks for free cells after the tiles have
// arrived.
void MG2048::AddNumbers() { Invoke("Add", kAddDelay); }

NumberController* MG2048::NewTile(int cell) {
  auto* prefab = prefabNumberController.get();
  if (!prefab) {
    Platform::Log::Error("MG2048 {0} has no prefabNumberController", gameObject()->Path());
    return nullptr;
  }
  auto* cellObject = gameObject()->GetChild(static_cast<size_t>(cell));
  auto* tile = Platform::Instantiate(*prefab, cellObject->transform(), false);
  tile->gameObject()->SetActive(true);
  tile->transform()->SetLocalPosition({0, 0, 0});
  tile->SetMG2048(this);
  tile->Scale(0.5f);
  return tile;
}

void MG2048::Add() {
  std::vector<int> free;
  for (int i = 0; i < static_cast<int>(gameObject()->childCount()) && i < kSize * kSize; ++i)
    if (gameObject()->GetChild(static_cast<size_t>(i))->childCount() == 0) free.push_back(i);
  // The loss is decided here, after the move, and not by searching for possible merges. One free
  // cell is enough to go on, with a single new tile.
  if (free.empty()) {
    lossReported.Invoke();
    return;
  }
  Audio::SFXPlayer::Play("monolog", 1);
  for (int n = 0; n < 2 && !free.empty(); ++n) {
    // Upper bound count - 1 (exclusive): the last free cell is taken only when it is alone.
    const int r = Platform::Random::Get().Range(0, static_cast<int>(free.size()) - 1);
    NewTile(free[static_cast<size_t>(r)]);
    // Taking the cell out of the list keeps the second tile from landing on the first.
    free.erase(free.begin() + r);
  }
}

// Walks each line from its lead cell by step. anchor is the cell a tile may merge into, and free
// is the nearest empty cell, or -1 while the tiles are packed. With 2 2 2 2 moved left, the second
// tile joins cell 0, the third slides to cell 1 and the fourth joins it there, giving 4 4.
void MG2048::MoveLines(const int (&leads)[kSize], int step) {
  Audio::SFXPlayer::Play("button_click", 1);
  if (gameObject()->childCount() < kSize * kSize) {
    Platform::Log::Error("MG2048 {0} has {1} cells, needs 16", gameObject()->Path(), gameObject()->childCount());
    return;
  }
  auto cellTransform = [this](int index) { return gameObject()->GetChild(static_cast<size_t>(index))->transform(); };
  for (int lead : leads) {
    int anchor = lead;
    int free = TileAt(lead) ? -1 : lead;
    for (int k = 1; k < kSize; ++k) {
      const int c = lead + k * step;
      NumberController* t = TileAt(c);
      if (!t) {
        if (free < 0) free = c;
        continue;
      }
      // Right after a merge the anchor is an empty cell, so this is null and the next tile slides
      // instead of merging. That is what limits a tile to one merge per move.
      NumberController* a = TileAt(anchor);
      if (a && a->number == t->number) {
        t->transform()->SetParent(cellTransform(anchor), true);
        t->MoveDoubling(a, kMoveTime);
        anchor += step;
        free = anchor;
        // The number is read after MoveDoubling. Raising winsNumber with it means that a given
        // size is reported once until Reset.
        if (a->number > winsNumber) {
          winsNumber = a->number;
          Audio::SFXPlayer::Play("coin", 1);
          stepReported.Invoke(winsNumber);
        }
      } else if (free < 0) {
        // No gap lies before this tile, so it stays in place and becomes the next merge target.
        anchor = c;
      } else {
        anchor = free;
        t->transform()->SetParent(cellTransform(free), true);
        t->Move(kMoveTime);
        free += step;
      }
    }
  }
  // Runs whether or not a tile has moved.
  AddNumbers();
}

// Each lead is the cell its line packs against, and the step leads away from it: left visits 4, 5,
// 6, 7 for the second row, down visits 15, 11, 7, 3 for the last column.
void MG2048::OnLeftClick() { MoveLines({0, 4, 8, 12}, 1); }
void MG2048::OnRightClick() { MoveLines({3, 7, 11, 15}, -1); }
void MG2048::OnUpClick() { MoveLines({0, 1, 2, 3}, 4); }
void MG2048::OnDownClick() { MoveLines({15, 14, 13, 12}, -4); }

// The first delta decides the whole swipe and the larger axis wins, with a tie going to the
// vertical: (7, -3) moves right, (2, 4) stays under the threshold and does nothing.
void MG2048::OnBeginDrag(Platform::PointerEventData& data) {
  const float dx = data.delta.x;
  const float dy = data.delta.y;
  if (std::abs(dx) < kDragThreshold && std::abs(dy) < kDragThreshold) return;
  if (std::abs(dx) > std::abs(dy)) {
    if (dx > 0)
      OnRightClick();
    else
      OnLeftClick();
  } else {
    if (dy > 0)
      OnUpClick();
    else
      OnDownClick();
  }
}

void MG2048::OnDrag(Platform::PointerEventData&) {}

void MG2048::Reset() {
  for (const auto& cell : gameObject()->Children()) {
    for (const auto& child : cell->Children()) Platform::Destroy(child.get());
  }
  winsNumber = 2;
}

}  // namespace Minigames
