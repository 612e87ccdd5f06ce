/*
 * Runs story code on a real engine whose preferences live in memory, and records which probes
 * executed. Start builds the engine, installs the store and creates the scene, in that order;
 * Restart carries the durable values over into a second Start. The journal is a service of the
 * current engine, so it does not outlast a restart.
 */
#include "StoryTestSupport.h"

#include "Platform/Prefs/Preferences.h"

namespace StoryTest {

namespace {
struct JournalService : Platform::EngineService {
  std::vector<std::string> lines;
};
}  // namespace

std::vector<std::string>& Journal() { return Platform::Engine::Current().Service<JournalService>().lines; }

std::string JournalText() {
  std::string text;
  for (const auto& line : Journal()) text += (text.empty() ? "" : " ") + line;
  return text;
}

REGISTER_TYPE(StoryProbe) { type.Field("waits", &StoryProbe::waits).Field("dialog", &StoryProbe::dialog); }

void StoryProbe::Execute() {
  ++executions;
  Journal().push_back(gameObject()->name());
  if (waits) StartExecution();
}

StoryRun::StoryRun(std::map<std::string, std::string> durable) { Start(std::move(durable)); }

StoryRun::~StoryRun() { engine_.reset(); }

void StoryRun::Start(std::map<std::string, std::string> durable) {
  engine_ = std::make_unique<Platform::Engine>();
  auto store = std::make_unique<Platform::MemoryPreferencesStore>(std::move(durable));
  // Taken before the move below, which hands ownership to Preferences and leaves the local pointer
  // empty.
  store_ = store.get();
  Platform::Preferences::Use(std::move(store));
  engine_->Scenes().CreateScene("Life");
}

void StoryRun::Restart() {
  // A copy, made while the old store is still there to be read.
  std::map<std::string, std::string> durable = store_->DurableValues();
  store_ = nullptr;
  // Without this, Start would construct the new engine while the old one was still alive.
  engine_.reset();
  Start(std::move(durable));
}

Platform::GameObject* Node(const std::string& name, Platform::GameObject* parent) {
  return Platform::GameObject::Create(name, parent ? parent->transform() : nullptr);
}

StoryProbe* Probe(const std::string& name, Platform::GameObject* parent, bool waits, bool dialog) {
  StoryProbe* probe = Step<StoryProbe>(name, parent);
  probe->waits = waits;
  probe->dialog = dialog;
  return probe;
}

}  // namespace StoryTest
