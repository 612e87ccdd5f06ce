#pragma once
// The quiz window: one timed attempt of a mini-game whose texts come from the
// string tables under its ID. The layout of frame 0 of level 0 selects the
// mode; frames are drawn level by level, wrong ones asked again at the end of
// their level, and the countdown moves the attempt to harder levels.
#include <string>
#include <vector>

#include "Platform/Core/Event.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Subscription.h"
#include "Platform/Data/Template.h"
#include "Platform/Resources/AssetRef.h"
#include "Platform/Routines/Routine.h"
#include "Platform/Tween/TweenHandle.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Windows/Window.h"

namespace Minigames {

class MG2048;
class MGTimeController;
class ResultPanelController;
class WinsIndicator;

class MGWindow : public Windows::Window {
  PLATFORM_OBJECT(MGWindow, Windows::Window)

 public:
  enum class MgMode { Default = 0, MultiQuestions = 1, YesNoMultiQuestions = 2, MG2048 = 3 };

  static constexpr const char* HEADER_KEY = "HEADER";
  static constexpr const char* START_KEY = "START";
  static constexpr const char* QUESTION_KEY = "QU";

  Platform::Color winColor{0.3f, 0.8f, 0.4f};
  Platform::Color failColor{0.9f, 0.3f, 0.3f};
  Platform::Ref<Platform::Text> headerText;
  Platform::Ref<Platform::Text> questionText;
  std::vector<Platform::Ref<Platform::Text>> buttonsText;
  std::vector<Platform::Ref<Platform::Button>> buttons;
  Platform::Ref<MGTimeController> timeController;
  Platform::Ref<Platform::CanvasGroup> startPanel;
  Platform::Ref<Platform::Text> startPanelText;
  Platform::Ref<Platform::Text> costSkipText;
  Platform::Ref<Platform::Image> startKeyImage;
  Platform::Ref<ResultPanelController> resultPanelController;
  Platform::Ref<Platform::Text> currentWinsText;
  Platform::Ref<WinsIndicator> winsIndicatorController;
  Platform::AssetRef<Platform::Template> bonusFlyPrefab;
  Platform::Ref<MG2048> mg2048Controller;
  Platform::Ref<Platform::Text> help2048Text;
  Platform::Ref<Platform::GameObject> mg2048Panel;

  MgMode mode = MgMode::Default;

  int CointsWinCount = 0;
  int CostSkip = 0;
  int CostRestart = 1;  // carried for the story step; no rule reads it
  int NumberOfWins = 0;
  int NumberOfLevels = 3;
  bool RandomNextFrame = true;
  std::string RequiredKey;
  int NumberRequiredKey = 3;

  const std::string& ID() const { return id_; }
  void SetID(const std::string& value);
  // The mode a first frame's text selects.
  static MgMode ModeOf(const std::string& firstFrame);
  double Duration() const;
  void SetDuration(double minutes);
  int CurrentWins() const { return currentWins_; }
  void SetCurrentWins(int value);
  int CurrentLevel() const { return currentLevel_; }
  std::string FullName() const;
  // Coins a win pays with the share f of the time left (single precision).
  static int CheckReward(float f, int cointsWinCount);

  void Open() override;
  // A tap on the dim around the window leaves it open: closing it would end
  // the mini-game like a skip that costs nothing.
  void OnFadeClick() override {}
  void StartMG();
  void OnPressButton(int number);
  void OnPressSckip();
  void ResetMG();
  void SetInteractableButtons(bool value);
  void OnTimeIsUp();
  void OnMG2048Step(int number);
  void On2048IsLoss();

  // Delayed calls.
  void DeLockButtons();
  void ShowResultPanel();
  void Start_MG();

  // What the attempt holds (snapshot, tests).
  int WinButton() const { return winButton_; }
  int CurrentKey() const { return currentKey_; }
  const std::string& FrameText() const { return frameText_; }
  const std::vector<std::vector<int>>& LevelKeys() const { return levelKeys_; }
  const std::vector<int>& FailLevelKeys() const { return failLevelKeys_; }
  bool ResultShown() const { return resultShown_; }
  // Whether the start panel waits for its button (it catches taps).
  bool WaitingForStart() const;
  bool ResultIsWin() const { return resultIsWin_; }
  int ResultCoins() const { return resultCoins_; }
  bool Started() const { return started_; }

  void InitContent();
  void InitKeys();
  void NextFrame();
  void SetFrame(const std::string& text);

 protected:
  void OnDisable() override;

 private:
  int CurrentStep() const { return currentWins_ + static_cast<int>(failLevelKeys_.size()); }
  std::string FrameKey(int level, int frame) const;
  std::string Key(const char* suffix) const;
  void SetLevel(int level);
  void ShowResult(bool isWin);
  void ListenToBoard();
  void StopListeningToBoard();
  void FadeStartPanel(float alpha);
  Platform::Routine KeyFly(float interval, Platform::Ref<Platform::Transform> target, int count);
  void ReportLevel(int kind) const;

  std::string id_;
  int currentLevel_ = 0;
  int currentWins_ = 0;
  int winButton_ = 0;
  int currentKey_ = -1;
  std::string frameText_;
  std::vector<std::vector<int>> levelKeys_;
  std::vector<int> failLevelKeys_;
  bool resultShown_ = false;
  bool resultIsWin_ = false;
  int resultCoins_ = 0;
  bool started_ = false;
  bool showingRequired_ = false;
  Platform::TweenHandle startFade_;
  Platform::Subscription boardStep_;
  Platform::Subscription boardLoss_;
};

}  // namespace Minigames
