/*
 * Makes a uniquely named folder under the system temporary directory and removes it with its
 * contents on destruction. Also lists this process's descriptors that point at a given file.
 */
#include "tests/support/temp_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace testing_support {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "vx-test-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, so pattern must be a writable string and holds the final
  // name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
  // mkdtemp creates the folder as 0700; this widens it to 0755.
  fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ignored);
}

std::vector<int> descriptors_of(const std::string& path) {
  std::vector<int> found;
  std::error_code ec;
  // Canonical form matches the absolute targets held by /proc/self/fd links; a path that does not
  // exist gives an empty list.
  const fs::path want = fs::canonical(path, ec);
  if (ec) return found;
  // Each entry is named by its descriptor number and links to the file that descriptor refers to.
  for (const fs::directory_entry& e : fs::directory_iterator("/proc/self/fd")) {
    const fs::path target = fs::read_symlink(e.path(), ec);
    if (!ec && target == want) found.push_back(std::stoi(e.path().filename().string()));
  }
  return found;
}

}  // namespace testing_support
