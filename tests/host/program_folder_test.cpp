// Start-up's choice of folder: the program's own folder; when its path cannot be read or
// the folder entered, the folder of argv[0] when it names one, else the folder it was
// started from; a failure is said in one line.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/real_host/program_folder.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace host_test {
namespace {

namespace fs = std::filesystem;

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(temp.path() / "program");
    fs::create_directories(temp.path() / "started");
    fs::create_directories(temp.path() / "other");
    fs::create_symlink(temp.path() / "program" / "vx208", temp.path() / "good_link");
    fs::create_symlink(temp.path() / "gone" / "vx208", temp.path() / "gone_link");
    fs::current_path(temp.path() / "started");
  }
  void TearDown() override { fs::current_path(before); }

  std::string link(const char* name) const { return (temp.path() / name).string(); }

  const fs::path before = fs::current_path();
  testing_support::TempFolder temp;
};

TEST_F(ProgramFolderTest, TheProgramsOwnFolderQuietly) {
  const std::string argv0 = (temp.path() / "other" / "vx208").string();
  const platform::ProgramFolder folder = platform::enter_program_folder(link("good_link").c_str(), argv0.c_str());
  EXPECT_EQ(fs::current_path(), fs::canonical(temp.path() / "program"));
  EXPECT_EQ(folder.message, "");
  EXPECT_EQ(folder.program_name, "vx208");
}

struct FallbackCase {
  const char* name;
  const char* self_link;  // in the temporary folder
  const char* argv0;      // "@" stands for the temporary folder
  const char* folder;     // where the program goes on, in the temporary folder
  const char* says;       // what the one line says
};

class ProgramFolderFallback : public ProgramFolderTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(ProgramFolderFallback, SaysSoInOneLineAndGoesOnWhereItSays) {
  const FallbackCase& c = GetParam();
  std::string argv0 = c.argv0;
  if (argv0.starts_with("@")) argv0 = temp.path().string() + argv0.substr(1);
  const platform::ProgramFolder folder = platform::enter_program_folder(link(c.self_link).c_str(), argv0.c_str());
  EXPECT_EQ(fs::current_path(), fs::canonical(temp.path() / c.folder));
  EXPECT_EQ(folder.message.find('\n'), std::string::npos);
  EXPECT_TRUE(folder.message.starts_with("vx208: ")) << folder.message;
  EXPECT_NE(folder.message.find(c.says), std::string::npos) << folder.message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFolderFallback,
    ::testing::Values(
        FallbackCase{"unreadable_path_argv0_folder", "no_link", "@/other/vx208", "other", "using the folder"},
        FallbackCase{"unreadable_path_bare_argv0", "no_link", "vx208", "started", "stay in the folder it was started"},
        FallbackCase{"folder_gone_argv0_folder", "gone_link", "@/other/vx208", "other", "cannot enter the program's folder"},
        FallbackCase{"folder_gone_bare_argv0", "gone_link", "vx208", "started", "stay in the folder it was started"},
        FallbackCase{"argv0_folder_gone_too", "no_link", "@/gone/vx208", "started", "cannot read the program's own path"}),
    testing_support::ByCaseName());

}  // namespace
}  // namespace host_test
