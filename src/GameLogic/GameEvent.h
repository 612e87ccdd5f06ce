#pragma once
// Event names for the named events service, each equal to its own name. The
// game itself neither broadcasts nor listens for them; scene data may.
namespace GameLogic {

struct GameEvent {
  static constexpr const char* QUEST_STARTED = "QUEST_STARTED";
  static constexpr const char* QUEST_SUSPENDED = "QUEST_SUSPENDED";
  static constexpr const char* QUEST_COMPLETED = "QUEST_COMPLETED";
  static constexpr const char* CHAPTER_STARTED = "CHAPTER_STARTED";
  static constexpr const char* CHAPTER_COMPLETED = "CHAPTER_COMPLETED";
  static constexpr const char* MATCH3_STARTED = "MATCH3_STARTED";
  static constexpr const char* MATCH3_COMPLETED = "MATCH3_COMPLETED";
  static constexpr const char* LIFE_COUNT_MODIFIED = "LIFE_COUNT_MODIFIED";
  static constexpr const char* TIME_TO_NEXT_LIFE_UPDATED = "TIME_TO_NEXT_LIFE_UPDATED";
  static constexpr const char* COIN_COUNT_MODIFIED = "COIN_COUNT_MODIFIED";
  static constexpr const char* MEDAL_COUNT_MODIFIED = "MEDAL_COUNT_MODIFIED";
};

}  // namespace GameLogic
