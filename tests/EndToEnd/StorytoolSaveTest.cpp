// storytool save, run as the binary: a record imported from a file comes back
// out of export with the defaults of absent keys and every stored value kept.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "Persistence/SaveData.h"
#include "Platform/Prefs/PrefsTestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Started without a shell; stdout and stderr go to files in `dir`.
ToolRun RunTool(const fs::path& dir, std::vector<std::string> arguments) {
  ToolRun run;
#ifdef STORYTOOL_BINARY
  arguments.insert(arguments.begin(), STORYTOOL_BINARY);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const fs::path out = dir / "tool.out", err = dir / "tool.err";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&files);
  run.out = PrefsTest::ReadBytes(out);
  run.err = PrefsTest::ReadBytes(err);
#else
  (void)dir;
  (void)arguments;
#endif
  return run;
}

class StorytoolSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef STORYTOOL_BINARY
    GTEST_SKIP() << "built without STORYTOOL_BINARY";
#endif
  }
  PrefsTest::TempDir dir_;
  std::string profile_ = (dir_.Path() / "profile").string();
};

TEST_F(StorytoolSaveTest, ImportedRecordWithoutIsReviewExportsWithItsDefault) {
  Persistence::SaveData record;
  record.cointCount = 40;
  record.keyCount = 7;
  record.actionDataList = {2, 14, 3};
  record.triggerDataList.emplace_back("GAME_OVER", "TRUE");
  record.language = "en";
  Platform::Json file = record.ToJson();
  file.erase("isReview");
  fs::path source = dir_.Path() / "record.json";
  PrefsTest::WriteBytes(source, file.dump());

  ToolRun imported = RunTool(dir_.Path(), {"save", "import", source.string(), "--profile", profile_});
  ASSERT_EQ(imported.status, 0) << imported.err;
  ToolRun exported = RunTool(dir_.Path(), {"save", "export", "--profile", profile_});
  ASSERT_EQ(exported.status, 0) << exported.err;
  Platform::Json expected = file;
  expected["isReview"] = false;
  EXPECT_EQ(exported.out, expected.dump(4));
}

TEST_F(StorytoolSaveTest, ARefusedImportSaysWhyAndStoresNothing) {
  fs::path source = dir_.Path() / "broken.json";
  PrefsTest::WriteBytes(source, "{\"cointCount\": 40,");
  ToolRun imported = RunTool(dir_.Path(), {"save", "import", source.string(), "--profile", profile_});
  EXPECT_EQ(imported.status, 1);
  EXPECT_NE(imported.err.find("is not a valid save record: not valid JSON"), std::string::npos) << imported.err;
  EXPECT_FALSE(fs::exists(profile_));
  ToolRun unknown = RunTool(dir_.Path(), {"frobnicate"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown command \"frobnicate\""), std::string::npos);
}

}  // namespace
