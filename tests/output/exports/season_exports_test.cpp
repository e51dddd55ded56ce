/*
 * Tests PrepareExports and WriteExports on a two-team season with one game. Preparing builds every
 * requested file in memory, writes nothing, and refuses a request that names one file for two
 * outputs. Writing either puts every file in place, making folders as needed, or on a failure
 * leaves the folder as it was. Calendars are checked only when ICalendarSupported says the build
 * has them.
 */
#include "output/exports/season_exports.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "output/exports/ical_export.h"
#include "support/export_fixture.h"
#include "support/temp_folder.h"

namespace calvora {
namespace {

using namespace std::chrono;
using testing::FileNames;
using testing::ReadBytes;
using testing::TTempFolder;
using testing::WriteBytes;

constexpr sys_seconds Stamp = sys_days{2026y / January / 1};

class SeasonExportsTest : public ::testing::Test {
protected:
  TTempFolder FFolder;
  std::unique_ptr<TSeason> FSeason = testing::MakeSeason({"BOS", "NYA"}, 2);

  // Books one game between the two teams.
  void SetUp() override { testing::Book(*FSeason, 2, 1, 1, 1); }

  // Every export this build can write: a build without libical leaves out the calendars.
  static TExportRequest AllFour(const std::filesystem::path& folder) {
    // The fields run CSV path, calendar folder, Retrosheet path and JSON path; an empty string
    // asks for no output of that kind.
    return {(folder / "s.csv").string(), ICalendarSupported() ? (folder / "cal").string() : "",
            (folder / "SKED.TXT").string(), (folder / "s.json").string()};
  }

  // The names in a folder with every export written, and the calendar folder when there is one.
  static std::vector<std::string> WithCalendars(std::vector<std::string> names) {
    if (ICalendarSupported()) {
      names.push_back("cal");
      std::sort(names.begin(), names.end());
    }
    return names;
  }
};

TEST_F(SeasonExportsTest, WritesEveryFileAskedForAndMakesTheFolders) {
  std::vector<TExportFile> files;
  const TExportRequest request = AllFour(FFolder / "new" / "deeper");
  // The third argument lists files that other outputs already write; the prepared files come back
  // in files.
  ASSERT_TRUE(PrepareExports(*FSeason, request, {FFolder / "schedule.txt"}, Stamp, files));
  EXPECT_TRUE(FileNames(FFolder.Path()).empty()) << "nothing is written while preparing";
  ASSERT_TRUE(WriteExports(files));
  EXPECT_EQ(FileNames(FFolder / "new" / "deeper"), WithCalendars({"SKED.TXT", "s.csv", "s.json"}));
  if (ICalendarSupported()) {
    EXPECT_EQ(FileNames(FFolder / "new" / "deeper" / "cal"),
              (std::vector<std::string>{"BOS.ics", "NYA.ics", "league.ics"}));
  }
}

TEST_F(SeasonExportsTest, NoExportTakesAnotherOutputsFile) {
  const std::string report = (FFolder / "schedule.txt").string();
  struct TCase {
    TExportRequest Request;
    std::string Named; // the file named twice
  };
  // The cases cover the report path itself, a path that reaches schedule.dat through x/.. and so
  // must match after normalizing, and one path given for both CSV and JSON.
  std::vector<TCase> cases = {
      {{report, "", "", ""}, report},                                  // the report
      {{"", "", (FFolder / "x" / ".." / "schedule.dat").string(), ""}, // OOTP3's file
       (FFolder / "x" / ".." / "schedule.dat").string()},
      {{(FFolder / "a").string(), "", "", (FFolder / "a").string()}, (FFolder / "a").string()},
  };
#ifdef _WIN32
  // Windows' file names ignore case.
  cases.push_back({{(FFolder / "a.csv").string(), "", "", (FFolder / "A.CSV").string()},
                   (FFolder / "A.CSV").string()});
#endif
  if (ICalendarSupported()) {
    // With the calendar folder set to the test folder, its league.ics clashes with the CSV path.
    cases.push_back({{(FFolder / "league.ics").string(), FFolder.Path().string(), "", ""},
                     (FFolder / "league.ics").string()});
  }
  for (const auto& row : cases) {
    std::vector<TExportFile> files;
    const TFileResult result =
        PrepareExports(*FSeason, row.Request,
                       {report, FFolder / "schedule.dat", FFolder / "league.dat"}, Stamp, files);
    EXPECT_FALSE(result) << row.Named;
    EXPECT_EQ(result.Message,
              "Cannot write \"" + row.Named + "\": the file is named for two outputs");
    // A refused request hands back no files.
    EXPECT_TRUE(files.empty());
  }
}

TEST_F(SeasonExportsTest, AFailureWritesNoneOfThem) {
  WriteBytes(FFolder / "s.csv", "the user's csv");
  std::filesystem::create_directory(FFolder / "s.json"); // a folder in the way of the last one
  std::vector<TExportFile> files;
  // Preparation succeeds; the folder sitting at s.json is only met when writing.
  ASSERT_TRUE(PrepareExports(*FSeason, AllFour(FFolder.Path()), {}, Stamp, files));

  const TFileResult result = WriteExports(files);
  EXPECT_FALSE(result);
  EXPECT_EQ(result.Message,
            "Cannot write \"" + (FFolder / "s.json").string() + "\": Is a directory");
  // The CSV target keeps its old bytes even though its export was prepared successfully.
  EXPECT_EQ(ReadBytes(FFolder / "s.csv"), "the user's csv");
  // The calendars' folder, made for the run, went with it.
  EXPECT_EQ(FileNames(FFolder.Path()), (std::vector<std::string>{"s.csv", "s.json"}));
}

} // namespace
} // namespace calvora
