/*
 * Tests FindTemplateFolder, which takes the program's folder and returns where tavlo.dat is found:
 * beside the program first, then prefix/share/calvora, or the program's folder when neither holds
 * it. Each case builds both folders under a fresh prefix and writes the file only where asked.
 */
#include "command/program_folder.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace calvora {
namespace {

using testing::TTempFolder;
using testing::WriteBytes;

// An installed tree: prefix/bin holds the program, prefix/share/calvora the data.
TEST(FindTemplateFolderTest, BesideTheProgramFirstThenTheSharedDataFolder) {
  struct TCase {
    const char* Name;
    bool Beside;
    bool Shared;
    const char* Expected; // relative to the prefix
  };
  const TCase cases[] = {
      {"portable copy only", true, false, "bin"},
      {"installed copy only", false, true, "share/calvora"},
      {"both: the portable copy wins", true, true, "bin"},
      {"neither: the program's folder, named in the error", false, false, "bin"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new temporary prefix for each case keeps one case's files out of the next.
    TTempFolder prefix;
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share/calvora");
    if (c.Beside) {
      WriteBytes(prefix / "bin/tavlo.dat", "T");
    }
    if (c.Shared) {
      WriteBytes(prefix / "share/calvora/tavlo.dat", "T");
    }
    EXPECT_EQ(FindTemplateFolder(prefix / "bin"), prefix / c.Expected);
  }
}

TEST(FindTemplateFolderTest, FolderNamedTavloDatIsNoTemplate) {
  TTempFolder prefix;
  // A directory with the template's name does not count as the template, so the search goes on to
  // the shared copy.
  std::filesystem::create_directories(prefix / "bin/tavlo.dat");
  std::filesystem::create_directories(prefix / "share/calvora");
  WriteBytes(prefix / "share/calvora/tavlo.dat", "T");
  EXPECT_EQ(FindTemplateFolder(prefix / "bin"), prefix / "share/calvora");
}

} // namespace
} // namespace calvora
