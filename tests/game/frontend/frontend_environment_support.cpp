// Private surroundings for the front end's tests: the engine running without a
// window, the sample data volumes mounted and read by the outside libraries.
#include <gtest/gtest.h>

#include <string>

#include "korvel_Engine.h"
#include "korvel_VolFile.h"
#include "frontend_test_support.h"
#include "test_support.h"
#include "volume_source/volume_source.h"

namespace {

testing_support::PrivateEnvironment g_environment;

class EngineWithSampleData : public ::testing::Environment {
 public:
  void SetUp() override {
    qelNoWindowInitEngine();
    ASSERT_NE(qelCVolFile::MountPathList((std::string(ZEMBRA_DATA_DIR) + "/*.vol").c_str()), 0);
    InstallVolumeFileSource();
  }
  void TearDown() override {
    RemoveVolumeFileSource();
    qelCVolFile::Dismount(qelVOLFILE_ALL);
    qelNoWindowQuitEngine();
  }
};

const auto* g_engine = ::testing::AddGlobalTestEnvironment(new EngineWithSampleData);

}  // namespace
