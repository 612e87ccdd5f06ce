#pragma once
// The one way to switch scenes. It lives in the persistent scene "Game" and is
// kept across loads. It remembers the scene to return to (the record's
// currentScene), so that the main menu's play button goes back to where the
// player left off, and it saves the game before every switch that sets it.
//
// The main menu is never the current scene: going to the menu and back
// always returns to the last playing scene.
//
// Right before each scene switch it sends "OnBeforeLevelLoading" to every
// active object of the loaded scenes and of the objects kept across loads
// (no receiver required), so that DestroyOnLevelLoading can clean up.
#include <string>

#include "Platform/Core/SingletonMono.h"

namespace SceneFlow {

class SceneLoader : public Platform::SingletonMono<SceneLoader> {
  PLATFORM_OBJECT(SceneLoader, Platform::SingletonMono<SceneLoader>)

 public:
  static constexpr const char* defaultScene = "Life";
  static constexpr const char* mainMenuScene = "MainMenu";
  // Not used for storage: the current scene lives in the save record.
  static constexpr const char* currentSceneSaveKey = "CurrentScene";
  static constexpr const char* beforeLevelLoadingMessage = "OnBeforeLevelLoading";

  // The scene to return to; empty until one is known.
  std::string currentScene;
  // Cleared by the main menu on its first appearance in a run.
  bool isFirstStartMainMenu = true;

  bool IsFirstStartMainMenu() const { return isFirstStartMainMenu; }
  void SetIsFirstStartMainMenu(bool value) { isFirstStartMainMenu = value; }

  // With isCurrentSet, the scene becomes the current one (here and in the
  // record); then the game is saved and the scene replaces every loaded one.
  void LoadScene(const std::string& sceneName, bool isCurrentSet);
  // Sets currentScene (not the record) and loads, without saving.
  void ReloadScene(const std::string& sceneName);
  // The active scene again, without saving or touching currentScene.
  void ReloadScene();
  // currentScene, or "Life" when none is known, without saving.
  void LoadCurrentScene();

  // Shortcuts on the instance. Without a scene loader in the loaded scenes
  // they log an error and load nothing.
  static void Load();                              // LoadScene("Life", true)
  static void Load(const std::string& sceneName);  // LoadScene(sceneName, true)
  static void LoadCurrent();                       // LoadCurrentScene()
  static void LoadMainMenu();                      // LoadScene("MainMenu", false)
  static void Reload(const std::string& sceneName);
  static void Reload();

  // The forms that callback lists and messages call by name: "Load" (an
  // empty name is "Life"), "LoadCurrent", "LoadMainMenu", "Reload" (an empty
  // name reloads the active scene).
  void LoadByName(const std::string& sceneName);
  void LoadMainMenuScene();
  void ReloadByName(const std::string& sceneName);

 protected:
  // Keeps its object across loads and takes the current scene from the record.
  void Awake() override;

 private:
  // Null, with an error naming what was asked, when there is no loader.
  static SceneLoader* Require(const char* what, const std::string& sceneName);
  // False (with a warning) for the main menu, which is never remembered.
  bool CanBeCurrent(const std::string& sceneName) const;
  void SwitchTo(const std::string& sceneName);
};

}  // namespace SceneFlow
