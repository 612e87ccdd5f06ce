/*
 * Turns a JSON layout into a tree of volume groups and computes the linear gain that sources play
 * at. Parse checks the text entry by entry and yields a description; Apply resets the mixer and
 * rebuilds groups and parameters from it. Groups refer to their parents by name, and parameters to
 * their groups, so lookups go through Find, or through Ensure where a missing group is to be
 * created. Master is put in place by Reset and ends the upward walks in GroupGain and WouldLoop.
 */
#include "Platform/Audio/AudioMixer.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "Platform/Core/Log.h"
#include "Platform/Reflection/FieldCodec.h"
#include "Platform/Reflection/Json.h"
#include "Platform/Reflection/JsonText.h"

namespace Platform {

namespace {

constexpr int kMaxNesting = 16;

}  // namespace

// Reads all groups before checking parents, so a group may name a parent that is listed after it.
// Loops between parents are not looked for here; Apply refuses them when it links the groups.
std::shared_ptr<AudioMixerDescription> AudioMixerDescription::Parse(std::string_view text, std::string source) {
  auto error = [&source](std::string_view where, std::string_view what) {
    Log::Error("Audio mixer layout {0}: {1}: {2}", source, where, what);
  };
  // The layout is tiny: anything nested deeper is not a layout.
  std::string why;
  auto parsed = JsonText::Parse(text, why, kMaxNesting);
  if (!parsed || !parsed->is_object()) {
    error("(file)", parsed ? "not a JSON object" : why);
    return nullptr;
  }
  const Json& root = *parsed;
  auto out = std::make_shared<AudioMixerDescription>();
  out->source = source;
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "groups" && it.key() != "parameters") error(it.key(), "unknown key");

  if (auto groups = root.find("groups"); groups != root.end()) {
    if (!groups->is_array()) {
      error("groups", "expected a list of groups");
    } else {
      for (size_t i = 0; i < groups->size(); ++i) {
        const Json& g = (*groups)[i];
        std::string where = "groups[" + std::to_string(i) + "]";
        if (!g.is_object()) {
          error(where, "expected an object");
          continue;
        }
        Group group;
        bool ok = true;
        for (auto it = g.begin(); it != g.end(); ++it) {
          const std::string& key = it.key();
          // The type test is part of each condition, so a known key with a wrong type falls
          // through to the branch that reports it. JsonToFloat stores the volume from within its
          // condition, which is why that branch has an empty body.
          if (key == "name" && it->is_string()) {
            group.name = it->get<std::string>();
          } else if (key == "parent" && it->is_string()) {
            group.parent = it->get<std::string>();
          } else if (key == "volume" && JsonToFloat(*it, group.volume)) {
          } else if (key == "name" || key == "parent" || key == "volume") {
            error(where + "." + key, key == "volume" ? "expected a number of decibels" : "expected a string");
            ok = false;
          } else {
            error(where + "." + key, "unknown key");
          }
        }
        if (group.name.empty()) {
          error(where, "a group needs a name");
          continue;
        }
        // A wrong type in a known key drops the whole group, while an unknown key is only
        // reported.
        if (!ok) continue;
        // From here on, an empty parent means Master and nothing else.
        if (group.name == AudioMixer::kMaster && !group.parent.empty()) {
          error(where + ".parent", "Master is the root and has no parent");
          group.parent.clear();
        } else if (group.name != AudioMixer::kMaster && group.parent.empty()) {
          group.parent = AudioMixer::kMaster;
        }
        bool duplicate = false;
        for (const Group& other : out->groups) duplicate = duplicate || other.name == group.name;
        if (duplicate) {
          error(where, "group \"" + group.name + "\" is listed twice; the first one counts");
          continue;
        }
        out->groups.push_back(std::move(group));
      }
    }
  }

  if (auto params = root.find("parameters"); params != root.end()) {
    if (!params->is_object()) {
      error("parameters", "expected an object of parameter name to group name");
    } else {
      for (auto it = params->begin(); it != params->end(); ++it) {
        if (!it->is_string()) {
          error("parameters." + it.key(), "expected a group name");
          continue;
        }
        out->parameters.push_back({it.key(), it->get<std::string>()});
      }
    }
  }

  // Every parent and every parameter's group must be a group of the layout.
  auto known = [&out](const std::string& name) {
    // Master counts as known even when the layout does not list it.
    if (name == AudioMixer::kMaster) return true;
    for (const Group& g : out->groups)
      if (g.name == name) return true;
    return false;
  };
  for (Group& g : out->groups)
    if (!g.parent.empty() && !known(g.parent)) {
      error("group " + g.name, "parent \"" + g.parent + "\" is not a group of the layout; it goes under Master");
      g.parent = AudioMixer::kMaster;
    }
  // Runs after the group list is final, so a parameter bound to a group that was left out above
  // goes too.
  std::erase_if(out->parameters, [&](const Parameter& p) {
    if (known(p.group)) return false;
    error("parameters." + p.name, "group \"" + p.group + "\" is not a group of the layout");
    return true;
  });
  return out;
}

std::shared_ptr<AudioMixerDescription> ResourceTraits<AudioMixerDescription>::Load(const std::filesystem::path& file,
                                                                                   const std::string&) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Audio mixer layout {0}: cannot read the file", file.string());
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return AudioMixerDescription::Parse(text.str(), file.string());
}

// Reset comes first so that Master exists even when there is no default layout or it fails to
// load.
AudioMixer::AudioMixer() {
  Reset();
  Resources& resources = Resources::Get();
  if (resources.Exists<AudioMixerDescription>(kDefaultResource)) Load(kDefaultResource);
}

float AudioMixer::DecibelsToGain(float dB) {
  // Written as a negated comparison so that NaN also ends up as silence.
  if (!(dB > kSilenceDb)) return 0;
  // 0 dB gives 1, -20 dB gives 0.1, and positive values amplify.
  return std::pow(10.0f, dB / 20.0f);
}

// Forgetting the reported names lets a problem be logged again under the next layout.
void AudioMixer::Reset() {
  groups_.clear();
  parameters_.clear();
  reported_.clear();
  layoutSource_.clear();
  groups_[kMaster] = Group{};
}

// Finds the group or creates it under Master at 0 dB; an empty name means Master. The reference
// stays valid while further groups are added, but not past Reset.
AudioMixer::Group& AudioMixer::Ensure(std::string_view name) {
  if (name.empty()) name = kMaster;
  auto it = groups_.find(std::string(name));
  if (it != groups_.end()) return it->second;
  Group g;
  g.parent = kMaster;
  return groups_.emplace(std::string(name), g).first->second;
}

const AudioMixer::Group* AudioMixer::Find(std::string_view name) const {
  auto it = groups_.find(std::string(name.empty() ? std::string_view(kMaster) : name));
  return it == groups_.end() ? nullptr : &it->second;
}

// Climbs from the proposed parent towards Master and reports a loop if it meets the group itself.
// With B under A, moving A under B starts at B, climbs to A and returns true. The step limit ends
// the walk, with true, should the parents already form a ring.
bool AudioMixer::WouldLoop(std::string_view name, std::string_view parent) const {
  std::string_view at = parent;
  for (size_t steps = 0; steps <= groups_.size(); ++steps) {
    if (at == name) return true;
    if (at == kMaster || at.empty()) return false;
    const Group* g = Find(at);
    if (!g) return false;
    at = g->parent;
  }
  return true;
}

bool AudioMixer::AddGroup(std::string_view name, std::string_view parent) {
  if (name.empty() || name == kMaster) {
    if (!parent.empty() && parent != kMaster) Log::Error("Audio mixer: Master is the root and has no parent");
    return name == kMaster && (parent.empty() || parent == kMaster);
  }
  if (parent.empty()) parent = kMaster;
  // Checked before either group is created, so a refused call leaves the tree unchanged.
  if (WouldLoop(name, parent)) {
    Log::Error("Audio mixer: group \"{0}\" cannot go under \"{1}\": that makes a loop", name, parent);
    return false;
  }
  Ensure(parent);
  Ensure(name).parent = std::string(parent);
  return true;
}

bool AudioMixer::HasGroup(std::string_view name) const { return Find(name) != nullptr; }

std::string AudioMixer::GroupParent(std::string_view name) const {
  const Group* g = Find(name);
  if (!g) return kMaster;
  return g->parent;
}

float AudioMixer::GroupVolume(std::string_view name) const {
  const Group* g = Find(name);
  return g ? g->volume : 0;
}

void AudioMixer::SetGroupVolume(std::string_view name, float dB) { Ensure(name).volume = dB; }

// Creates an unknown group on first use, which is why this is not const. The warning needs a
// loaded layout: without one, groups made on demand are the normal case.
float AudioMixer::GroupGain(std::string_view name) {
  if (!Find(name)) {
    if (!layoutSource_.empty() && reported_.insert(std::string(name)).second)
      Log::Warning("Audio mixer: group \"{0}\" is not in {1}; it plays under Master", name, layoutSource_);
    Ensure(name);
  }
  // Gains multiply where decibels would add: a group at -20 dB under Master at -20 dB gives 0.1 x
  // 0.1 = 0.01, the same as -40 dB. A silent group ends the climb early, since nothing above it
  // can change the zero.
  float gain = 1;
  std::string_view at = name.empty() ? std::string_view(kMaster) : name;
  for (size_t steps = 0; steps <= groups_.size() && !at.empty(); ++steps) {
    const Group* g = Find(at);
    if (!g) break;
    gain *= DecibelsToGain(g->volume);
    if (gain == 0 || at == kMaster) break;
    at = g->parent;
  }
  return gain;
}

// Exposing a name again rebinds it. The binding holds the group's name, so several parameters can
// share one group's volume.
void AudioMixer::ExposeParameter(std::string_view name, std::string_view group) {
  Ensure(group);
  parameters_[std::string(name)] = std::string(group.empty() ? std::string_view(kMaster) : group);
}

bool AudioMixer::SetFloat(std::string_view name, float dB) {
  auto it = parameters_.find(std::string(name));
  if (it == parameters_.end()) {
    // The prefix keeps parameter names apart from the group names that GroupGain puts in the same
    // set.
    if (reported_.insert("parameter:" + std::string(name)).second)
      Log::Error("Audio mixer: no exposed parameter \"{0}\"", name);
    return false;
  }
  // Stored as a volume, NaN would silence the group through DecibelsToGain; the old volume is kept
  // instead.
  if (std::isnan(dB)) {
    Log::Error("Audio mixer: parameter \"{0}\" refused a value that is not a number", name);
    return false;
  }
  Ensure(it->second).volume = dB;
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& out) const {
  auto it = parameters_.find(std::string(name));
  if (it == parameters_.end()) return false;
  out = GroupVolume(it->second);
  return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  auto it = parameters_.find(std::string(name));
  if (it == parameters_.end()) return false;
  Group& g = Ensure(it->second);
  // Apply is what sets defaultVolume, so a group created in code goes back to 0 dB.
  g.volume = g.defaultVolume;
  return true;
}

bool AudioMixer::Load(std::string_view resourceName) {
  auto description = Resources::Get().Load<AudioMixerDescription>(resourceName);
  if (!description) return false;
  Apply(*description);
  return true;
}

// Replaces everything, including groups, volumes and parameters set from code since the last
// layout.
void AudioMixer::Apply(const AudioMixerDescription& description) {
  Reset();
  layoutSource_ = description.source.empty() ? std::string("the mixer layout") : description.source;
  // Creates all groups under Master before linking any, so that the loop check works on a complete
  // tree. If A names B and B names A, A goes under B first, then B is refused and stays under
  // Master.
  for (const auto& g : description.groups) Ensure(g.name);
  for (const auto& g : description.groups) {
    if (g.name != kMaster) {
      if (WouldLoop(g.name, g.parent))
        Log::Error("Audio mixer layout {0}: group \"{1}\" under \"{2}\" makes a loop; it goes under Master",
                   layoutSource_, g.name, g.parent);
      else
        Ensure(g.name).parent = g.parent;
    }
    Group& group = Ensure(g.name);
    group.volume = group.defaultVolume = g.volume;
  }
  for (const auto& p : description.parameters) ExposeParameter(p.name, p.group);
}

}  // namespace Platform
