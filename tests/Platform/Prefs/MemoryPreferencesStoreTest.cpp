/*
 * Puts the in-memory store through its two switchable faults, refused writes and a failed flush.
 * Each test turns a fault on, checks values, pending state and logged errors, then turns it off on
 * the same store to show that it recovers. GetString shows what the running game sees, while
 * DurableValue shows what would survive a kill.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Platform/Core/Log.h"
#include "Platform/Prefs/MemoryPreferencesStore.h"

namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::MemoryPreferencesStore;

TEST(MemoryPreferencesStore, FailingWritesAreRefusedAndLogged) {
  MemoryPreferencesStore store(std::map<std::string, std::string>{{"SaveData", "stored"}});
  ASSERT_EQ(store.GetString("SaveData"), "stored");

  LogCapture log;
  store.SetFailWrites(true);
  store.SetString("SaveData", "changed");
  store.SetString("New", "x");
  store.DeleteKey("SaveData");
  store.DeleteAll();
  // Two sets, one delete and one delete-all are four refused calls, so four errors are expected.
  EXPECT_EQ(log.Count(LogLevel::Error), 4) << log.Dump();
  EXPECT_TRUE(log.Contains("\"SaveData\"", LogLevel::Error));
  EXPECT_EQ(store.GetString("SaveData"), "stored");
  EXPECT_FALSE(store.HasKey("New"));
  EXPECT_FALSE(store.HasPendingChanges());

  store.SetFailWrites(false);
  store.SetString("SaveData", "changed");
  EXPECT_EQ(store.GetString("SaveData"), "changed");
}

TEST(MemoryPreferencesStore, FailedFlushKeepsChangesPendingForTheNextSave) {
  MemoryPreferencesStore store;
  store.SetString("SaveData", "v1");
  store.SetFailFlush(true);
  {
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
  }
  // A failed save counts as a save call but not as a flush, hence 0 and 1.
  EXPECT_EQ(store.FlushCount(), 0);
  EXPECT_EQ(store.SaveCallCount(), 1);
  EXPECT_EQ(store.GetString("SaveData"), "v1");
  EXPECT_EQ(store.DurableValue("SaveData"), std::nullopt);
  EXPECT_TRUE(store.HasPendingChanges());

  store.SetFailFlush(false);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(store.FlushCount(), 1);
  EXPECT_EQ(store.DurableValue("SaveData"), "v1");
  EXPECT_FALSE(store.HasPendingChanges());

  // A kill after a failed flush loses the change.
  store.SetString("SaveData", "v2");
  store.SetFailFlush(true);
  {
    LogCapture log;
    EXPECT_FALSE(store.Save());
  }
  // The kill falls back to the last flushed value: v1 was flushed above, v2 never was.
  store.SimulateKill();
  EXPECT_EQ(store.GetString("SaveData"), "v1");
}

}  // namespace
