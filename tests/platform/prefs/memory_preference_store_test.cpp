/*
 * Takes one MemoryPreferenceStore through a chain of steps, each building on the state the last
 * one left. A new write replaces the old value together with its type, and deleting an absent key
 * does nothing.
 */
#include <gtest/gtest.h>

#include "platform/core/preference_store.h"

namespace tw {
namespace {

TEST(MemoryPreferenceStore, ReadsWritesDeletesWithTypedDefaults) {
  MemoryPreferenceStore store;
  EXPECT_FALSE(store.HasKey("Screen_Language"));
  EXPECT_EQ(store.GetInt("Screen_Language", -1), -1);
  store.SetInt("Screen_Language", 2);
  store.SetFloat("TIME", 8.8f);
  store.SetString("NAME", "x");
  EXPECT_EQ(store.GetInt("Screen_Language", -1), 2);
  EXPECT_EQ(store.GetFloat("TIME"), 8.8f);
  EXPECT_EQ(store.GetString("NAME"), "x");
  EXPECT_EQ(store.GetString("TIME", "d"), "d");  // another type reads as the default
  store.SetString("Screen_Language", "now a string");
  EXPECT_EQ(store.GetInt("Screen_Language", -1), -1);
  // Sorted by name, not in the order of writing, which was Screen_Language, TIME, NAME.
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"NAME", "Screen_Language", "TIME"}));
  store.DeleteKey("Screen_Language");
  store.DeleteKey("never there");
  store.Commit();
  EXPECT_FALSE(store.HasKey("Screen_Language"));
  EXPECT_EQ(store.Keys().size(), 2u);
}

}  // namespace
}  // namespace tw
