// Numbered series of files: the paths in the order of their numbers, or an empty
// array when the files are no unbroken series.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../../core/unattended_boxes.h"
#include "../folder_fixture.h"
#include "korvel_PathFinder.h"

using storage_test::InFolder;

namespace {

std::vector<std::string> Series(LPCSTR folder, LPCSTR filter) {
  LPSTR* paths = qelNumFilesAlloc(folder, filter);
  EXPECT_NE(paths, nullptr);
  std::vector<std::string> found;
  for (LPSTR* p = paths; p && *p; ++p) found.push_back(*p);
  EXPECT_EQ(qelNumFilesFree(paths), nullptr);
  return found;
}

TEST(NumberedFiles, SeriesGapsAndOrder) {
  struct Case {
    std::vector<const char*> files;
    std::vector<std::string> expected;  // below the folder "s"
  };
  const std::vector<Case> cases = {
      {{"shot1.png", "shot2.png", "shot3.png"}, {"shot1.png", "shot2.png", "shot3.png"}},
      {{"shot1.png", "shot3.png"}, {}},                                   // a gap
      {{"shot10.png", "shot9.png", "shot11.png"}, {"shot9.png", "shot10.png", "shot11.png"}},
      {{"shot01.png", "shot1.png"}, {}},                                  // a repeat
      {{"shot1.png", "shot2.png", "shotX.png"}, {}},                      // not a number
      {{"shot.png", "shot1.png"}, {}},                                    // no number at all
      {{"a1.png", "b2.png"}, {}},                                         // nothing shared
      {{"only7.png"}, {"only7.png"}},                                     // too few to judge
      {{}, {}},
      {{"f,1.dat", "f,2.dat", "f,3.dat"}, {"f,1.dat", "f,2.dat", "f,3.dat"}},  // delimiters in names
      {{"x5", "x6"}, {"x5", "x6"}},                                       // no extension
  };
  for (const Case& c : cases) {
    InFolder here;
    std::filesystem::create_directory(here.File("s"));
    for (const char* name : c.files) testing_support::WriteFile(here.File(std::string("s/") + name), "");
    testing_support::WriteFile(here.File("s/other.txt"), "");  // left out by the filter
    std::vector<std::string> expected;
    for (const std::string& name : c.expected) expected.push_back("s/" + name);
    EXPECT_EQ(Series("s", c.files.empty() || std::string(c.files[0]).find('.') != std::string::npos
                              ? "*.png;*.dat"
                              : "x*"),
              expected)
        << (c.files.empty() ? "(none)" : c.files[0]);
  }
}

}  // namespace
