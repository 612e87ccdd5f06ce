// The music player: choosing tracks from a playlist, the cross-fade between
// tracks, stopping, and tracks that a playlist names but nobody has.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Audio/MusicPlayer.h"
#include "Audio/Playlist.h"
#include "MusicTestSupport.h"
#include "Platform/Time/Time.h"

namespace {

using Audio::Playlist;
using Platform::LogLevel;

// The playlist tests need a run as well, because picks are drawn from the engine's random
// generator. Two classes on the one fixture merely group the results under separate names.
class PlaylistTest : public MusicTest::RunFixture {};
class MusicPlayerTest : public MusicTest::RunFixture {};

TEST_F(PlaylistTest, NeverPicksTheTrackJustPlayedWhileTheListOffersAnother) {
  struct Case {
    std::vector<std::string> list;
    std::vector<std::string> history;
    std::set<std::string> possible;  // empty: none
  };
  const std::vector<Case> cases = {
      {{"sad"}, {"sad"}, {"sad"}},                      // a lone track, even right after itself
      {{"sad", "funny"}, {"funny", "sad"}, {"funny"}},  // only the last played counts
      {{"sad", "funny"}, {}, {"sad", "funny"}},
      {{"sad", "funny", "neutral"}, {"funny"}, {"sad", "neutral"}},
      {{"sad", "funny"}, {"solemn"}, {"sad", "funny"}},      // the last one is not in the list
      {{"sad", "sad", "funny"}, {"sad"}, {"sad", "funny"}},  // one occurrence goes
      {{"sad", "sad"}, {"sad"}, {"sad"}},
      {{}, {}, {}},
  };
  for (const Case& c : cases) {
    const Playlist playlist(c.list);
    std::set<std::string> seen;
    // Picks are random, so one draw proves little. In 200 draws a track with a chance of one in
    // three is practically certain to turn up, and the set comparison below then catches missing
    // tracks as well as forbidden ones.
    for (int i = 0; i < 200; ++i) {
      std::optional<std::string> pick = playlist.SelectTrack(c.history);
      // An empty list has nothing to pick, so the first draw settles the case and the set of seen
      // tracks stays empty, as expected.
      if (!pick) {
        EXPECT_TRUE(c.possible.empty()) << playlist.ToString();
        break;
      }
      seen.insert(*pick);
    }
    EXPECT_EQ(seen, c.possible) << playlist.ToString();
  }
}

TEST_F(PlaylistTest, PicksComeFromTheRunsSeededGeneratorAndTheListIsShared) {
  const Playlist playlist(std::vector<std::string>{"a", "b", "c", "d", "e"});
  // An empty history excludes nothing, so each of the 20 picks depends on the generator alone. The
  // list is not empty, which makes it valid to read the optional without a check.
  auto draw = [&] {
    std::vector<std::string> picks;
    for (int i = 0; i < 20; ++i) picks.push_back(*playlist.SelectTrack({}));
    return picks;
  };
  engine_->Rng().Seed(7);
  const std::vector<std::string> first = draw();
  // Seeding again with the same number rewinds the sequence; the same 20 picks show that no other
  // source of randomness is involved.
  engine_->Rng().Seed(7);
  EXPECT_EQ(draw(), first);

  const Playlist copy = playlist;
  // Compares addresses, not contents: a copy refers to the same list of names instead of holding
  // its own.
  EXPECT_EQ(&copy.trackNames(), &playlist.trackNames());
  EXPECT_EQ(Playlist(std::vector<std::string>{"sad", "funny"}).ToString(), "[Playlist: tracks: sad,funny]");
  EXPECT_EQ(Playlist(std::vector<std::string>{}).ToString(), "[Playlist: tracks: ]");
  // Without a player there is no history to avoid.
  EXPECT_EQ(Playlist(std::vector<std::string>{"a"}).SelectTrack(), "a");
}

TEST_F(MusicPlayerTest, TheFirstTrackStartsAtFullVolumeAndLaterOnesCrossFade) {
  // Tracks of 30 s outlast the whole test, so each change below comes from a call or a fade and
  // not from a track's end.
  MakePlayer({{"a", 30}, {"b", 30}});
  player_->Play("a");
  Platform::AudioSource* first = player_->CurrentAudioSource();
  EXPECT_EQ(Playing(), "a");
  EXPECT_FLOAT_EQ(first->volume(), 1);
  engine_->Run(1);
  EXPECT_FALSE(fader_->enabled()) << "nothing fades: the fader stops updating";

  player_->Play("b");
  Platform::AudioSource* second = player_->CurrentAudioSource();
  // The player switches between two sources: the new track gets the idle one, while the old track
  // fades out on the other.
  ASSERT_NE(second, first);
  EXPECT_EQ(Playing(), "b");
  EXPECT_FLOAT_EQ(second->volume(), 0);
  EXPECT_TRUE(fader_->enabled());

  // In over 2 s, out over 1 s.
  engine_->Run(30);
  EXPECT_NEAR(second->volume(), 0.25f, 1e-3f);
  EXPECT_NEAR(first->volume(), 0.5f, 1e-3f);

  // A paused game holds the fade where it is.
  Platform::Time::SetTimeScale(0);
  engine_->Run(30);
  EXPECT_NEAR(second->volume(), 0.25f, 1e-3f);
  EXPECT_NEAR(first->volume(), 0.5f, 1e-3f);
  Platform::Time::SetTimeScale(1);

  // The paused frames do not count, so this is frame 59 of the 60 that the fade-out takes. The
  // next two frames step over its end, as sums of 1/60 are not exact.
  engine_->Run(29);
  EXPECT_TRUE(first->isPlaying());
  engine_->Run(2);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_EQ(first->clip(), nullptr);
  // 61 of the 120 frames of the fade-in give 0.508, within the tolerance.
  EXPECT_NEAR(second->volume(), 0.5f, 0.01f);

  // Frame 119 of 120: not quite at full volume yet. The four frames after this pass the end, and
  // the fader switches itself off.
  engine_->Run(58);
  EXPECT_LT(second->volume(), 1);
  EXPECT_TRUE(fader_->enabled());
  engine_->Run(4);
  EXPECT_FLOAT_EQ(second->volume(), 1);
  EXPECT_FALSE(fader_->enabled());
  EXPECT_EQ(Playing(), "b");
}

TEST_F(MusicPlayerTest, AThirdTrackDuringAFadeOutTakesOverTheFadingSource) {
  MakePlayer({{"a", 30}, {"b", 30}, {"c", 30}});
  player_->Play("a");
  Platform::AudioSource* first = player_->CurrentAudioSource();
  player_->Play("b");
  Platform::AudioSource* second = player_->CurrentAudioSource();
  engine_->Run(30);  // a at 0.5 on its way out, b at 0.25 on its way in

  player_->Play("c");
  // With two sources there is no third to spare: the new track takes the one that was fading out,
  // and the track that was fading in turns round and fades out from the volume it had reached.
  EXPECT_EQ(player_->CurrentAudioSource(), first);
  EXPECT_EQ(first->clip()->name(), "c") << "the old clip stops at once";
  EXPECT_FLOAT_EQ(first->volume(), 0);
  EXPECT_EQ(fader_->SilentAudioSource(), second);
  EXPECT_EQ(second->clip()->name(), "b");

  // The fall takes 0.25 s, or 15 frames, and the 16th covers rounding. Meanwhile the new track
  // climbs by 16/120, since its fade-in starts from zero.
  engine_->Run(16);  // b falls from 0.25 at 1 a second
  EXPECT_FALSE(second->isPlaying());
  EXPECT_NEAR(first->volume(), 16 / 120.0f, 1e-3f);
  // A track enters the history when it starts, even if it is cut off before it reaches full
  // volume.
  EXPECT_EQ(player_->GetPlayingHistory(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(MusicPlayerTest, PlaylistsRepeatAlternateOrNeverRepeatAsTheirSizeAllows) {
  struct Case {
    const char* what;
    std::vector<MusicTest::Track> tracks;
    float silence;
    // The time from one start to the next is the track's length plus the silence, at 60 frames a
    // second: (0.5 + 1.0) * 60 = 90.
    int framesBetweenStarts;  // 0: not checked
  };
  const std::vector<Case> cases = {
      {"one track, repeated after the silence", {{"a", 0.5}}, 1.0f, 90},
      {"one track, repeated at once", {{"a", 0.5}}, 0.0f, 30},
      {"two tracks", {{"a", 0.2}, {"b", 0.2}}, 0.0f, 12},
      {"three tracks", {{"a", 0.1}, {"b", 0.1}, {"c", 0.1}}, 0.0f, 0},
      {"four tracks", {{"a", 0.1}, {"b", 0.1}, {"c", 0.1}, {"d", 0.1}}, 0.25f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartRun();
    MakePlayer(c.tracks, c.silence);
    player_->SetPlaylist(std::nullopt, true);
    for (int i = 0; i < 40; ++i) {
      // Returns the frames it took, or the limit when no track started. The longest wait expected
      // is 90 frames, so 200 can only mean that the music has stopped.
      int frames = RunUntilNextStart(200);
      ASSERT_LT(frames, 200) << "the playlist stopped";
      if (c.framesBetweenStarts > 0) {
        EXPECT_NEAR(frames, c.framesBetweenStarts, 1);
      }
    }
    const std::vector<std::string>& history = player_->GetPlayingHistory();
    // The start made by SetPlaylist and the 40 that followed.
    ASSERT_EQ(history.size(), 41u);
    std::set<std::string> played(history.begin(), history.end());
    EXPECT_EQ(played.size(), c.tracks.size());
    // A lone track has to follow itself. With two tracks, never repeating amounts to strict
    // alternation.
    if (c.tracks.size() > 1) {
      for (size_t i = 1; i < history.size(); ++i) EXPECT_NE(history[i], history[i - 1]) << "start " << i;
    }
  }
}

TEST_F(MusicPlayerTest, SettingAPlaylistKeepsATrackItContainsAndOtherwiseChangesNowOrLater) {
  MakePlayer({{"a", 1}, {"b", 1}, {"c", 1}});
  int changes = 0;
  // Counts the notices of each change; the later checks rely on a list that keeps the playing
  // track raising none.
  player_->MusicChanged.Add([&](Audio::MusicPlayer* p) {
    EXPECT_EQ(p, player_);
    ++changes;
  });

  player_->SetPlaylist(Playlist(std::vector<std::string>{"a"}), true);
  EXPECT_EQ(Playing(), "a");
  EXPECT_EQ(changes, 2) << "the stop of nothing and the start";

  player_->SetPlaylist(Playlist(std::vector<std::string>{"b", "a"}), true);
  EXPECT_EQ(Playing(), "a");
  EXPECT_EQ(changes, 2) << "not interrupted";

  // Without an immediate change the new list waits for the track to end.
  player_->SetPlaylist(Playlist(std::vector<std::string>{"c"}), false);
  // No frame has run since the track began, so it is halfway through its 1 s here. The new list
  // must not cut it short, and its own track follows within the next 60 frames.
  engine_->Run(30);
  EXPECT_EQ(Playing(), "a");
  RunUntilNextStart(60);
  EXPECT_EQ(Playing(), "c");

  // None: every available track, in list order.
  player_->SetPlaylist(std::nullopt, true);
  ASSERT_TRUE(player_->CurrentPlaylist());
  EXPECT_EQ(player_->CurrentPlaylist()->ToString(), "[Playlist: tracks: a,b,c]");
  // The full list contains the playing track, so even an immediate change leaves it alone.
  EXPECT_EQ(Playing(), "c");
  EXPECT_EQ(player_->GetDefaultPlaylist().ToString(), "[Playlist: tracks: a,b,c]");
  // Four playlists were set but just two tracks were started.
  EXPECT_EQ(player_->GetPlayingHistory(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(MusicPlayerTest, StopFadesOutAndGoesOnAfterTheSilenceWhileStopPlayingEndsTheMusic) {
  MakePlayer({{"a", 30}, {"b", 30}}, 0.5f);
  player_->SetPlaylist(Playlist(std::vector<std::string>{"a", "b"}), true);
  const std::string first = Playing();
  Platform::AudioSource* source = player_->CurrentAudioSource();

  player_->Stop();
  EXPECT_EQ(Playing(), "") << "the current source is the idle one now";
  EXPECT_FALSE(player_->IsPlaying());
  // The two questions differ after a stop: no current track sounds, yet the player is still at
  // work and will start the next track by itself.
  EXPECT_TRUE(player_->IsCurrentlyPlaying());
  engine_->Run(15);
  EXPECT_NEAR(source->volume(), 0.75f, 1e-3f) << "out over 1 s";
  // The silence is counted from the stop and not from the end of the fade-out, so the next track
  // begins after 30 frames, while the old one is still at half volume.
  EXPECT_NEAR(15 + RunUntilNextStart(60), 30, 1) << "0.5 s of silence from the stop";
  EXPECT_NE(Playing(), first);
  EXPECT_TRUE(source->isPlaying()) << "still fading out";

  // Stopped while the first one still fades out: that one is cut rather than
  // taken back as the current track, and the second fades out.
  player_->StopPlaying();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(fader_->SilentAudioSource()->isPlaying());
  EXPECT_FALSE(player_->IsCurrentlyPlaying());
  // 10 s, far beyond the silence of 0.5 s and the fade-out; the history shows that nothing started
  // in that time.
  engine_->Run(600);
  EXPECT_EQ(Playing(), "");
  EXPECT_EQ(player_->GetPlayingHistory().size(), 2u);

  player_->Play("a");  // a track start leaves the idle state
  EXPECT_EQ(Playing(), "a");
  EXPECT_TRUE(player_->IsCurrentlyPlaying());
}

TEST_F(MusicPlayerTest, ATrackNobodyHasIsSkippedWithOneWarning) {
  MakePlayer({{"a", 0.2}, {"b", 0.2}});
  player_->SetPlaylist(Playlist(std::vector<std::string>{"ghost", "a"}), true);
  // Either way the known track comes out: if the missing one is drawn first, the player passes
  // over it and takes the other.
  EXPECT_EQ(Playing(), "a");
  EXPECT_TRUE(
      log_.Contains("MusicPlayer on /Music: [Playlist: tracks: ghost,a] names the track \"ghost\", which is "
                    "not among the available tracks; it is skipped",
                    LogLevel::Warning))
      << log_.Dump();
  for (int i = 0; i < 5; ++i) ASSERT_LT(RunUntilNextStart(60), 60);
  EXPECT_EQ(player_->GetPlayingHistory(), std::vector<std::string>(6, "a")) << "the lone playable track repeats";
  // The missing name stays in the list through all six starts, but it is reported once and not at
  // each pick.
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1);

  // Started by name: nothing changes.
  player_->Play("ghost");
  EXPECT_TRUE(
      log_.Contains("MusicPlayer on /Music has no track named \"ghost\"; nothing is started", LogLevel::Warning));
  // A request for an unknown name leaves no trace in the history.
  EXPECT_EQ(player_->GetPlayingHistory().size(), 6u);

  // A list of missing tracks only: the music fades out and stays silent.
  player_->SetPlaylist(Playlist(std::vector<std::string>{"ghost", "spectre"}), true);
  // 2 s, twice the fade-out of 1 s and ten times the track's length, so a restart would have
  // shown.
  engine_->Run(120);
  EXPECT_EQ(Playing(), "");
  EXPECT_EQ(player_->GetPlayingHistory().size(), 6u);
  EXPECT_TRUE(log_.Contains("names the track \"spectre\"", LogLevel::Warning));
  EXPECT_EQ(log_.Count(LogLevel::Error), 0) << log_.Dump();
}

}  // namespace
