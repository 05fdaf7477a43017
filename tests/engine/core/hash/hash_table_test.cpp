/*
 * Exercises the qelHashU functions from creation to destruction, checking both what calls return
 * and the table's own fields: numMax, numFill, the element pool and the cursor. Most tests create
 * a table, fill it through Put, read it back through Stored and destroy it at the end. Released
 * supplies a release callback that records the values leaving a table, and check_log::Watch
 * collects the expressions of failed argument checks. Key and Value generate texts of varied
 * length, so that bulk tests reach several storage forms at once. The tests share no table, so
 * they do not depend on their order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../check_log.h"
#include "korvel_Hash.h"

namespace {

// Records every value handed to the release callback (as text).
struct Released {
  std::vector<std::string> values;
  // The callback gets no length, so the value is read up to its first zero byte. This is why "one"
  // is stored with four bytes and not three.
  static void Kill(void* pData, void* pArg) {
    static_cast<Released*>(pArg)->values.push_back(static_cast<const char*>(pData));
  }
};

// The number keeps the keys distinct, while the dots vary the length: Key(0) is "key-0" with 5
// bytes, and Key(39) has 6 bytes and 39 dots, 45 in all. Lengths thus fall on both sides of the
// 24-byte limit for small buffers.
std::string Key(int i) { return "key-" + std::to_string(i) + std::string(i % 40, '.'); }
std::string Value(int i) { return "v" + std::to_string(i) + std::string(i % 30, '#'); }

// Returns a copy, so the result stays valid when the table later changes or moves its pool. A
// missing key gives the text "<missing>", which no test stores as a value.
std::string Stored(qelHashU* h, const std::string& key) {
  void* data = nullptr;
  DWORD bytes = 0;
  if (!qelHashUGet(h, key.c_str(), static_cast<int>(key.size()), &data, &bytes)) return "<missing>";
  return std::string(static_cast<const char*>(data), bytes);
}

// Passes positive lengths, so the table copies both key and value and temporaries may be handed
// in. The terminating zero is not counted. A failed assertion leaves only this helper; the calling
// test runs on.
void Put(qelHashU* h, const std::string& key, const std::string& value) {
  ASSERT_NE(qelHashUSet(h, key.data(), static_cast<int>(key.size()), value.data(),
                        static_cast<int>(value.size())),
            nullptr);
}

// The third argument turns letter folding on. "ABC" folded hashes like plain "abc", so folding
// goes to lower case. A length of 4 takes in the terminating zero and changes the result, so
// callers must count the zero the same way in each call.
TEST(HashU, HashValues) {
  EXPECT_EQ(qelHashUCalc("abc", 3, 0), 216777u);
  EXPECT_EQ(qelHashUCalc("ABC", 3, 1), 216777u);
  EXPECT_NE(qelHashUCalc("ABC", 3, 0), 216777u);
  EXPECT_EQ(qelHashUCalc("abc", 4, 0), 8339562u);
  EXPECT_EQ(qelHashUCalc("\xC4", 1, 1), qelHashUCalc("\xC4", 1, 0));
  EXPECT_EQ(qelHashUCalc("", 0, 0), 0u);
}

TEST(HashU, LongKeysSampledYetToldApart) {
  // 30 bytes: sampled are 0-5, 12-17 and 24-29; bytes 6-11 and 18-23 are not.
  std::string a(30, 'x'), b(30, 'x');
  // Positions 8 and 20 lie in the gaps between the sampled ranges, so the two keys differ but hash
  // alike. Position 13, changed further down, lies in the middle range and does alter the hash.
  a[8] = 'a';
  b[8] = 'b';
  b[20] = 'c';
  ASSERT_EQ(qelHashUCalc(a.data(), 30, 0), qelHashUCalc(b.data(), 30, 0));
  std::string c = a;
  c[13] = 'z';
  EXPECT_NE(qelHashUCalc(a.data(), 30, 0), qelHashUCalc(c.data(), 30, 0));

  // With equal hash values both keys share a bucket, so only a comparison of all their bytes can
  // keep them apart.
  qelHashU* h = qelHashUCreate(0, 0, qelValDontCare, nullptr);
  Put(h, a, "first");
  Put(h, b, "second");
  EXPECT_EQ(qelHashUSize(h), 2u);
  EXPECT_EQ(Stored(h, a), "first");
  EXPECT_EQ(Stored(h, b), "second");
  qelHashUDestroy(h);
}

// Names that differ only where the hash does not sample share one hash value: each
// is still found under any letter case (in a folding table), deleted alone, and the
// others stay.
TEST(HashU, ManyKeysSharingASampledHashFindTheirOwnValues) {
  // The text before the number takes positions 0 to 13, so the two digits fall on 14 and 15. The
  // name is 22 bytes long for numbers from 0 to 99; a third digit would change its length and move
  // the digits that follow.
  auto name = [](int i) {
    char text[32];
    std::snprintf(text, sizeof text, "gfx\\set03\\Tile%02d07.spr", i);  // bytes 14 and 15 unsampled
    return std::string(text);
  };
  auto upper = [](std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return s;
  };
  // Guards the premise of the test: if sampling changed, the names would spread over the buckets
  // and the long shared chain would no longer be tested.
  ASSERT_EQ(qelHashUCalc(name(1).data(), 22, 1), qelHashUCalc(name(99).data(), 22, 1));
  for (int fold : {0, 1}) {
    SCOPED_TRACE(fold);
    qelHashU* h = qelHashUCreate(0, fold, qelValDontCare, nullptr);
    for (int i = 0; i < 100; ++i) Put(h, name(i), Value(i));
    // Removing the even numbers takes entries out all along the one shared chain, so a badly
    // relinked neighbour would show up as a missing odd number.
    for (int i = 0; i < 100; i += 2) qelHashUDelete(h, name(i).c_str(), static_cast<int>(name(i).size()));
    EXPECT_EQ(qelHashUSize(h), 50u);
    for (int i = 0; i < 100; ++i) {
      EXPECT_EQ(Stored(h, name(i)), i % 2 ? Value(i) : "<missing>") << name(i);
      // An upper-case name is found only if the table folds and the number is odd. Without
      // folding, the same lookup has to miss even for keys that are present.
      EXPECT_EQ(Stored(h, upper(name(i))), fold && i % 2 ? Value(i) : "<missing>") << name(i);
    }
    qelHashUDestroy(h);
  }
}

// The hint is rounded up to a power of two: 9 gives 16 buckets and 1000 gives 1024. numMax is the
// highest bucket index, one less than the count, so it can also serve as the mask for a hash
// value. A fresh table has as many pool elements as buckets, and numOff is -1 while no iteration
// runs.
TEST(HashU, StartSizeIsAPowerOfTwoOfAtLeastEight) {
  for (auto [hint, buckets] : std::vector<std::pair<DWORD, DWORD>>{{0, 8}, {5, 8}, {8, 8}, {9, 16}, {1000, 1024}}) {
    qelHashU* h = qelHashUCreate(hint, 0, qelValDontCare, nullptr);
    EXPECT_EQ(h->numMax + 1, buckets) << hint;
    EXPECT_EQ(static_cast<DWORD>(h->pUsedMax - h->pUsedMin), buckets);
    EXPECT_EQ(h->numOff, -1);
    EXPECT_EQ(qelHashUDestroy(h), nullptr);
  }
}

TEST(HashU, GrowthKeepsEveryKeyAndValue) {
  qelHashU* h = qelHashUCreate(0, 0, qelValDontCare, nullptr);
  // One-byte keys and values stay inside their elements: exactly one element each.
  for (char k = 'a'; k < 'a' + 8; ++k) qelHashUSet(h, &k, 1, &k, 1);
  EXPECT_EQ(h->numMax, 7u);
  EXPECT_EQ(h->ppFree, h->ppFreeMin);  // the pool is used up
  char ninth = 'z';
  // The ninth key finds no free element and no spare bucket, so pool and buckets both double from
  // 8 to 16. The lookups after it prove that the keys were put into the right buckets again.
  qelHashUSet(h, &ninth, 1, &ninth, 1);
  EXPECT_EQ(h->numMax, 15u);
  EXPECT_EQ(h->pUsedMax - h->pUsedMin, 16);
  for (char k = 'a'; k < 'a' + 8; ++k) EXPECT_EQ(Stored(h, std::string(1, k)), std::string(1, k));
  EXPECT_EQ(Stored(h, "z"), "z");

  // Many keys of every form; the pool moves under small-buffer keys and values.
  for (int i = 0; i < 3000; ++i) Put(h, Key(i), Value(i));
  // Eight letters, "z" and 3000 generated keys make 3009.
  EXPECT_EQ(qelHashUSize(h), 3009u);
  EXPECT_GE(h->numMax + 1, 3009u);
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(Stored(h, Key(i)), Value(i)) << i;
  DWORD buckets = 0;
  // numFill counts the buckets in use, not the keys, so it is compared with a count of the
  // non-empty chains.
  for (DWORD i = 0; i <= h->numMax; ++i) buckets += h->ppList[i] != nullptr;
  EXPECT_EQ(h->numFill, buckets);
  qelHashUDestroy(h);
}

// The length picks the form. Keys of up to 4 bytes and values of up to 8 lie inside the element,
// longer ones of up to 24 bytes take a small buffer from the pool, and from 25 bytes on they get a
// block of their own. A negative length stores a reference to the caller's bytes instead, so these
// must outlive their use by the table.
TEST(HashU, StorageFormsOfKeysAndValues) {
  qelHashU* h = qelHashUCreate(0, 0, qelValDontCare, nullptr);
  struct Case {
    int keyLen, valLen;
    WORD keyFlags, valFlags;  // the form bits expected
  } cases[] = {
      {4, 8, qelHASHUKEYCOPY | qelHASHUKEYTINY, qelHASHUVALCOPY | 8},
      {5, 9, qelHASHUKEYCOPY | qelHASHUKEYSMALL, qelHASHUVALCOPY | qelHASHUVALSMALL},
      {24, 24, qelHASHUKEYCOPY | qelHASHUKEYSMALL, qelHASHUVALCOPY | qelHASHUVALSMALL},
      {25, 25, qelHASHUKEYCOPY, qelHASHUVALCOPY},
      {-3, -2, 0, 0},
      {-40, -40, 0, 0},
  };
  std::vector<std::string> keys, values;
  for (const Case& c : cases) {
    // The six lengths differ, so the loop over the iterator below can match a visited key to its
    // case. Iteration order follows the buckets and not the order of insertion.
    keys.push_back(std::string(static_cast<size_t>(std::abs(c.keyLen)), static_cast<char>('a' + keys.size())));
    values.push_back(std::string(static_cast<size_t>(std::abs(c.valLen)), static_cast<char>('A' + values.size())));
  }
  for (size_t i = 0; i < keys.size(); ++i)
    qelHashUSet(h, keys[i].data(), cases[i].keyLen, values[i].data(), cases[i].valLen);

  for (size_t i = 0; i < keys.size(); ++i) {
    const Case& c = cases[i];
    void* data = nullptr;
    // Lookups take the plain positive length, even for a key that was stored by reference with a
    // negative one.
    ASSERT_EQ(qelHashUGet(h, keys[i].data(), std::abs(c.keyLen), &data, nullptr), 1);
    // References are the caller's own bytes; copies are not.
    EXPECT_EQ(data == values[i].data(), c.valLen < 0) << i;
    values[i][0] = '!';  // changes show through references only
    EXPECT_EQ(static_cast<const char*>(data)[0] == '!', c.valLen < 0) << i;
  }
  const void* name = nullptr;
  int len = 0;
  while (qelHashUIter(h, &name, &len, nullptr, nullptr)) {
    size_t i = 0;
    while (keys[i].size() != static_cast<size_t>(len) || std::memcmp(keys[i].data(), name, len)) ++i;
    // pCElem is the element the cursor stands on, so the flags read here belong to the key just
    // returned.
    const WORD flags = h->pCElem->numFlags;
    EXPECT_EQ(flags & (qelHASHUKEYCOPY | qelHASHUKEYSMALL | qelHASHUKEYTINY), cases[i].keyFlags) << i;
    EXPECT_EQ(flags & (qelHASHUVALCOPY | qelHASHUVALSMALL | qelHASHUVALTINY), cases[i].valFlags) << i;
    EXPECT_EQ(name == keys[i].data(), cases[i].keyLen < 0) << i;
  }
  // Six elements and four small buffers: the pool has doubled once. Own blocks
  // are counted by their lengths on top of the three arrays.
  ASSERT_EQ(h->pUsedMax - h->pUsedMin, 16);
  // Pool and buckets grow separately: small buffers use up pool elements, but six keys still fit
  // eight buckets.
  ASSERT_EQ(h->numMax, 7u);
  const DWORD arrays = 16 * sizeof(qelHashUElem) + 16 * sizeof(void*) + 8 * sizeof(void*);
  EXPECT_EQ(qelHashUMemUsed(h), arrays + 25 + 25);
  qelHashUDestroy(h);
}

// A value leaves in three ways: replaced by a new one, deleted with its key, or still present when
// the table is destroyed. Each time the callback must get it exactly once and while it is still
// readable.
TEST(HashU, ReleaseCallbackSeesEveryValueThatLeaves) {
  Released released;
  qelHashU* h = qelHashUCreate(0, 0, Released::Kill, &released);
  Put(h, "a", std::string("one", 4));
  Put(h, "b", std::string("two", 4));
  Put(h, "c", std::string("a value longer than twenty-four bytes", 38));
  EXPECT_TRUE(released.values.empty());

  Put(h, "a", std::string("uno", 4));
  EXPECT_EQ(released.values, std::vector<std::string>{"one"});
  EXPECT_EQ(qelHashUSize(h), 3u);
  EXPECT_EQ(Stored(h, "a"), std::string("uno", 4));

  EXPECT_EQ(qelHashUDelete(h, "b", 1), nullptr);
  EXPECT_EQ(qelHashUDelete(h, "b", 1), nullptr);  // gone: nothing more happens
  EXPECT_EQ(released.values, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(qelHashUSize(h), 2u);

  qelHashUDestroy(h);
  // Destruction releases the rest in bucket order, so the comparison ignores order but still
  // counts duplicates.
  std::multiset<std::string> all(released.values.begin(), released.values.end());
  EXPECT_EQ(all, (std::multiset<std::string>{"one", "two", "uno",
                                             "a value longer than twenty-four bytes"}));
}

TEST(HashU, ValueMayBeSetFromItsOwnStoredCopy) {
  qelHashU* h = qelHashUCreate(0, 0, qelValDontCare, nullptr);
  // One length for each form of copy: 6 inside the element, 20 in a small buffer, 60 in its own
  // block. The source is the very storage being replaced, so the old bytes must not be given up
  // before they have been copied.
  for (int len : {6, 20, 60}) {
    std::string v(static_cast<size_t>(len), 'q');
    void* stored = qelHashUSet(h, "k", 1, v.data(), len);
    stored = qelHashUSet(h, "k", 1, stored, len);
    EXPECT_EQ(std::string(static_cast<const char*>(stored), static_cast<size_t>(len)), v);
  }
  qelHashUDestroy(h);
}

TEST(HashU, LetterFoldingCoversAToZOnly) {
  qelHashU* h = qelHashUCreate(0, 1, qelValDontCare, nullptr);
  Put(h, "Hero.Sprite", "1");
  Put(h, "HERO.SPRITE", "2");
  EXPECT_EQ(qelHashUSize(h), 1u);
  EXPECT_EQ(Stored(h, "hero.sprite"), "2");
  // These two bytes differ by 32, as a letter and its other case do in ASCII, yet they lie outside
  // A to Z and must stay two keys. Together with the hero key that makes three.
  Put(h, "\xC4", "upper");
  Put(h, "\xE4", "lower");
  EXPECT_EQ(qelHashUSize(h), 3u);
  EXPECT_EQ(Stored(h, "\xC4"), "upper");
  qelHashUDestroy(h);

  qelHashU* exact = qelHashUCreate(0, 0, qelValDontCare, nullptr);
  Put(exact, "Key", "1");
  EXPECT_FALSE(qelHashUExists(exact, "KEY", 3));
  EXPECT_TRUE(qelHashUExists(exact, "Key", 3));
  qelHashUDestroy(exact);
}

TEST(HashU, CursorVisitsEachKeyOnce) {
  qelHashU* h = qelHashUCreate(0, 0, qelValDontCare, nullptr);
  std::map<std::string, std::string> expected;
  for (int i = 0; i < 50; ++i) {
    Put(h, Key(i), Value(i));
    expected[Key(i)] = Value(i);
  }
  for (int pass = 0; pass < 2; ++pass) {  // an ended iteration starts over
    std::map<std::string, std::string> seen;
    const void* name;
    int len;
    void* data;
    DWORD bytes;
    while (qelHashUIter(h, &name, &len, &data, &bytes))
      EXPECT_TRUE(seen.emplace(std::string(static_cast<const char*>(name), len),
                               std::string(static_cast<const char*>(data), bytes)).second);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(h->numOff, -1);
  }
  qelHashUDestroy(h);
}

TEST(HashU, DeletingDuringIterationRemovesAll) {
  Released released;
  qelHashU* h = qelHashUCreate(0, 0, Released::Kill, &released);
  for (int i = 0; i < 40; ++i) Put(h, Key(i), Value(i) + std::string(1, '\0'));
  const void* name;
  int len;
  int visited = 0;
  while (qelHashUIter(h, &name, &len, nullptr, nullptr)) {
    // The name points into the table, so it is copied before its entry is deleted.
    std::string key(static_cast<const char*>(name), len);
    // The cursor still stands on this element and needs it to move on. The next qelHashUIter call
    // or a reset finishes the removal, which is why numFill is checked after the loop.
    qelHashUDelete(h, key.data(), len);
    ++visited;
  }
  EXPECT_EQ(visited, 40);
  EXPECT_EQ(qelHashUSize(h), 0u);
  EXPECT_EQ(h->numFill, 0u);
  EXPECT_EQ(released.values.size(), 40u);
  for (DWORD i = 0; i <= h->numMax; ++i) EXPECT_EQ(h->ppList[i], nullptr);

  // A reset after deleting the current key takes it out too.
  Put(h, "x", "1");
  ASSERT_TRUE(qelHashUIter(h, nullptr, nullptr, nullptr, nullptr));
  qelHashUDelete(h, "x", 1);
  qelHashUIterReset(h);
  EXPECT_EQ(h->numFill, 0u);
  EXPECT_FALSE(qelHashUIter(h, nullptr, nullptr, nullptr, nullptr));
  qelHashUDestroy(h);
}

TEST(HashU, CursorFollowsThePoolWhenKeysAreAdded) {
  qelHashU* h = qelHashUCreate(0, 0, qelValDontCare, nullptr);
  Put(h, "first", "1");
  const void* name;
  int len;
  ASSERT_TRUE(qelHashUIter(h, &name, &len, nullptr, nullptr));
  // Remembered to prove that the pool was reallocated. The cursor element must then have been
  // moved along with it, or it would point into the old block.
  qelHashUElem* before = h->pUsedMin;
  for (int i = 0; i < 100; ++i) Put(h, Key(i), Value(i));
  ASSERT_NE(h->pUsedMin, before);  // the pool moved
  EXPECT_GE(h->pCElem, h->pUsedMin);
  EXPECT_LT(h->pCElem, h->pUsedMax);
  int more = 0;
  while (qelHashUIter(h, &name, &len, nullptr, nullptr)) ++more;
  // New keys may land in buckets before or after the cursor, so how many are still visited is
  // open. The first key has already been returned, which leaves 100 at most.
  EXPECT_LE(more, 100);
  qelHashUDestroy(h);
}

TEST(HashU, DumpWritesOneLinePerKey) {
  qelHashU* h = qelHashUCreate(0, 0, qelValDontCare, nullptr);
  static const char kRef[] = "ref";
  qelHashUSet(h, "abc", 4, "xyz", 4);
  qelHashUSet(h, kRef, -4, kRef, -4);
  std::vector<std::string> lines;
  auto collect = [](LPCSTR line, std::uintptr_t arg) {
    reinterpret_cast<std::vector<std::string>*>(arg)->push_back(line);
    return 1;
  };
  EXPECT_EQ(qelHashUDump(h, collect, reinterpret_cast<std::uintptr_t>(&lines)), 0);
  ASSERT_EQ(lines.size(), 3u);
  char header[128];
  std::snprintf(header, sizeof header, "HashU %p (Keys: 2, Fill: %u, Size: 8)", static_cast<void*>(h),
                static_cast<unsigned>(h->numFill));
  EXPECT_EQ(lines[0], header);
  // Lines come in bucket order, which depends on the hash values, so all but the header are
  // compared as a set.
  std::set<std::string> rest(lines.begin() + 1, lines.end());
  char own[128], ref[128];
  // The number in front is the bucket, the hash masked with 7 for eight buckets. Copied texts
  // stand in plain quotes, references get an ampersand before them.
  std::snprintf(own, sizeof own, "%6u: %24s => %-24s", qelHashUCalc("abc", 4, 0) & 7, "\"abc\"", "\"xyz\"");
  std::snprintf(ref, sizeof ref, "%6u: %24s => %-24s", qelHashUCalc("ref", 4, 0) & 7, "&\"ref\"", "&\"ref\"");
  EXPECT_EQ(rest, (std::set<std::string>{own, ref}));
  qelHashUDestroy(h);
}

TEST(HashU, BadArgumentsAreReportedAndRefused) {
  qelHashU* h = qelHashUCreate(0, 0, qelValDontCare, nullptr);
  check_log::Watch watch;
  // 65536 bytes is the first length refused; 65535 would still pass the check.
  std::string huge(64 * 1024, 'k');
  EXPECT_EQ(qelHashUSet(h, huge.data(), static_cast<int>(huge.size()), "v", 1), nullptr);
  EXPECT_EQ(qelHashUSet(h, nullptr, 3, "v", 1), nullptr);
  EXPECT_EQ(qelHashUSet(h, "k", 1, nullptr, 5), nullptr);
  // A negative length means a reference only when storing; a lookup refuses it.
  EXPECT_EQ(qelHashUGet(h, "k", -1, nullptr, nullptr), 0);
  EXPECT_EQ(qelHashUSize(h), 0u);
  EXPECT_EQ(watch.Expressions(), (std::vector<std::string>{"numLen < 64*1024", "pName || ! numLen",
                                                           "pData || ! numBytes", "numLen >= 0"}));
  qelHashUDestroy(h);
}

}  // namespace
