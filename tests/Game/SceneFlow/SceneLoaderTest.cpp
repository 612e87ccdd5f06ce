// The scene loader: the remembered current scene, saving before a switch,
// reloads, the shortcuts, and the message before each switch.
#include <gtest/gtest.h>

#include "Persistence/SaveManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Messages/Messages.h"
#include "Platform/Prefs/Preferences.h"
#include "SceneFlow/DestroyOnLevelLoading.h"
#include "SceneFlow/SceneLoader.h"
#include "SceneFlowTestSupport.h"

namespace SceneFlowTest {
namespace {

using SceneFlow::SceneLoader;
using Strings = std::vector<std::string>;

// Offers a Game scene that holds the loader and four scenes with nothing but a root object. Each
// test starts the loader first and then runs one frame after a load request, because the switch
// happens in the frame and not in the call.
class SceneLoaderTest : public SceneFlowFixture {
 protected:
  void SetUp() override {
    SceneFlowFixture::SetUp();
    DefineScene("Game", kGameScene);
    for (const char* name : {"Life", "MainMenu", "Cellar", "Attic"}) DefineEmptyScene(name);
  }
  // The persistent scene, as GameLoader would bring it in.
  SceneLoader* StartGame() {
    LoadNow("Game");
    SceneLoader* loader = SceneLoader::Instance();
    EXPECT_NE(loader, nullptr);
    return loader;
  }
};

TEST_F(SceneLoaderTest, FreshInstallPlayOpensLifeWithoutSaving) {
  SceneLoader* loader = StartGame();
  EXPECT_EQ(loader->currentScene, "");
  EXPECT_EQ(KeptRoots(), Strings{"SceneLoader"});
  // Nothing is remembered yet, so the loader falls back to Life.
  SceneLoader::LoadCurrent();
  Frames(1);
  EXPECT_EQ(LoadedScenes(), Strings{"Life"});
  EXPECT_EQ(SceneLoader::Instance(), loader) << "the loader is kept across the load";
  EXPECT_TRUE(Stored().is_null()) << "LoadCurrent does not save";
}

TEST_F(SceneLoaderTest, LoadByNameIsRememberedAndTheMenuNeverIs) {
  SceneLoader* loader = StartGame();
  // Three places are checked below before any frame has run: the loader's field, the live record
  // and the stored text. All of them must already name Cellar while the switch is still pending.
  SceneLoader::Load("Cellar");
  // Saved before the switch takes effect.
  EXPECT_EQ(loader->currentScene, "Cellar");
  EXPECT_EQ(Record().currentScene, "Cellar");
  EXPECT_EQ(Stored()["currentScene"], "Cellar");
  Frames(1);
  EXPECT_EQ(LoadedScenes(), Strings{"Cellar"});

  SceneLoader::LoadMainMenu();
  Frames(1);
  EXPECT_EQ(LoadedScenes(), Strings{"MainMenu"});
  EXPECT_EQ(loader->currentScene, "Cellar");
  EXPECT_EQ(Stored()["currentScene"], "Cellar");

  // Even asked for by name, the menu does not become the current scene.
  SceneLoader::Load("MainMenu");
  Frames(1);
  EXPECT_EQ(LoadedScenes(), Strings{"MainMenu"});
  EXPECT_EQ(loader->currentScene, "Cellar");
  EXPECT_EQ(Record().currentScene, "Cellar");

  // Cellar comes back although the menu was loaded twice in between, because neither load replaced
  // the remembered name.
  SceneLoader::LoadCurrent();
  Frames(1);
  EXPECT_EQ(LoadedScenes(), Strings{"Cellar"});

  // A load without a name means Life, and it is remembered like a load by name.
  SceneLoader::Load();
  EXPECT_EQ(Record().currentScene, "Life");
  Frames(1);
  EXPECT_EQ(LoadedScenes(), Strings{"Life"});
}

TEST_F(SceneLoaderTest, TheCurrentSceneComesFromTheStoredRecord) {
  struct Case {
    const char* stored;
    const char* expected;
  };
  // A scene no build has and a name the loader refuses would keep the
  // player in the main menu on every start: the story scene stands in.
  for (const Case& c : {Case{"Cellar", "Cellar"}, Case{"", ""}, Case{"MainMenu", ""}, Case{"Basement", "Life"},
                        Case{"../Cellar", "Life"}}) {
    SCOPED_TRACE(c.stored);
    // A new engine and an empty store for each case. The record has to be written before
    // StartGame, since the loader takes its current scene from it when it comes up.
    TearDown();
    SetUp();
    Platform::Preferences::Store().SetString("SaveData", std::string(R"({"currentScene": ")") + c.stored + "\"}");
    // A capture of its own for each case, so that a warning from the case before is not found
    // here.
    Platform::LogCapture log;
    SceneLoader* loader = StartGame();
    EXPECT_EQ(loader->currentScene, c.expected);
    // Only Basement and ../Cellar are expected to be replaced by Life with a warning. An empty
    // name and MainMenu just give an empty current scene, without a warning.
    const bool replaced = std::string(c.expected) == "Life";
    EXPECT_EQ(
        log.Contains(std::string("current scene \"") + c.stored + "\" cannot be loaded", Platform::LogLevel::Warning),
        replaced)
        << log.Dump();
    if (replaced) {
      EXPECT_EQ(Record().currentScene, "Life");
    }
    SceneLoader::LoadCurrent();
    Frames(1);
    // An empty expected name still opens Life. For a stored MainMenu, the current scene is empty
    // and LoadCurrent then loads Life.
    EXPECT_EQ(LoadedScenes(), Strings{*c.expected ? c.expected : "Life"});
  }
}

TEST_F(SceneLoaderTest, ReloadsDoNotSave) {
  SceneLoader* loader = StartGame();
  // A reload by name changes the loader's own current scene, but neither the record nor the store.
  SceneLoader::Reload("Attic");
  EXPECT_EQ(loader->currentScene, "Attic");
  EXPECT_EQ(Record().currentScene, "") << "a reload by name does not touch the record";
  Frames(1);
  EXPECT_EQ(LoadedScenes(), Strings{"Attic"});

  // The old and the new root share the path /Root, so finding one after the reload proves nothing.
  // The reference turns false once its object is destroyed and so shows that the scene was really
  // rebuilt.
  Platform::Ref<Platform::GameObject> before(Find("/Root"));
  ASSERT_TRUE(before);
  SceneLoader::Reload();
  Frames(1);
  EXPECT_EQ(LoadedScenes(), Strings{"Attic"});
  EXPECT_FALSE(before) << "the active scene was built anew";
  EXPECT_NE(Find("/Root"), nullptr);
  EXPECT_EQ(loader->currentScene, "Attic");
  EXPECT_TRUE(Stored().is_null());
}

TEST_F(SceneLoaderTest, ScenesAndAnimationsReachItByMethodName) {
  struct Case {
    const char* method;
    const char* argument;
    const char* loaded;
    const char* current;
  };
  // A null argument means that the method is called with an empty Argument, while an empty string
  // is passed on as a string. Load with the empty string opens and remembers Life; LoadCurrent
  // opens Life too but leaves the current scene empty.
  for (const Case& c : {Case{"Load", "Cellar", "Cellar", "Cellar"}, Case{"Load", "", "Life", "Life"},
                        Case{"LoadMainMenu", nullptr, "MainMenu", ""}, Case{"LoadCurrent", nullptr, "Life", ""},
                        Case{"Reload", "Attic", "Attic", "Attic"}}) {
    SCOPED_TRACE(std::string(c.method) + "(" + (c.argument ? c.argument : "") + ")");
    TearDown();
    SetUp();
    SceneLoader* loader = StartGame();
    Platform::Argument argument;
    if (c.argument) argument = Platform::Argument(std::string(c.argument));
    EXPECT_TRUE(Platform::Messages::Call(*loader, c.method, argument));
    Frames(1);
    EXPECT_EQ(LoadedScenes(), Strings{c.loaded});
    EXPECT_EQ(loader->currentScene, c.current);
  }
}

TEST_F(SceneLoaderTest, ShortcutsWithoutALoaderLogAndLoadNothing) {
  // Cellar has no loader in it and Game is never loaded, so each of the four calls below must log
  // one error.
  LoadNow("Cellar");
  SceneLoader::Load("Attic");
  SceneLoader::LoadMainMenu();
  SceneLoader::LoadCurrent();
  SceneLoader::Reload();
  // Checked without running a frame, as a wrongly queued load would still be waiting at this
  // point.
  EXPECT_FALSE(engine_->Scenes().HasPendingLoads());
  EXPECT_EQ(log_.Count(Platform::LogLevel::Error), 4) << log_.Dump();
  EXPECT_TRUE(log_.Contains("SceneLoader.Load(Attic): there is no scene loader in the loaded scenes"));
}

TEST_F(SceneLoaderTest, KeptObjectsMarkedForLevelLoadingGoBeforeTheSwitch) {
  DefineScene("Game", R"({ "children": [
    { "name": "Game", "components": [ { "type": "SceneLoader" } ],
      "children": [
        { "name": "Whole", "components": [ { "type": "DestroyOnLevelLoading" } ] },
        { "name": "Part",
          "components": [ { "type": "DestroyOnLevelLoading", "destroyComponent": true, "destroyGameObject": false } ] },
        { "name": "Keeper" } ] } ] })");
  // All three children sit below the kept root. Whole goes with its object under the default
  // settings, Part loses only the component because its data says so, and Keeper has no such
  // component and stays as it is.
  StartGame();
  EXPECT_EQ(KeptRoots(), Strings{"Game"});
  SceneLoader::LoadMainMenu();
  Frames(1);
  EXPECT_EQ(LoadedScenes(), Strings{"MainMenu"});
  EXPECT_EQ(Find("/Game/Whole"), nullptr);
  ASSERT_NE(Find("/Game/Part"), nullptr);
  EXPECT_EQ(Find("/Game/Part")->GetComponent<SceneFlow::DestroyOnLevelLoading>(), nullptr);
  EXPECT_NE(Find("/Game/Keeper"), nullptr);
}

}  // namespace
}  // namespace SceneFlowTest
