/*
 * Exercises a hash table that maps text labels to data, through its calls and, where the layout
 * matters, by reading its slots and probe counters directly. Tests build their own tables from a
 * start size, mode flags, a growth step, a maximum and an optional name. Calls that should be
 * refused run inside FailedChecks, whose whole list is compared, so one extra failed check also
 * breaks the test. The last test covers the string comparison alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "../unattended_boxes.h"
#include "korvel_Array.h"

using Checks = std::vector<std::string>;
using unattended::FailedChecks;
using Table = qelCHashArray<int>;

// The bound 2 * base + 1 may itself be the answer: 8 gives 17, already prime, while 512 gives 1025
// and the search goes on to 1031.
TEST(LabelHashArray, FirstPrimeIsTheSmallestPrimeNotBelowTwiceThePlusOne) {
  for (auto [base, prime] : {std::pair<DWORD, DWORD>{1, 3}, {2, 5}, {3, 7}, {8, 17}, {512, 1031}, {1025, 2053},
                             {1536, 3079}, {65535, 131071}})
    EXPECT_EQ(Table::FirstPrime(base), prime) << base;
}

TEST(LabelHashArray, HashFoldsCaseOnlyWhenTheModeComparesWithoutCase) {
  Table without(512, qelHASHARRAY_COPY, 1024, 65535, nullptr);
  Table with(512, qelHASHARRAY_COPY | qelHASHARRAY_CASE, 1024, 65535, nullptr);
  EXPECT_EQ(without.GetHash("abc"), 102559);
  EXPECT_EQ(without.GetHash("ABC"), 102559);
  EXPECT_EQ(with.GetHash("abc"), 102559);
  EXPECT_NE(with.GetHash("ABC"), 102559);
  EXPECT_EQ(without.GetHash(""), -1);
  // Bytes above 127 count as negative characters.
  EXPECT_EQ(without.GetHash("\xff"), -3);

  // 102559 % 1031 is 490, the slot read below. Another hash size would move the label, hence the
  // assertion first.
  ASSERT_EQ(without.GetHashSize(), 1031u);
  without.Add("abc");
  EXPECT_STREQ(without.m_lpLabelArray->m_lpData[490].m_lpszLabel, "abc");
}

TEST(LabelHashArray, StoresFindsAndRefusesDuplicates) {
  Table table(8, qelHASHARRAY_COPY, 1024, 65535, nullptr);
  DWORD hSpeed = table.Add("Speed", 10);
  DWORD hJump = table.Add("Jump", 20);
  EXPECT_EQ(hSpeed, 0x10000u);  // data slot 0, taken once
  EXPECT_EQ(hJump, 0x10001u);
  EXPECT_EQ(table["Speed"], 10);
  EXPECT_EQ(table["JUMP"], 20);
  EXPECT_EQ(table.GetData(hJump), 20);
  EXPECT_EQ(table.GetHandle("jump"), hJump);
  EXPECT_EQ(table.GetUsed(), 2u);

  DWORD hAgain = 0;
  // With case folded this is the label already stored. The add fails its check, yet still returns
  // the first handle and adds no entry.
  EXPECT_EQ(FailedChecks([&] { hAgain = table.Add("speed", 30); }), Checks{"nCtrlPos==-1"});
  EXPECT_EQ(hAgain, hSpeed);
  EXPECT_EQ(table.GetUsed(), 2u);

  EXPECT_EQ(FailedChecks([&] { table["Fall"] = 5; }), Checks{"nPos!=-1"});
  EXPECT_FALSE(table.Exists("Fall"));
  // The low word of a handle is the data slot, the high word how often it was taken. Here 0x10001
  // becomes 0x20001: still slot 1, but with a count that does not match, so the handle is refused.
  EXPECT_EQ(FailedChecks([&] { table.GetData(hJump + 0x10000); }), Checks{"IsValidHandle (hHandle)"});
  EXPECT_EQ(FailedChecks([&] { table.Add(nullptr); }), Checks{"lpszLabel!=0"});

  Table empty;
  EXPECT_EQ(FailedChecks([&] { empty.Add("x"); }), Checks{"m_lpLabelArray!=0"});
}

TEST(LabelHashArray, ModeDecidesCaseAndWhetherLabelsAreCopied) {
  Table folded(4, qelHASHARRAY_COPY, 1024, 65535, nullptr);
  folded.Add("SprUp");
  EXPECT_TRUE(folded.Exists("SPRUP"));
  EXPECT_EQ(FailedChecks([&] { folded.Add("SPRUP"); }), Checks{"nCtrlPos==-1"});

  Table cased(4, qelHASHARRAY_COPY | qelHASHARRAY_CASE, 1024, 65535, nullptr);
  cased.Add("SprUp");
  EXPECT_FALSE(cased.Exists("SPRUP"));
  EXPECT_TRUE(FailedChecks([&] { cased.Add("SPRUP"); }).empty());
  EXPECT_EQ(cased.GetUsed(), 2u);

  char label[] = "Mine";
  // Without the copy flag the table keeps the caller's pointer, so the label must outlive it.
  // Locals are destroyed in reverse order, which is why the array is declared first.
  Table kept(4, 0, 1024, 65535, nullptr);
  kept.Add(label);
  EXPECT_EQ(kept.m_lpLabelArray->m_lpData[kept.Find("Mine")].m_lpszLabel, label);
  folded.Add(label);
  const char* stored = folded.m_lpLabelArray->m_lpData[folded.Find("Mine")].m_lpszLabel;
  EXPECT_NE(stored, label);
  EXPECT_STREQ(stored, "Mine");
}

TEST(LabelHashArray, GrowsInStepsAndFindsEveryLabelAfterwards) {
  // The first label fills the table. The second adds a step of 1024, giving size 1025 and hash
  // size 2053. Labels placed for hash size 3 must then be found under 2053, and earlier handles
  // must stay valid.
  Table table(1, qelHASHARRAY_COPY, 1024, 65535, nullptr);
  DWORD hFirst = table.Add("first", 1);
  EXPECT_EQ(table.GetSize(), 1u);
  EXPECT_EQ(table.GetHashSize(), 3u);
  table.Add("second", 2);
  EXPECT_EQ(table.GetSize(), 1025u);
  EXPECT_EQ(table.GetHashSize(), 2053u);
  EXPECT_EQ(table["first"], 1);
  EXPECT_EQ(table["second"], 2);
  EXPECT_EQ(table.GetData(hFirst), 1);

  // Several more steps: every label keeps its own data.
  for (int i = 0; i < 5000; ++i) table.Add(("label" + std::to_string(i)).c_str(), i);
  // 5002 labels take five steps: 1 + 4 * 1024 is 4097, too few, and one more step gives 5121.
  EXPECT_EQ(table.GetSize(), 5121u);
  Checks failed = FailedChecks([&] {
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(table[("LABEL" + std::to_string(i)).c_str()], i);
  });
  EXPECT_TRUE(failed.empty());
  EXPECT_EQ(table["first"], 1);
}

TEST(LabelHashArray, TableAtItsMaximumRefusesTheNextLabel) {
  // A step of 0 leaves the new size at 2, so the growth check fails and the third label gets no
  // handle.
  Table table(2, qelHASHARRAY_COPY, 0, 0, nullptr);
  table.Add("a", 1);
  table.Add("b", 2);
  DWORD hRefused = 0;
  EXPECT_EQ(FailedChecks([&] { hRefused = table.Add("c", 3); }), Checks{"dwNewSize > m_dwSize"});
  EXPECT_EQ(hRefused, qelHASHARRAY_NOHANDLE);
  EXPECT_FALSE(table.Exists("c"));
  EXPECT_EQ(table["a"], 1);
  EXPECT_EQ(table["b"], 2);
}

TEST(LabelHashArray, AbsentLabelInTheSmallestTableIsNotSoughtForever) {
  // Hash size 3: a label on the occupied slot makes the search jump by 3.
  Table table(1, qelHASHARRAY_COPY, 1024, 65535, nullptr);
  table.Add("a");
  auto slot = [&](const std::string& s) { return std::abs(static_cast<long long>(table.GetHash(s.c_str()))) % 3; };
  std::string other = "b";
  while (slot(other) != slot("a")) other[0]++;
  EXPECT_TRUE(FailedChecks([&] { EXPECT_EQ(table.Find(other.c_str()), -1); }).empty());
}

TEST(LabelHashArray, ConstructionChecksItsSizes) {
  struct Case {
    DWORD min, step, max;
    const char* expression;
  };
  // Each row breaks a single condition. For example, 70000 comes with a maximum of 0, which
  // satisfies both checks on the maximum.
  for (const Case& c : {Case{0, 1024, 65535, "dwMinSize>0"}, Case{70000, 1024, 0, "dwMinSize<=65535"},
                        Case{10, 1024, 5, "(dwMaxSize==0)||(dwMaxSize>dwMinSize)"},
                        Case{10, 0, 100, "(dwMaxSize==0)||(dwSizeStep>0)"}}) {
    Table table;
    EXPECT_EQ(FailedChecks([&] { table.Construct(c.min, 2, c.step, c.max, nullptr); }), Checks{c.expression});
    // Still a usable table.
    table.Add("x", 4);
    EXPECT_EQ(table["x"], 4);
  }
}

TEST(LabelHashArray, SearchesEndingOnAnEmptySlotAreCountedOncePerSlot) {
  Table table(512, qelHASHARRAY_COPY, 1024, 65535, nullptr);
  int nPos = -1;
  EXPECT_EQ(table.GetPos(table.GetHash("abc"), "abc", &nPos), -1);
  EXPECT_EQ(nPos, 490);
  EXPECT_EQ(table.GetPos(table.GetHash("abc"), "abc", &nPos), -1);
  table.Find("abc");  // a plain lookup counts nothing
  table.Add("abc");   // the same empty slot again
  // Both GetPos misses and the add ended on slot 490, which counts once, at index 1 for a search
  // of one probe.
  EXPECT_EQ(table.m_DiagArray[1], 1ul);
  for (int i : {0, 2, 3, 4, 5, 6, 7}) EXPECT_EQ(table.m_DiagArray[i], 0ul) << i;
  EXPECT_EQ(table.GetPos(table.GetHash("abc"), "abc", &nPos), 490);
}

TEST(LabelHashArray, NamedTableLogsItsStatisticsWhenDestroyed) {
  {
    // The destructors write the statistics, so the log is read only after this block closes. 3
    // labels out of 65535 print as 00.00%, 2 out of 2 as 100.00%.
    Table table(512, qelHASHARRAY_COPY, 1024, 65535, "three labels");
    for (const char* label : {"Speed", "Jump", "Fall"}) table.Add(label);
    ASSERT_EQ(table.m_DiagArray[1], 3ul) << "the labels should each take one probe";
    Table fixed(2, qelHASHARRAY_COPY, 0, 0, "cannot grow");
    fixed.Add("a");
    fixed.Add("b");
  }
  std::string log = unattended::LogText();
  EXPECT_NE(log.find("qelCHashArray 'three labels' efficiency: 100.00 00.00 00.00 00.00 00.00 00.00 00.00 .. 00.00 %"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("qelCHashArray 'three labels' avg. shoot number: 01.00, max usage: 00.00%"), std::string::npos);
  // Usage of a table without a maximum is measured against its size.
  EXPECT_NE(log.find("qelCHashArray 'cannot grow' avg. shoot number: "), std::string::npos);
  EXPECT_NE(log.find("max usage: 100.00%"), std::string::npos);
}

TEST(StrEqual, FoldsOnlyTheLettersAToZ) {
  struct Case {
    const char* a;
    const char* b;
    int caseSensitive;
    int equal;
  };
  // The bracket and brace, like the two high bytes, differ by 0x20 just as A and a do, so folding
  // by that bit alone would wrongly match them. Null equals only null.
  for (const Case& c : {Case{"abc", "abc", 1, 1}, Case{"abc", "ABC", 1, 0}, Case{"abc", "ABC", 0, 1},
                        Case{"abc", "abcd", 0, 0}, Case{"", "", 0, 1}, Case{"[", "{", 0, 0},
                        Case{"\xc4", "\xe4", 0, 0}, Case{nullptr, nullptr, 0, 1}, Case{"a", nullptr, 0, 0}})
    EXPECT_EQ(qelStrEqual(c.a, c.b, c.caseSensitive), c.equal) << (c.a ? c.a : "null") << " " << (c.b ? c.b : "null");
}
