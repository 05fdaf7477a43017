/*
 * Checks qelCHash, the typed wrapper over the qelHashU table, with text keys and with values of
 * several types. Flags and start size reach it in one constructor argument, which it turns into
 * signs for the key and value lengths and a folding flag. GetTable opens the way to the table
 * beneath, so the tests can confirm how entries were really stored.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../check_log.h"
#include "korvel_Hash.h"

namespace {

TEST(TypedHash, TextKeysWithTheirZero) {
  qelCHash<const char*, int> table(0);
  EXPECT_EQ(table.m_nKeySign, 1);
  EXPECT_EQ(table.m_nValueSign, 1);
  EXPECT_EQ(table.m_nFlags, 0);
  char key[] = "Hero";
  table.Set(key, 7);
  key[0] = 'Z';  // the table holds its own copy
  EXPECT_TRUE(table.Exists("Hero"));
  EXPECT_FALSE(table.Exists("Her"));
  EXPECT_EQ(table.Get("Hero"), 7);

  // "Hero" with its zero is 5 bytes: a small buffer; the 4-byte value lies in the element.
  const char* k = nullptr;
  int v = 0;
  ASSERT_TRUE(table.Iter(&k, &v));
  EXPECT_STREQ(k, "Hero");
  EXPECT_EQ(v, 7);
  // Read while the cursor stands on the entry, before the next Iter ends the iteration. The bits
  // under qelHASHUVALTINY hold the value's length, here 4.
  const WORD flags = table.GetTable()->pCElem->numFlags;
  EXPECT_TRUE(flags & qelHASHUKEYSMALL);
  EXPECT_EQ(flags & qelHASHUVALTINY, 4);
  EXPECT_FALSE(table.Iter(nullptr, nullptr));

  table.Set("abc", 1);
  // Stored under its four bytes, terminating zero included.
  EXPECT_EQ(qelHashUExists(table.GetTable(), "abc", 4), 1);
  EXPECT_EQ(qelHashUExists(table.GetTable(), "abc", 3), 0);
  table.Delete("Hero");
  EXPECT_EQ(table.Size(), 1u);
}

TEST(TypedHash, MissingKeyIsReported) {
  qelCHash<const char*, void*> table(0);
  check_log::Watch watch;
  // A missing key yields a null value but also fails a check, so code that is unsure of a key asks
  // Exists first.
  EXPECT_EQ(table.Get("nothing"), nullptr);
  EXPECT_EQ(watch.Expressions(), std::vector<std::string>{"blnOK"});
}

TEST(TypedHash, ReferencesAndFolding) {
  static const char kName[] = "Level1.Lvl";
  struct Entry {
    const void* first;
    const void* second;
  };
  Entry entry{kName, nullptr};
  // The start size shares the argument with the flags: 100 is rounded up to 128 buckets, so numMax
  // is 127.
  qelCHash<const char*, Entry> byRef(qelHASHKEYREF | qelHASHNOCASE | qelHASHVALREF | 100);
  EXPECT_EQ(byRef.m_nKeySign, -1);
  EXPECT_EQ(byRef.m_nValueSign, -1);
  EXPECT_EQ(byRef.m_nFlags, 1);
  EXPECT_EQ(byRef.GetTable()->numMax, 127u);
  byRef.Set(kName, entry);
  // The table holds the address of entry, so this change shows in the next Get, and entry has to
  // live as long as the table uses it.
  entry.second = &entry;  // the table sees the caller's value
  Entry got = byRef.Get("LEVEL1.LVL");
  EXPECT_EQ(got.first, kName);
  EXPECT_EQ(got.second, &entry);
  const char* k = nullptr;
  ASSERT_TRUE(byRef.Iter(&k, nullptr));
  EXPECT_EQ(k, kName);
}

TEST(TypedHash, ManyEntriesSurviveGrowth) {
  qelCHash<const char*, std::uintptr_t> table(0);
  std::map<std::string, std::uintptr_t> expected;
  for (std::uintptr_t i = 0; i < 500; ++i) {
    std::string key = "sprite" + std::to_string(i * 7919);
    // The key text dies at the end of each pass, which works because this table copies its keys.
    table.Set(key.c_str(), i);
    expected[key] = i;
  }
  EXPECT_EQ(table.Size(), 500u);
  for (const auto& [key, value] : expected) ASSERT_EQ(table.Get(key.c_str()), value);
  std::map<std::string, std::uintptr_t> seen;
  const char* k;
  std::uintptr_t v;
  while (table.Iter(&k, &v)) seen[k] = v;
  EXPECT_EQ(seen, expected);
}

}  // namespace
