#pragma once
// The house-ad provider: an advertisement is one of the game's own
// promotional cards, shown by the game itself in a full-screen panel (the
// template "Ads/HouseAd" with a HouseAdPanel on its root) above every
// scene, kept across scene loads while it is up. Initialising needs a game
// identifier (a setting; it is never logged); loading checks that the
// panel's template is there; a shown advertisement is used up, so the
// placement is loaded again before the next show.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Services/Advertising.h"
#include "Platform/Services/HouseAdPanel.h"

namespace Platform {

class HouseAds : public Advertising {
 public:
  static constexpr const char* panelTemplate = "Ads/HouseAd";
  static constexpr int panelSortingOrder = 1000;

  void Initialize(const std::string& gameId, bool testMode, Ref<Object> listener) override;
  bool IsInitialized() const override { return initialised_; }
  void Load(const std::string& placementId, Ref<Object> listener) override;
  void Show(const std::string& placementId, Ref<Object> listener) override;
  AdsStatus Status() const override;

 private:
  bool initialised_ = false;
  std::vector<std::string> loaded_;
  Ref<HouseAdPanel> panel_;
  size_t nextCard_ = 0;
  std::shared_ptr<const char> alive_ = std::make_shared<const char>();
};

}  // namespace Platform
