/*
 * Checks how decibel levels become gains, how groups pass them down and how named parameters set
 * them. A group's gain is its own factor times those of its parents up to Master. Levels come from
 * calls or from a JSON layout in the content, and faulty layout entries are reported while the
 * rest is kept. Tests that use the mixer make an Engine first and then fetch the mixer through
 * Get.
 */
#include <gtest/gtest.h>

#include "Platform/Audio/AudioMixer.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Resources/Resources.h"
#include "Support/TempDir.h"

using namespace Platform;

namespace {

constexpr float kHalf = -6.0206f;  // dB of a gain of 0.5

TEST(AudioMixerTest, DecibelsToGain) {
  // The gain is 10^(dB / 20), so 20 dB gives 10 and 13 dB about 4.4668. From -80 dB down it is
  // exactly 0, while -79.9 still follows the formula.
  const std::pair<float, float> cases[] = {{0, 1},    {kHalf, 0.5f},       {20, 10}, {13, 4.4668f}, {-80, 0},
                                           {-100, 0}, {-79.9f, 1.0116e-4f}};
  // The tolerance is relative, with a small fixed part so that it is not zero for a gain of 0.
  for (auto [dB, gain] : cases) EXPECT_NEAR(AudioMixer::DecibelsToGain(dB), gain, gain * 1e-3f + 1e-9f) << dB;
}

TEST(AudioMixerTest, GroupGainMultipliesDownTheParents) {
  Engine engine;
  AudioMixer& mixer = AudioMixer::Get();
  EXPECT_TRUE(mixer.AddGroup("Music"));
  EXPECT_TRUE(mixer.AddGroup("Voice", "Dialogue"));  // the parent is made on demand
  // Dialogue already exists from the line above, so this call moves it under Music and still
  // returns true.
  EXPECT_TRUE(mixer.AddGroup("Dialogue", "Music"));
  EXPECT_EQ(mixer.GroupParent("Voice"), "Dialogue");
  EXPECT_EQ(mixer.GroupParent("Dialogue"), "Music");
  mixer.SetGroupVolume("Master", kHalf);
  mixer.SetGroupVolume("Voice", kHalf);
  // Voice 0.5, Dialogue 1, Music 1 and Master 0.5 multiply to 0.25.
  EXPECT_NEAR(mixer.GroupGain("Voice"), 0.25f, 1e-5);
  EXPECT_NEAR(mixer.GroupGain(""), 0.5f, 1e-5);
  EXPECT_NEAR(mixer.GroupGain("Unheard"), 0.5f, 1e-5);  // new groups go under Master
  // Asking for the gain of an unknown name was enough to create the group.
  EXPECT_TRUE(mixer.HasGroup("Unheard"));

  mixer.SetGroupVolume("Music", -80);
  // One factor of exactly 0 silences what lies below Music. Unheard hangs directly under Master
  // and keeps its gain.
  EXPECT_EQ(mixer.GroupGain("Voice"), 0);
  EXPECT_NEAR(mixer.GroupGain("Unheard"), 0.5f, 1e-5);

  LogCapture log;
  // Voice already lies under Dialogue and Dialogue under Music, so this would close a circle. The
  // call is refused and Music keeps its old parent.
  EXPECT_FALSE(mixer.AddGroup("Music", "Voice"));
  EXPECT_TRUE(log.Contains("loop", LogLevel::Error)) << log.Dump();
  EXPECT_EQ(mixer.GroupParent("Music"), "Master");
}

TEST(AudioMixerTest, ExposedParametersSetTheirGroupsVolume) {
  Engine engine;
  AudioMixer& mixer = AudioMixer::Get();
  mixer.AddGroup("Music");
  mixer.ExposeParameter("MusicVolume", "Music");
  // Starts at a value no level has here, so the 0 read below must have been written by GetFloat.
  float value = 99;
  EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(mixer.SetFloat("MusicVolume", kHalf));
  EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
  EXPECT_EQ(value, kHalf);
  EXPECT_NEAR(mixer.GroupGain("Music"), 0.5f, 1e-5);
  EXPECT_TRUE(mixer.SetFloat("MusicVolume", -80));
  EXPECT_EQ(mixer.GroupGain("Music"), 0);
  // Clearing returns the group to its starting level, here 0 dB and so a gain of 1.
  EXPECT_TRUE(mixer.ClearFloat("MusicVolume"));
  EXPECT_EQ(mixer.GroupGain("Music"), 1);

  // A name the layout does not expose (the game's layout is read as well).
  LogCapture log;
  EXPECT_FALSE(mixer.SetFloat("UnexposedVolume", -3));
  EXPECT_FALSE(mixer.SetFloat("UnexposedVolume", -3));
  EXPECT_FALSE(mixer.GetFloat("UnexposedVolume", value));
  // Three failed calls with the same name, two writes and a read, are reported once.
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
  EXPECT_TRUE(log.Contains("UnexposedVolume")) << log.Dump();
}

TEST(AudioMixerTest, TheContentsLayoutIsReadWhenTheMixerIsMade) {
  TestSupport::ContentDir content("mixer");
  std::string layout = R"({
    "groups": [
      {"name": "Master", "volume": -3},
      {"name": "NormalSound", "parent": "Sound"},
      {"name": "Sound", "volume": -6.0206},
      {"name": "Music"}
    ],
    "parameters": {"MusicVolume": "Music", "SoundVolume": "Sound"}
  })";
  content.WriteResource("Audio/Mixer.json", layout);
  Engine engine;
  Resources::Get().SetContentRoot(content.Root());
  // The layout file and the content root must be in place before this first Get, which makes the
  // mixer and reads the layout.
  AudioMixer& mixer = AudioMixer::Get();
  // NormalSound is listed before its parent, so the order of the groups in the file does not
  // matter.
  EXPECT_EQ(mixer.GroupParent("NormalSound"), "Sound");
  EXPECT_EQ(mixer.GroupParent("Music"), "Master");
  // 0.5 from Sound times about 0.708 for Master's -3 dB gives about 0.354.
  EXPECT_NEAR(mixer.GroupGain("NormalSound"), 0.5f * AudioMixer::DecibelsToGain(-3), 1e-5);
  float value = 0;
  EXPECT_TRUE(mixer.GetFloat("SoundVolume", value));
  // Parameters are read and written in decibels, not as gains.
  EXPECT_NEAR(value, kHalf, 1e-5);
  mixer.SetFloat("SoundVolume", 0);
  mixer.ClearFloat("SoundVolume");  // back to the layout's level
  EXPECT_TRUE(mixer.GetFloat("SoundVolume", value));
  EXPECT_NEAR(value, kHalf, 1e-5);

  // A group the layout does not know plays under Master, reported once.
  LogCapture log;
  mixer.GroupGain("Voice");
  mixer.GroupGain("Voice");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Dump();
  EXPECT_TRUE(log.Contains("Mixer.json")) << log.Dump();
}

TEST(AudioMixerTest, BadLayoutEntriesAreReportedAndTheRestApplies) {
  Engine engine;
  LogCapture log;
  auto layout = AudioMixerDescription::Parse(R"({
    "groups": [
      {"name": "Music", "volum": -3},
      {"name": "Music"},
      {"name": "A", "parent": "B"},
      {"name": "B", "parent": "A"},
      {"name": "Stray", "parent": "Nowhere"},
      {"parent": "Master"},
      {"name": "Loud", "volume": "very"}
    ],
    "parameters": {"MusicVolume": "Music", "Ghost": "Nothing", "Bad": 3},
    "extra": true
  })",
                                             "Audio/Broken.json");
  // Faulty entries do not make Parse fail: it returns a layout with what could be used.
  ASSERT_TRUE(layout);
  // Indexes in the messages count from 0 in the file's order, so groups[5] is the entry without a
  // name.
  for (const char* expected : {"groups[0].volum: unknown key", "groups[1]: group \"Music\" is listed twice",
                               "\"Nowhere\" is not a group", "groups[5]: a group needs a name", "groups[6].volume",
                               "parameters.Ghost", "parameters.Bad", "extra: unknown key"})
    EXPECT_TRUE(log.Contains(expected, LogLevel::Error)) << expected << "\n" << log.Dump();
  EXPECT_TRUE(log.Contains("Audio/Broken.json")) << log.Dump();

  AudioMixer& mixer = AudioMixer::Get();
  // Cleared so that the loop message must come from Apply, which is where parents are joined up.
  log.Clear();
  mixer.Apply(*layout);
  EXPECT_TRUE(log.Contains("makes a loop", LogLevel::Error)) << log.Dump();
  // A goes under B first. B under A would then close the loop, so that link is dropped and B stays
  // under Master.
  EXPECT_EQ(mixer.GroupParent("A"), "B");
  EXPECT_EQ(mixer.GroupParent("B"), "Master");
  EXPECT_EQ(mixer.GroupParent("Stray"), "Master");
  // A volume of the wrong type drops the whole group, whereas the unknown key in Music leaves that
  // group in use.
  EXPECT_FALSE(mixer.HasGroup("Loud"));
  float value;
  EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
  EXPECT_FALSE(mixer.GetFloat("Ghost", value));

  log.Clear();
  // Text that is not valid JSON gives no layout at all, unlike a bad entry. The 100 brackets in
  // the next call go past the limit of 16 levels.
  EXPECT_EQ(AudioMixerDescription::Parse("[1, 2", "Audio/Cut.json"), nullptr);
  EXPECT_EQ(AudioMixerDescription::Parse(std::string(100, '['), "Audio/Deep.json"), nullptr);
  EXPECT_TRUE(log.Contains("Audio/Cut.json")) << log.Dump();
  EXPECT_TRUE(log.Contains("nested deeper than 16 levels")) << log.Dump();
}

}  // namespace
