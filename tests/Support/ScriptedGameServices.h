#pragma once
// A game-services client for tests that answers as it is told: whether
// sign-in succeeds, after how many frames each request answers, which
// status each kind of request gets, and what the saved game holds. Install
// it with Platform::GameServices::Use; keep the returned pointer to steer it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Services/GameServices.h"

namespace TestSupport {

class ScriptedGameServices : public Platform::GameServicesClient {
 public:
  using Status = Platform::SavedGameRequestStatus;

  bool signInSucceeds = true;
  bool signedIn = false;
  int delayFrames = 1;  // at least 1: answers never come inside the call
  Status openStatus = Status::Success;
  Status readStatus = Status::Success;
  Status commitStatus = Status::Success;
  // The saved games by name; a missing entry reads as no data.
  std::map<std::string, std::string> games;

  int signIns = 0, opens = 0, reads = 0, commits = 0;
  // What each successful commit wrote, oldest first.
  std::vector<std::string> committed;

  // Installs a fresh double in the current run and returns it.
  static ScriptedGameServices& Install() {
    auto client = std::make_unique<ScriptedGameServices>();
    ScriptedGameServices& self = *client;
    Platform::GameServices::Use(std::move(client));
    return self;
  }

  void Authenticate(AuthCallback done) override {
    ++signIns;
    Later([this, done] {
      signedIn = signInSucceeds;
      if (done) done(signedIn);
    });
  }
  bool IsAuthenticated() const override { return signedIn; }

  void OpenWithAutomaticConflictResolution(const std::string& filename, Platform::DataSource,
                                           Platform::ConflictResolutionStrategy, OpenCallback done) override {
    ++opens;
    Later([this, filename, done] {
      const Status status = signedIn ? openStatus : Status::AuthenticationError;
      done(status, Platform::SavedGameMetadata{filename, status == Status::Success});
    });
  }
  void ReadBinaryData(const Platform::SavedGameMetadata& game, ReadCallback done) override {
    ++reads;
    Later([this, game, done] {
      std::vector<uint8_t> bytes;
      if (readStatus == Status::Success)
        if (auto it = games.find(game.filename); it != games.end()) bytes.assign(it->second.begin(), it->second.end());
      done(readStatus, std::move(bytes));
    });
  }
  void CommitUpdate(const Platform::SavedGameMetadata& game, const Platform::SavedGameMetadataUpdate&,
                    std::vector<uint8_t> data, CommitCallback done) override {
    ++commits;
    Later([this, game, data = std::move(data), done] {
      if (commitStatus == Status::Success) {
        games[game.filename] = std::string(data.begin(), data.end());
        committed.push_back(games[game.filename]);
      }
      done(commitStatus, game);
    });
  }

 private:
  void Later(std::function<void()> task, int frames = -1) {
    if (frames < 0) frames = delayFrames < 1 ? 1 : delayFrames;
    Platform::Engine::Current().Post([this, task = std::move(task), frames]() mutable {
      if (frames <= 1)
        task();
      else
        Later(std::move(task), frames - 1);
    });
  }
};

}  // namespace TestSupport
