// The cloud-folder client: who is signed in, what each failure maps to, and
// that a commit replaces the saved game whole even when the process dies
// half way.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Services/CloudFolderGameServices.h"
#include "Support/Files.h"
#include "Support/TempDir.h"

namespace fs = std::filesystem;
using Platform::CloudFolderGameServices;
using Status = Platform::SavedGameRequestStatus;

namespace {

// Turns the client's callback interface into plain calls: each helper starts a request, runs
// frames until the callback has stored its answer, and returns that answer. The tests can then be
// read as a sequence of steps.
struct CloudFolderTest : ::testing::Test {
  // Runs frames until `done` holds (at most 10); the answer never comes inside the call.
  template <class F>
  void RunUntil(F done) {
    // The limit keeps a missing answer from hanging the test.
    for (int i = 0; i < 10 && !done(); ++i) engine.Run(1, 1.0f / 60.0f);
  }
  bool SignIn(CloudFolderGameServices& client) {
    std::optional<bool> result;
    client.Authenticate([&](bool ok) { result = ok; });
    // Still empty straight after the call, because the answer must arrive in a later frame.
    EXPECT_FALSE(result.has_value());
    RunUntil([&] { return result.has_value(); });
    return result.value_or(false);
  }
  // The metadata handed back is what Read and Commit need: a game has to be opened before either
  // accepts it.
  std::pair<Status, Platform::SavedGameMetadata> Open(CloudFolderGameServices& client, const std::string& name) {
    std::optional<std::pair<Status, Platform::SavedGameMetadata>> result;
    client.OpenWithAutomaticConflictResolution(name, Platform::DataSource::ReadCacheOrNetwork,
                                               Platform::ConflictResolutionStrategy::UseLongestPlaytime,
                                               [&](Status s, Platform::SavedGameMetadata game) {
                                                 result = {s, game};
                                               });
    RunUntil([&] { return result.has_value(); });
    // If no answer came within the ten frames, value() throws and the test fails here.
    return result.value();
  }
  std::pair<Status, std::string> Read(CloudFolderGameServices& client, const Platform::SavedGameMetadata& game) {
    std::optional<std::pair<Status, std::string>> result;
    client.ReadBinaryData(game, [&](Status s, std::vector<uint8_t> bytes) {
      // Built from the whole byte range, so the length is kept even if the data contains zero
      // bytes.
      result = {s, std::string(bytes.begin(), bytes.end())};
    });
    RunUntil([&] { return result.has_value(); });
    return result.value();
  }
  Status Commit(CloudFolderGameServices& client, const Platform::SavedGameMetadata& game, const std::string& text) {
    std::optional<Status> result;
    client.CommitUpdate(game, {}, std::vector<uint8_t>(text.begin(), text.end()),
                        [&](Status s, Platform::SavedGameMetadata) { result = s; });
    RunUntil([&] { return result.has_value(); });
    return result.value();
  }

  Platform::Engine engine;
  TestSupport::TempDir dir;
  Platform::LogCapture log;
};

TEST_F(CloudFolderTest, SignedInOnlyWithAFolderThatExists) {
  CloudFolderGameServices none;
  EXPECT_FALSE(SignIn(none));
  // Without a sign-in, opening a game is refused before its name matters.
  EXPECT_EQ(Open(none, "game_save_data").first, Status::AuthenticationError);

  CloudFolderGameServices missing(dir.Path() / "gone");
  EXPECT_FALSE(SignIn(missing));
  EXPECT_TRUE(log.Contains("FolderMissing")) << log.Dump();
  EXPECT_FALSE(fs::exists(dir.Path() / "gone"));  // never made by the game

  // The path exists but is a plain file, which does not count as a folder.
  TestSupport::WriteFile(dir.Path() / "plain", "x");
  CloudFolderGameServices file(dir.Path() / "plain");
  EXPECT_FALSE(SignIn(file));

  CloudFolderGameServices folder(dir.Path());
  EXPECT_TRUE(SignIn(folder));
  EXPECT_TRUE(folder.IsAuthenticated());
}

TEST_F(CloudFolderTest, AGameWrittenIsReadBackAndAMissingOneHasNoData) {
  CloudFolderGameServices client(dir.Path());
  ASSERT_TRUE(SignIn(client));
  auto [opened, game] = Open(client, "game_save_data");
  ASSERT_EQ(opened, Status::Success);
  // A game that does not exist yet opens with success and reads as empty, so a first start is not
  // an error.
  EXPECT_EQ(Read(client, game), (std::pair<Status, std::string>{Status::Success, ""}));

  EXPECT_EQ(Commit(client, game, "{\"currentCharacterID\": 1}"), Status::Success);
  EXPECT_EQ(TestSupport::ReadFile(dir.Path() / "game_save_data"), "{\"currentCharacterID\": 1}");
  // The temporary file beside the game must be gone once the commit has succeeded.
  EXPECT_FALSE(fs::exists(dir.Path() / ("game_save_data" + std::string(Platform::AtomicFile::tempSuffix))));
  EXPECT_EQ(Read(client, game).second, "{\"currentCharacterID\": 1}");
}

TEST_F(CloudFolderTest, EachFailureHasItsNamedStatus) {
  CloudFolderGameServices client(dir.Path() / "cloud");
  fs::create_directories(dir.Path() / "cloud");
  ASSERT_TRUE(SignIn(client));

  // Names that could leave the folder are refused.
  for (const char* name : {"../escape", "a/b", "", "."})
    EXPECT_EQ(Open(client, name).first, Status::BadInputError) << name;

  // A link is not followed out of the folder, and an oversized file is no saved game.
  TestSupport::WriteFile(dir.Path() / "outside", "secret");
  // The target exists and can be read, so the refusal is due to the link and not to a missing
  // file.
  fs::create_symlink(dir.Path() / "outside", dir.Path() / "cloud" / "linked");
  EXPECT_EQ(Open(client, "linked").first, Status::CorruptData);
  // One byte over the limit, the smallest size that is too large.
  TestSupport::WriteFile(dir.Path() / "cloud" / "huge", std::string(CloudFolderGameServices::kMaxBytes + 1, 'x'));
  EXPECT_EQ(Open(client, "huge").first, Status::CorruptData);
  EXPECT_TRUE(log.Contains("CorruptData")) << log.Dump();

  // The folder goes away after sign-in.
  auto [opened, game] = Open(client, "game_save_data");
  ASSERT_EQ(opened, Status::Success);
  fs::remove_all(dir.Path() / "cloud");
  // The metadata was opened while the folder existed; each request still looks at the folder
  // again.
  EXPECT_EQ(Read(client, game).first, Status::FolderMissing);
  EXPECT_EQ(Commit(client, game, "{}"), Status::FolderMissing);
  // The failed commit must not bring the folder back.
  EXPECT_FALSE(fs::exists(dir.Path() / "cloud"));

  // A game that was never opened.
  fs::create_directories(dir.Path() / "cloud");
  // The folder exists again, so the refusal comes from the metadata, whose second field is false,
  // and not from a missing folder.
  EXPECT_EQ(Read(client, Platform::SavedGameMetadata{"game_save_data", false}).first, Status::BadInputError);
}

TEST_F(CloudFolderTest, AFolderThatMayNotBeWrittenIsPermissionDenied) {
  // Root passes permission checks whatever the mode bits say, so the sign-in would succeed.
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: permissions do not hold";
  fs::create_directories(dir.Path() / "locked");
  // The folder can still be listed and entered; only writing is denied, so the sign-in has to find
  // out whether it can write.
  fs::permissions(dir.Path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  CloudFolderGameServices client(dir.Path() / "locked");
  EXPECT_FALSE(SignIn(client));
  EXPECT_TRUE(log.Contains("PermissionDenied")) << log.Dump();
  fs::permissions(dir.Path() / "locked", fs::perms::owner_all);
}

// A child process makes the second commit and ends itself just before the rename. The parent then
// looks at what is left on disk.
TEST_F(CloudFolderTest, AKillBetweenWriteAndRenameLeavesTheOldGameWhole) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the wasm build has no processes to fork and kill";
#endif
  CloudFolderGameServices client(dir.Path());
  ASSERT_TRUE(SignIn(client));
  auto [opened, game] = Open(client, "game_save_data");
  ASSERT_EQ(Commit(client, game, "old record"), Status::Success);

  // The child gets a copy of the client and the opened game, so it can commit without signing in
  // again.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The new text is written and synced; the process dies before the rename.
    Platform::AtomicFile::SetBeforeRenameHook([](const fs::path&) { ::_exit(0); });
    // The hook was set in the child's memory alone, so the parent's later commit is not affected.
    // Exit code 0 shows that the hook was reached, and 1 that the commit returned without it.
    // _exit also skips destructors, so the child does not remove the folder it shares with the
    // parent.
    Commit(client, game, "new record that never lands");
    ::_exit(1);
  }
  int status = 0;
  // Waits for the child to end, so that the files are no longer changing when they are read.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // The new text went to the temporary file only, so the game under its real name is untouched.
  EXPECT_EQ(TestSupport::ReadFile(dir.Path() / "game_save_data"), "old record");
  EXPECT_EQ(Read(client, game).second, "old record");
  // The next commit goes through over the stale temporary file.
  EXPECT_EQ(Commit(client, game, "next record"), Status::Success);
  // Reading the new text back shows that the leftover file neither blocked the commit nor mixed
  // into it.
  EXPECT_EQ(Read(client, game).second, "next record");
}

}  // namespace
