// The readers of "Banners" and "LettersCode", and the banner table read from the
// sample data.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "texts/banners.h"
#include "texts/text_file_readers.h"

namespace {

using Records = std::map<std::string, std::string>;

// Records reach the map through a callback in file order, so a later one replaces an earlier one
// with the same key. The reader's own result, whether the file began with '#', is handed out only
// when asked for.
Records ReadAll(const std::string& bytes, bool* firstHash = nullptr) {
  Records records;
  const bool first = frontend::ReadBanners(frontend::BytesSource(bytes),
                                           [&](const std::string& k, const std::string& v) { records[k] = v; });
  if (firstHash) *firstHash = first;
  return records;
}

// One case traced, "#k@v#gap#n#m#@": the at sign ends the key k, '#' ends the value v, "gap" is
// skipped up to the next '#', which opens the key n with the value m, and the last at sign ends
// the file.
TEST(BannersReader, ReadsRecordsAsTheFormatSays) {
  struct Case {
    const char* name;
    std::string bytes;
    Records expected;
  } cases[] = {
      {"only the markers", "#@", {}},
      {"one record", "#Hi#Hello there#\n@", {{"Hi", "Hello there"}}},
      {"spaces after a kept byte become one", "#a   b#x    y  z#@", {{"a b", "x y z"}}},
      {"a field that starts with spaces keeps two", "#   k#  v#@", {{"  k", "  v"}}},
      {"line breaks between records are skipped, inside a field kept",
       "#a#one\ntwo#\r\n\r\n#b#three#@",
       {{"a", "one\ntwo"}, {"b", "three"}}},
      {"a key ended by an at sign is followed by its value", "#k@v#gap#n#m#@", {{"k", "v"}, {"n", "m"}}},
      {"a later record replaces the value of the same label", "#k#first# #k#second#@", {{"k", "second"}}},
      {"no end marker: the file's end stops the gap", "#a#b#\n\n", {{"a", "b"}}},
      {"the file ends inside a value: the record is dropped", "#a#b#\n#c#unfinish", {{"a", "b"}}},
      {"the file ends inside a key", "#abc", {}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAll(c.bytes), c.expected) << c.name;
}

TEST(BannersReader, AFirstByteOtherThanHashIsReportedAndTakenAsOne) {
  bool firstHash = true;
  // The at sign is used up in place of the '#', so it does not act as the end marker; the file
  // simply ends with no record.
  EXPECT_EQ(ReadAll("@", &firstHash), Records{});
  EXPECT_FALSE(firstHash);
  EXPECT_EQ(ReadAll("xk#v#@", &firstHash), (Records{{"k", "v"}}));
  EXPECT_FALSE(firstHash);
}

// In "xy#\nz##" the first '#' makes the line break a plain character and the closing pair ends the
// list; a single '#' at the file's end adds nothing.
TEST(LettersCodeReader, ReadsCharactersInFrameOrder) {
  struct Case {
    std::string bytes;
    std::string letters;
  } cases[] = {
      {"xy#\nz##", "xy\nz"},      // '#' takes the byte after it, two end the file
      {"#abc##", ""},             // a first '#' means no characters
      {"ab##cd", "ab"},
      {"abc", "abc"},             // no end marker: the file's end
      {"ab#", "ab"},
      {"a#@b##", "a@b"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(frontend::ReadLettersCode(frontend::BytesSource(c.bytes)), c.letters) << c.bytes;
}

TEST(Banners, TheTableHoldsTheSampleDataTextsUntilEmptied) {
  CBanners banners;
  EXPECT_EQ(banners.Load(), 0);
  std::string text;
  ASSERT_TRUE(banners.Find("Welcome", text));
  EXPECT_EQ(text, "Welcome to Zembra Tangerox!");
  // A lower bound, so that the sample data may gain texts without breaking the test.
  EXPECT_GE(banners.Size(), 4u);
  EXPECT_EQ(banners.RemoveAll(), 0);
  EXPECT_EQ(banners.Size(), 0u);
  EXPECT_FALSE(banners.Find("Welcome", text));
}

TEST(Banners, AFileOfOnlyAnAtSignGivesAnEmptyTable) {
  CBanners banners;
  banners.LoadFromBytes("@");  // reported, then read on
  EXPECT_EQ(banners.Size(), 0u);
  // The same object is loaded again after the odd file, and the key's three spaces are stored as
  // one.
  banners.LoadFromBytes("#a   b#c#@");
  std::string text;
  ASSERT_TRUE(banners.Find("a b", text));
  EXPECT_EQ(text, "c");
}

}  // namespace
