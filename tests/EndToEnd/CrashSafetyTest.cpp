// The game killed with SIGKILL at random moments while it plays and saves:
// after every kill the profile opens, the stored record is whole and is the
// last one the game reported as committed or the one it was committing, and
// the next run goes on from it. 300 kills by default (100 in a sanitizer
// build); SOAK=1 runs thousands, KILLS=N any number.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "EndToEndSupport.h"
#include "Persistence/SaveData.h"
#include "Platform/Reflection/JsonText.h"

namespace {

namespace fs = std::filesystem;

// A value as a reader of the file sees it, without writing anything: the
// next run of the game recovers the log itself.
std::optional<std::string> ReadStored(const fs::path& file, const std::string& key, std::string& error) {
  sqlite3* db = nullptr;
  std::optional<std::string> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : "cannot open";
  } else {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(db);
    } else {
      sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      int rc = sqlite3_step(stmt);
      if (rc == SQLITE_ROW)
        value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                            static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
      else if (rc != SQLITE_DONE)
        error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // the game under the sanitizers starts several times slower
#else
constexpr bool kSanitized = false;
#endif

int KillsWanted() {
  if (const char* n = std::getenv("KILLS")) return std::max(1, std::atoi(n));
  if (const char* soak = std::getenv("SOAK"); soak && std::string(soak) == "1") return 3000;
  return kSanitized ? 100 : 300;
}

struct Tally {
  int kills = 0, duringCommit = 0, failures = 0, finishedStories = 0, runsWithoutSave = 0, advances = 0;
};

// One player's profile, played and killed `wanted` times.
void KillRepeatedly(const fs::path& dir, int wanted, unsigned seed, Tally& tally) {
  std::mt19937 random(seed);
  const fs::path profile = dir / "profile";
  const fs::path prefs = profile / "prefs.sqlite3";
  const fs::path errFile = dir / "stderr.txt";
  std::string committed;  // hash of the last record reported committed, over the runs
  std::optional<Persistence::SaveData> lastFound;
  int run = 0;
  while (tally.kills < wanted && tally.failures == 0) {
    ++run;
    EndToEnd::Child child({"--headless", "--autoplay", "--skip", "--save-report", "--frames", "200000", "--profile",
                           profile.string(), "--seed", std::to_string(run)},
                          errFile);
    ASSERT_TRUE(child.Started());
    // Most kills land just after a store began, so that many of them hit
    // the commit itself; some land anywhere.
    const bool anywhere = random() % 8 == 0;
    // A resumed run stores the record it resumed from twice (the scene
    // load, the step started again) before the story moves on.
    const int beginsBeforeKill = 1 + static_cast<int>(random() % 6);
    const auto delay = std::chrono::microseconds(random() % (anywhere ? 400000 : 5000));
    std::string inFlight;
    int begins = 0, commits = 0;
    bool killed = false;
    std::vector<std::string> transcript;  // the autoplay's own lines, for a failure message
    auto take = [&](const std::string& line) {
      if (line.rfind("save: ", 0) != 0) {
        transcript.push_back(line);
        if (transcript.size() > 12) transcript.erase(transcript.begin());
      }
      std::istringstream words(line);
      std::string tag, phase, key, hash;
      words >> tag >> phase >> key >> hash;
      if (tag != "save:" || key != "SaveData") return;
      if (phase == "begin") {
        inFlight = hash;
        ++begins;
      } else if (phase == "committed") {
        committed = hash;
        inFlight.clear();
        ++commits;
      } else if (phase == "failed") {
        inFlight.clear();
      }
    };
    if (anywhere) {
      std::this_thread::sleep_for(delay);
      child.Kill();
      killed = true;
    }
    while (!killed) {
      std::optional<std::string> line = child.Line(std::chrono::seconds(60));
      if (!line && !child.AtEnd()) {
        ADD_FAILURE() << "run " << run << " (seed " << seed << ") printed nothing for 60 s; its log ends:\n"
                      << EndToEnd::ReadFile(errFile).substr(0, 3000);
        ++tally.failures;
        return;  // the child is killed as it goes
      }
      if (!line) break;
      take(*line);
      if (begins >= beginsBeforeKill && !inFlight.empty()) {
        std::this_thread::sleep_for(delay);
        child.Kill();
        killed = true;
      }
    }
    // Everything written before the kill.
    while (std::optional<std::string> line = child.Line(std::chrono::seconds(60))) take(*line);
    const int status = child.Wait();
    if (!killed || !WIFSIGNALED(status)) {
      // The story ran to its end before the kill: start a new one.
      if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        std::string shown;
        for (const std::string& line : transcript) shown += "  " + line + "\n";
        std::string err = EndToEnd::ReadFile(errFile);
        if (err.size() > 3000) err = "..." + err.substr(err.size() - 3000);
        ADD_FAILURE() << "run " << run << " (seed " << seed << ") ended badly (status " << status
                      << ") after a kill; the last lines it played:\n"
                      << shown << "its log ends:\n"
                      << err;
        ++tally.failures;
        return;
      }
      ++tally.finishedStories;
      fs::remove_all(profile);
      committed.clear();
      lastFound.reset();
      continue;
    }
    ++tally.kills;
    if (!inFlight.empty()) ++tally.duringCommit;
    if (commits == 0) ++tally.runsWithoutSave;

    std::string error;
    std::optional<std::string> stored = fs::exists(prefs) ? ReadStored(prefs, "SaveData", error) : std::nullopt;
    const std::string where = "kill " + std::to_string(tally.kills) + " (seed " + std::to_string(seed) + ")";
    if (!error.empty()) {
      ADD_FAILURE() << where << ": the profile does not open: " << error;
      ++tally.failures;
      continue;
    }
    if (!stored) {
      if (!committed.empty()) {
        ADD_FAILURE() << where << ": a committed record is gone";
        ++tally.failures;
      }
      continue;
    }
    const std::string hash = EndToEnd::SaveReportHash(*stored);
    if (hash != committed && hash != inFlight) {
      ADD_FAILURE() << where << ": the stored record is neither the last committed one (" << committed
                    << ") nor the one in flight (" << inFlight << "): " << hash;
      ++tally.failures;
    }
    Persistence::SaveData record;
    Persistence::SaveData::ReadResult read = record.ReadJsonText(*stored);
    if (!read.read || !read.warnings.empty()) {
      ADD_FAILURE() << where << ": the stored record does not read whole: " << read.error;
      ++tally.failures;
    }
    if (hash == inFlight) committed = hash;  // it made it: the next run starts from it
    // The game resumes: progress found after a kill never goes back.
    if (lastFound && record < *lastFound) {
      ADD_FAILURE() << where << ": the story went back from " << lastFound->ToCompactJsonText() << " to "
                    << record.ToCompactJsonText();
      ++tally.failures;
    }
    if (std::getenv("CRASH_TRACE"))
      std::cout << "kill " << tally.kills << ": begins " << begins << ", commits " << commits << ", found "
                << Platform::JsonText::Dump(record.ToJson()["actionDataList"])
                << (hash == inFlight ? " (in flight)" : "") << "\n";
    if (lastFound && record > *lastFound) ++tally.advances;
    lastFound = record;
  }
}

// Two players side by side, each on a profile of its own: the kills of one
// land while the other starts up, and a minute gives a few hundred kills.
TEST(CrashSafety, KillsWhileTheGameSavesNeverTearTheRecord) {
  const int wanted = KillsWanted();
  const unsigned seed = std::random_device()();
  EndToEnd::TempDir dir;
  constexpr int kPlayers = 2;
  Tally tallies[kPlayers];
  std::vector<std::thread> players;
  for (int i = 0; i < kPlayers; ++i) {
    const fs::path own = dir.Path() / ("player" + std::to_string(i));
    fs::create_directories(own);
    const int share = wanted / kPlayers + (i < wanted % kPlayers ? 1 : 0);
    players.emplace_back(KillRepeatedly, own, share, seed + static_cast<unsigned>(i), std::ref(tallies[i]));
  }
  for (std::thread& player : players) player.join();
  Tally total;
  for (const Tally& t : tallies) {
    total.kills += t.kills;
    total.duringCommit += t.duringCommit;
    total.failures += t.failures;
    total.finishedStories += t.finishedStories;
    total.runsWithoutSave += t.runsWithoutSave;
    total.advances += t.advances;
  }
  std::cout << "crash safety: " << total.kills << " kills (" << total.duringCommit
            << " while a record was being stored), " << total.failures << " failed; " << total.finishedStories
            << " stories played to the end; " << total.runsWithoutSave
            << " runs killed before their first commit; the story moved on between " << total.advances
            << " kills; seed " << seed << "\n";
  EXPECT_EQ(total.kills, wanted);
  EXPECT_LT(total.runsWithoutSave, total.kills) << "the game never got to save";
  EXPECT_GT(total.advances + total.finishedStories, total.kills / 10) << "the story hardly moves on after kills";
}

}  // namespace
