#pragma once
// Plays the game's short sound effects by name: every effect is a one-shot
// on one audio source, so effects overlap and never stop each other. An
// effect's name is its clip's name (the last part of its resource name).
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/SingletonMono.h"
#include "Platform/Resources/AssetRef.h"

namespace Audio {

class SFXPlayer : public Platform::SingletonMono<SFXPlayer> {
  PLATFORM_OBJECT(SFXPlayer, Platform::SingletonMono<SFXPlayer>)

 public:
  // Instance()->PlayOneShot(name, volumeScale); a run without a player says
  // so once and plays nothing.
  static void Play(std::string_view clipName, float volumeScale = 1);

  // The first clip whose name equals `clipName` exactly, as a one-shot at
  // `volumeScale`. An unknown name plays nothing and is reported once per
  // name and player.
  virtual void PlayOneShot(std::string_view clipName, float volumeScale);
  void PlayOneShot(const std::string& clipName) { PlayOneShot(clipName, 1); }
  // Nothing for a null clip.
  void PlayOneShot(const Platform::AudioClip* clip, float volumeScale);

  // The clip named `clipName`, or null.
  const Platform::AudioClip* FindClip(std::string_view clipName) const;

  Platform::Ref<Platform::AudioSource> audioSource;
  std::vector<Platform::AssetRef<Platform::AudioClip>> audioClips;

 protected:
  // Without a source set in the scene, the one on this object; a source left
  // on Master goes to the normal effects group, under the sound switch.
  void Awake() override;

 private:
  std::unordered_set<std::string> reportedNames_;
  bool reportedSource_ = false;
};

}  // namespace Audio
