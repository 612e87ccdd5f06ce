/*
 * Counts a number up while coin pictures are stacked, then down while they are hidden from the
 * top. Both runs are coroutines that share coints_ and the shown number, and both end up in
 * SetTextCounter for every step. ResetCounter is the common end state: zero shown, coins
 * destroyed, list empty.
 */
#include "Minigames/CointsWinCountAnimator.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"

namespace Minigames {

REGISTER_TYPE(CointsWinCountAnimator) {
  type.Field("textCounter", &CointsWinCountAnimator::textCounter)
      .Field("cointsPrefab", &CointsWinCountAnimator::cointsPrefab)
      .Field("cointsAnchor", &CointsWinCountAnimator::cointsAnchor)
      .Method("ResetCounter", &CointsWinCountAnimator::ResetCounter);
}

void CointsWinCountAnimator::SetTextCounter(int value) {
  shown_ = value;
  if (textCounter) textCounter->SetText(std::to_string(value));
}

// An inactive object gets the final number at once, without coins, because the coroutine needs an
// active object to run on.
void CointsWinCountAnimator::AddCounter(int value) {
  if (!gameObject()->activeInHierarchy()) {
    SetTextCounter(value);
    return;
  }
  StartCoroutine(AddRoutine(value));
}

Platform::Routine CointsWinCountAnimator::AddRoutine(int value) {
  for (int i = 0; i < value; ++i) {
    if (cointsPrefab && cointsAnchor) {
      if (auto* coin = Platform::Instantiate(*cointsPrefab.get(), cointsAnchor.get())) {
        auto position = coin->transform()->position();
        // Offsets start at the anchor: with stackStep 15, three coins sit 0, 15 and 30 above it.
        position.y += stackStep * static_cast<float>(i);
        coin->transform()->SetPosition(position);
        coints_.emplace_back(coin);
      }
    } else if (i == 0) {
      Platform::Log::Error(
          "CointsWinCountAnimator on {0}: no \"cointsPrefab\" or \"cointsAnchor\"; the coins are not stacked",
          gameObject()->Path());
    }
    SetTextCounter(i + 1);
    co_await Platform::WaitForSeconds(addInterval);
  }
}

void CointsWinCountAnimator::ResetAnimationCounter() {
  if (!gameObject()->activeInHierarchy()) {
    ResetCounter();
    return;
  }
  StartCoroutine(RemoveRoutine());
}

Platform::Routine CointsWinCountAnimator::RemoveRoutine() {
  // Reversed copy, so the coin added last goes first. Coins are only hidden here and stay in
  // coints_ until ResetCounter destroys them; three coins show 2, 1, 0.
  std::vector<Platform::Ref<Platform::GameObject>> top(coints_.rbegin(), coints_.rend());
  int n = static_cast<int>(top.size());
  for (auto& coin : top) {
    if (coin) coin->SetActive(false);
    SetTextCounter(--n);
    co_await Platform::WaitForSeconds(removeInterval);
  }
  ResetCounter();
}

void CointsWinCountAnimator::ResetCounter() {
  SetTextCounter(0);
  for (auto& coin : coints_)
    if (coin) Platform::Destroy(coin.get());
  coints_.clear();
}

}  // namespace Minigames
