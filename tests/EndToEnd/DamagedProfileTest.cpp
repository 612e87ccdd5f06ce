// The game started on a damaged or unusable profile: it says what is wrong
// and where, it keeps running, and nothing the player had is lost. Cases that
// need a volume of their own (read-only, full) mount one in a mount namespace
// and are skipped, saying so, where that is not allowed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "EndToEndSupport.h"
#include "Platform/Prefs/SqlitePreferencesStore.h"

namespace {

namespace fs = std::filesystem;

// A record in play: 77 coins, so a resumed game shows it.
const std::string kRecord = R"({"cointCount": 77, "keyCount": 4, "language": "en", "currentScene": "Life"})";

// Pauses (the game stores itself), then shows its record.
const char* kScript = "frames 5\npause\nresume\nframes 5\ndump -\nquit\n";

std::optional<std::string> ReadStored(const fs::path& file) {
  sqlite3* db = nullptr;
  std::optional<std::string> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'SaveData'", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                          static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

// A profile with kRecord saved and the store closed, as a quit leaves it.
void MakeProfile(const fs::path& profile) {
  fs::create_directories(profile);
  Platform::SqlitePreferencesStore store(profile / "prefs.sqlite3");
  ASSERT_TRUE(store.IsOpen());
  store.SetString("SaveData", kRecord);
  ASSERT_TRUE(store.Save());
}

// How to get a mount namespace of our own here, or nothing.
std::optional<std::vector<std::string>> NamespacePrefix(const fs::path& dir) {
  static std::optional<std::vector<std::string>> found;
  static bool probed = false;
  if (probed) return found;
  probed = true;
  const fs::path probe = dir / "mount-probe";
  fs::create_directories(probe);
  for (std::vector<std::string> prefix : {std::vector<std::string>{"-m"}, std::vector<std::string>{"-r", "-m"}}) {
    std::vector<std::string> arguments = prefix;
    arguments.insert(arguments.end(), {"/bin/sh", "-c", "mount -t tmpfs -o size=200k tmpfs \"$0\"", probe.string()});
    if (EndToEnd::RunProgram("/usr/bin/unshare", arguments, dir).status == 0) {
      found = prefix;
      break;
    }
  }
  return found;
}

// Runs `shell` (with $1 the game, $2 the profile, $3 the script, $4 a folder
// of the test's) as root of a mount namespace of its own.
EndToEnd::GameResult RunInNamespace(const std::vector<std::string>& prefix, const std::string& shell,
                                    const fs::path& profile, const fs::path& script, const fs::path& out,
                                    const fs::path& dir) {
  std::vector<std::string> arguments = prefix;
  arguments.insert(arguments.end(),
                   {"/bin/sh", "-c", shell, "sh", STORYGAME_BINARY, profile.string(), script.string(), out.string()});
  return EndToEnd::RunProgram("/usr/bin/unshare", arguments, dir);
}

std::optional<int> ShownCoins(const EndToEnd::GameResult& result) {
  for (const Platform::Json& dump : EndToEnd::Dumps(result))
    if (dump.contains("save") && dump["save"].is_object() && dump["save"].contains("cointCount"))
      return dump["save"]["cointCount"].get<int>();
  return std::nullopt;
}

struct Case {
  const char* name;
  // Damages the profile; true when the store cannot open it at all.
  std::function<bool(const fs::path& file)> damage;
  const char* error;  // expected in stderr, with the file's path
};

TEST(DamagedProfile, TheGameSaysWhatIsWrongKeepsRunningAndLosesNothing) {
  const std::vector<Case> cases = {
      {"truncated",
       [](const fs::path& file) {
         std::string bytes = EndToEnd::ReadFile(file);
         EndToEnd::WriteFile(file, bytes.substr(0, bytes.size() / 2 + 100));
         return true;
       },
       "cannot open"},
      {"random bytes",
       [](const fs::path& file) {
         std::string bytes(8192, '\0');
         for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
         EndToEnd::WriteFile(file, bytes);
         return true;
       },
       "not a database"},
      {"zero length",
       [](const fs::path& file) {
         EndToEnd::WriteFile(file, "");
         return false;
       },
       nullptr},
      {"a folder",
       [](const fs::path& file) {
         fs::remove(file);
         fs::create_directories(file / "inside");
         return true;
       },
       "it is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndToEnd::TempDir dir;
    const fs::path profile = dir.Path() / "profile";
    const fs::path file = profile / "prefs.sqlite3";
    MakeProfile(profile);
    const bool unopenable = c.damage(file);
    const std::string before = fs::is_regular_file(file) ? EndToEnd::ReadFile(file) : "";
    EndToEnd::WriteFile(dir.Path() / "run.script", kScript);
    EndToEnd::GameResult run = EndToEnd::RunGame(
        {"--headless", "--profile", profile.string(), "--script", (dir.Path() / "run.script").string()}, dir.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(ShownCoins(run).has_value()) << "the game did not get to its dump\n" << run.err;
    EXPECT_EQ(*ShownCoins(run), 10) << "a new record";
    if (c.error) {
      EXPECT_NE(run.err.find("[error] Preferences: cannot open " + file.string()), std::string::npos) << run.err;
      EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
    if (unopenable) {
      EXPECT_TRUE(fs::exists(file));
      if (fs::is_regular_file(file)) {
        EXPECT_TRUE(EndToEnd::ReadFile(file) == before) << "the file changed";
      }
    }
  }
}

// A backup tool that copies prefs.sqlite3 alone, or a cleaner that deletes
// its -wal file, while the game runs: the main file has every record saved.
// The main file alone, as a copy of it without its log would read.
std::optional<std::string> StoredWithoutLog(const fs::path& profile, const fs::path& scratch) {
  fs::create_directories(scratch);
  std::error_code ec;
  fs::copy_file(profile / "prefs.sqlite3", scratch / "prefs.sqlite3", fs::copy_options::overwrite_existing, ec);
  return ec ? std::nullopt : ReadStored(scratch / "prefs.sqlite3");
}

TEST(DamagedProfile, AMissingLogFileLosesNothingSaved) {
  EndToEnd::TempDir dir;
  const fs::path profile = dir.Path() / "profile";
  std::vector<std::string> committed;  // in order
  size_t moved = 0;                    // the commit seen in the main file alone
  {
    EndToEnd::Child game({"--headless", "--autoplay", "--skip", "--save-report", "--profile", profile.string()},
                         dir.Path() / "stderr.txt");
    ASSERT_TRUE(game.Started());
    while (committed.size() < 3) {
      std::optional<std::string> line = game.Line(std::chrono::seconds(60));
      ASSERT_TRUE(line) << EndToEnd::ReadFile(dir.Path() / "stderr.txt");
      if (line->rfind("save: committed SaveData ", 0) == 0) committed.push_back(line->substr(25, 16));
    }
    // Soon after a commit the store's thread moves it into the main file;
    // a loaded machine may take a while, the game saves on meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool seen = false;
    while (!seen && std::chrono::steady_clock::now() < deadline) {
      while (std::optional<std::string> line = game.Line(std::chrono::milliseconds(50)))
        if (line->rfind("save: committed SaveData ", 0) == 0) committed.push_back(line->substr(25, 16));
      if (std::optional<std::string> stored = StoredWithoutLog(profile, dir.Path() / "copy"))
        for (size_t i = 2; i < committed.size(); ++i)
          if (EndToEnd::SaveReportHash(*stored) == committed[i]) {
            moved = i;
            seen = true;
          }
    }
    ASSERT_TRUE(seen) << "no commit reached the main file within 20 s";
    game.Kill();
    while (std::optional<std::string> line = game.Line(std::chrono::seconds(10)))
      if (line->rfind("save: committed SaveData ", 0) == 0) committed.push_back(line->substr(25, 16));
    game.Wait();
  }
  fs::remove(profile / "prefs.sqlite3-wal");
  fs::remove(profile / "prefs.sqlite3-shm");
  std::optional<std::string> stored = ReadStored(profile / "prefs.sqlite3");
  ASSERT_TRUE(stored.has_value()) << "the main file has no record";
  // A commit, and none older than the one already moved: the log's loss
  // costs at most the saves of the last moments.
  const std::string hash = EndToEnd::SaveReportHash(*stored);
  bool found = false;
  for (size_t i = moved; i < committed.size(); ++i) found = found || committed[i] == hash;
  EXPECT_TRUE(found) << "the main file holds " << hash << ", not one of the commits from the one it held";
}

TEST(DamagedProfile, AReadOnlyProfileResumesAndSaysOnceThatProgressCannotBeSaved) {
  EndToEnd::TempDir dir;
  const auto prefix = NamespacePrefix(dir.Path());
  if (!prefix) GTEST_SKIP() << "no mount namespace can be made here (unshare -m); the read-only volume is not tried";
  const fs::path profile = dir.Path() / "profile";
  MakeProfile(profile);
  const std::string before = EndToEnd::ReadFile(profile / "prefs.sqlite3");
  EndToEnd::WriteFile(dir.Path() / "run.script", kScript);
  EndToEnd::GameResult run = RunInNamespace(*prefix,
                                            "mount --bind \"$2\" \"$2\" && mount -o remount,bind,ro \"$2\" && exec "
                                            "\"$1\" --headless --profile \"$2\" --script \"$3\"",
                                            profile, dir.Path() / "run.script", dir.Path(), dir.Path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ShownCoins(run), 77) << run.err;
  const std::string said = "progress made from now on cannot be saved";
  const size_t first = run.err.find(said);
  EXPECT_NE(first, std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(said, first + 1), std::string::npos) << "said more than once\n" << run.err;
  EXPECT_EQ(run.err.find("was not committed"), std::string::npos) << "each save says it again\n" << run.err;
  EXPECT_TRUE(EndToEnd::ReadFile(profile / "prefs.sqlite3") == before) << "the file changed";
}

TEST(DamagedProfile, AFullVolumeKeepsTheRecordAndTheGameGoesOn) {
  EndToEnd::TempDir dir;
  const auto prefix = NamespacePrefix(dir.Path());
  if (!prefix) GTEST_SKIP() << "no mount namespace can be made here (unshare -m); the full 200 KB volume is not tried";
  const fs::path source = dir.Path() / "source";
  MakeProfile(source);
  const fs::path profile = dir.Path() / "volume";
  const fs::path out = dir.Path() / "out";
  fs::create_directories(profile);
  fs::create_directories(out);
  EndToEnd::WriteFile(dir.Path() / "run.script", kScript);
  // A 200 KB volume holding the profile, filled to the last block.
  const std::string shell =
      "mount -t tmpfs -o size=200k tmpfs \"$2\" && cp \"$4\"/../source/prefs.sqlite3 \"$2\"/ && "
      "(dd if=/dev/zero of=\"$2\"/filler bs=1k 2>/dev/null; true) && "
      "\"$1\" --headless --profile \"$2\" --script \"$3\"; status=$?; cp \"$2\"/prefs.sqlite3 \"$4\"/; exit $status";
  EndToEnd::GameResult run = RunInNamespace(*prefix, shell, profile, dir.Path() / "run.script", out, dir.Path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ShownCoins(run), 77) << run.err;
  EXPECT_NE(run.err.find("prefs.sqlite3"), std::string::npos) << "nothing said about the full volume\n" << run.err;
  EXPECT_EQ(ReadStored(out / "prefs.sqlite3"), kRecord) << "the record on the full volume changed";
}

}  // namespace
