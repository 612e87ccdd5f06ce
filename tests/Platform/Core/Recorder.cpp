#include "Recorder.h"

#include "Platform/Core/GameObject.h"

namespace TestSupport {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

std::string JournalText() {
  std::string out;
  for (const auto& line : Journal()) {
    if (!out.empty()) out += ' ';
    out += line;
  }
  return out;
}

REGISTER_TYPE(Recorder) {
  type.Field("tag", &Recorder::tag).Method("Ping", &Recorder::Ping).Method("Say", &Recorder::Say);
}

Recorder* AddRecorder(Platform::GameObject* go, const std::string& tag) {
  // The tag must be set before the hooks run, so the recorder is made first.
  auto r = std::make_unique<Recorder>();
  r->tag = tag;
  return static_cast<Recorder*>(go->AddComponent(std::move(r)));
}

}  // namespace TestSupport
