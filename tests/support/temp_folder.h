// A fresh temporary folder per test (never the project folder), removed with its
// contents afterwards, and a look at which descriptors of this process refer to a file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class TempFolder {
 public:
  // Made with mode 0755, so that a test running as another user can still reach it.
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The descriptor numbers of this process whose file is `path`.
std::vector<int> descriptors_of(const std::string& path);

}  // namespace testing_support
