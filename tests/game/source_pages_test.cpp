// Statement numbers are a file's page times 1000 plus the line: every file of the routine
// that writes statements names a page of its own, and stays inside it (999 lines at most),
// so that no two statements of the routine share a number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(SourcePages, EachStatementFileHasAPageOfItsOwnAndFitsInIt) {
  const std::string page_line = "constexpr unsigned kSourcePage = ";
  std::map<int, std::string> owners;
  int statement_files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(VX_GAME_SOURCE_DIR)) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    bool writes_statements = false;
    std::vector<int> pages;
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
      ++lines;
      writes_statements = writes_statements || line == "#include \"game/statements.h\"";
      if (line.starts_with(page_line)) pages.push_back(std::stoi(line.substr(page_line.size())));
    }
    const std::string name = entry.path().filename().string();
    if (!writes_statements) continue;
    ++statement_files;
    ASSERT_EQ(pages.size(), 1u) << name << " names its page " << pages.size() << " times";
    EXPECT_GE(pages[0], 1) << name;
    EXPECT_LE(lines, 999) << name << " has outgrown its page of 1000 lines";
    const auto [owner, fresh] = owners.emplace(pages[0], name);
    EXPECT_TRUE(fresh) << name << " and " << owner->second << " share page " << pages[0];
  }
  EXPECT_GT(statement_files, 10) << "the routine's files were not found in " << VX_GAME_SOURCE_DIR;
}

}  // namespace
