// A program linked to the engine loads no toolkit until it shows a dialog: wxWidgets and
// GTK live in the platform's dialog module, opened on the first dialog. Nor does it load
// SDL until it starts a window, sound, a timer or input: the platform opens SDL then.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "test_support.h"

namespace {

bool NamesAToolkit(const std::string& text) {
  return text.find("libgtk") != std::string::npos || text.find("libwx_") != std::string::npos ||
         text.find("libgdk") != std::string::npos;
}

bool NamesSdl(const std::string& text) { return text.find("libSDL2") != std::string::npos; }

// This program links the release engine and shows no dialog, window or sound.
TEST(EngineLoads, AProgramThatShowsNoDialogMapsNoToolkitAndNoSdl) {
  std::ifstream maps("/proc/self/maps");
  std::stringstream all;
  all << maps.rdbuf();
  ASSERT_NE(all.str().find("libkorvel_R.so"), std::string::npos);
  EXPECT_FALSE(NamesAToolkit(all.str())) << all.str();
  EXPECT_FALSE(NamesSdl(all.str())) << all.str();
}

TEST(EngineLoads, NeitherEngineLibraryNeedsTheToolkitOrSdl) {
  for (const char* library : {"libkorvel_O.so", "libkorvel_R.so"}) {
    auto run = testing_support::RunProgram("/usr/bin/ldd", {testing_support::BinPath(library)}, {});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(NamesAToolkit(run.output)) << library << ":\n" << run.output;
    EXPECT_FALSE(NamesSdl(run.output)) << library << ":\n" << run.output;
  }
  // The dialogs are beside them, in their module.
  auto run = testing_support::RunProgram("/usr/bin/ldd", {testing_support::BinPath("libplatform_wx.so")}, {});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("libwx_"), std::string::npos) << run.output;
}

}  // namespace
