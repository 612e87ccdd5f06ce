#pragma once
// The mixer of one run: named groups in a tree under "Master", each with a
// volume in decibels, and exposed parameters that name a group's volume.
// Sources pick their group by name (AudioSource::outputAudioMixerGroup).
// A group's linear gain is 10^(dB/20) multiplied down its parents; -80 dB
// or below is silence.
//
// The layout may come from a JSON resource (see docs/audio.md); the one named
// "Audio/Mixer" is read when the mixer is created, if the content has it.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Resources/Resources.h"

namespace Platform {

// A mixer layout as read from its file.
struct AudioMixerDescription {
  struct Group {
    std::string name;
    std::string parent;  // empty for Master
    float volume = 0;    // dB
  };
  struct Parameter {
    std::string name;
    std::string group;
  };
  std::string source;  // file, for messages
  std::vector<Group> groups;
  std::vector<Parameter> parameters;

  // Null, after logging what is wrong and where, when the text is not a mixer
  // layout. Bad entries are reported and left out; the rest is kept.
  static std::shared_ptr<AudioMixerDescription> Parse(std::string_view text, std::string source);
};

template <>
struct ResourceTraits<AudioMixerDescription> {
  static constexpr std::array<const char*, 1> extensions{".json"};
  static std::shared_ptr<AudioMixerDescription> Load(const std::filesystem::path& file, const std::string& name);
};

class AudioMixer : public EngineService {
 public:
  static constexpr const char* kMaster = "Master";
  static constexpr float kSilenceDb = -80;
  static constexpr const char* kDefaultResource = "Audio/Mixer";

  AudioMixer();
  static AudioMixer& Get() { return Engine::Current().Service<AudioMixer>(); }

  // 10^(dB/20), or 0 at -80 dB and below.
  static float DecibelsToGain(float dB);

  // Adds a group under `parent` (created on demand under Master). Adding an
  // existing group moves it; a move that would make a loop is refused with
  // an error.
  bool AddGroup(std::string_view name, std::string_view parent = kMaster);
  bool HasGroup(std::string_view name) const;
  // Master for Master and for groups that do not exist yet.
  std::string GroupParent(std::string_view name) const;
  // The group's own volume in dB (0 for groups that do not exist yet).
  float GroupVolume(std::string_view name) const;
  void SetGroupVolume(std::string_view name, float dB);
  // Linear gain of the group and all its parents; an empty name or a group
  // that does not exist yet counts as a child of Master. A name missing from
  // a loaded layout is reported once.
  float GroupGain(std::string_view name);

  // Binds a parameter to a group's volume; the group is created on demand.
  void ExposeParameter(std::string_view name, std::string_view group);
  // False (with one error per name) when the parameter is not exposed, or
  // when the value is not a number.
  bool SetFloat(std::string_view name, float dB);
  bool GetFloat(std::string_view name, float& out) const;
  // Back to the group's volume from the layout (0 dB without one).
  bool ClearFloat(std::string_view name);

  // Replaces the layout with the resource's (groups, default volumes,
  // parameters). False when the resource is missing or unusable; the mixer
  // then keeps what it had.
  bool Load(std::string_view resourceName);
  void Apply(const AudioMixerDescription& description);
  // Back to a lone Master at 0 dB, no parameters.
  void Reset();

 private:
  struct Group {
    std::string parent;
    float volume = 0;
    float defaultVolume = 0;
  };
  Group& Ensure(std::string_view name);
  const Group* Find(std::string_view name) const;
  bool WouldLoop(std::string_view name, std::string_view parent) const;

  std::unordered_map<std::string, Group> groups_;
  std::unordered_map<std::string, std::string> parameters_;  // parameter -> group
  std::string layoutSource_;                                 // empty: no layout loaded
  std::unordered_set<std::string> reported_;
};

}  // namespace Platform
