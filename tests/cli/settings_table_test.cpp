// The pinned table of settings: every row of tests/data/settings_table.json (made by
// scripts/make-settings-table) runs through the command line in-process, options and --league
// file included, and what it prints, its exit code and the sha256 of every file it writes must
// be the table's. The table was taken from a build whose seasons, reports and OOTP3 files were
// all found right; a row may differ only where a mend named below changes it, and each such
// row is checked for what its mend gives instead.
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "cli/cli_app.h"
#include "engine/season/team_name.h"
#include "engine/weekly_search/plan_mend.h"
#include "output/files/folder_lock.h"
#include "support/bytes.h"
#include "support/temp_folder.h"

namespace calvora {
namespace {

using nlohmann::json;
using testing::ReadBytes;
using testing::TCurrentFolder;
using testing::TTempFolder;
using testing::WriteBytes;

const std::filesystem::path DataFolder = CALVORA_TEST_DATA;
// The program folder the runs find the OOTP3 template in.
const std::filesystem::path TemplateFolder = CALVORA_TEMPLATE_FOLDER;

// The table keeps byte strings as JSON strings of their bytes read as Latin-1.
std::string BytesOf(const std::string& latin1AsUtf8) {
  std::string bytes;
  for (std::size_t i = 0; i < latin1AsUtf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(latin1AsUtf8[i]);
    if (byte < 0x80) {
      bytes += static_cast<char>(byte);
    } else {
      // U+0080 to U+00FF: two bytes, 110000xx 10xxxxxx.
      const auto next = static_cast<unsigned char>(latin1AsUtf8[++i]);
      bytes += static_cast<char>(((byte & 0x03) << 6) | (next & 0x3F));
    }
  }
  return bytes;
}

std::string Sha256(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    static constexpr char Digits[] = "0123456789abcdef";
    hex += Digits[digest[i] >> 4];
    hex += Digits[digest[i] & 0x0F];
  }
  return hex;
}

struct TOutcome {
  int ExitCode = 0;
  std::string Out;
  std::string Err;
  std::map<std::string, std::string> Files; // path in the run's folder -> sha256

  bool operator==(const TOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const TOutcome& outcome) {
  stream << "exit " << outcome.ExitCode << ", out \"" << outcome.Out << "\", err \"" << outcome.Err
         << "\", files";
  for (const auto& [path, sha] : outcome.Files) {
    stream << ' ' << path << '=' << sha.substr(0, 12);
  }
  return stream;
}

TOutcome ExpectedOutcome(const json& row) {
  TOutcome expected;
  expected.ExitCode = row["exit"].get<int>();
  expected.Out = BytesOf(row["out"].get<std::string>());
  expected.Err = BytesOf(row["err"].get<std::string>());
  for (const auto& [path, sha] : row["files"].items()) {
    expected.Files[path] = sha.get<std::string>();
  }
  return expected;
}

std::vector<std::string> Arguments(const json& row) {
  return row["args"].get<std::vector<std::string>>();
}

std::string ReportFolderOf(const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == "--output") {
      return std::filesystem::path(arguments[i + 1]).parent_path().string();
    }
  }
  return {};
}

// The warning of a team name on more than one line came after the table was taken, and is
// printed ahead of whatever the run prints; it is taken off before the comparison, and the
// command line's own tests check when it is printed and what it says.
std::string WithoutDuplicateNamesWarning(const std::string& err) {
  static const std::string Warning = "Warning: Team names stand on more than one line";
  if (!err.starts_with(Warning)) {
    return err;
  }
  const std::size_t end = err.find('\n');
  return end == std::string::npos ? "" : err.substr(end + 1);
}

// Runs the row's command line as calvora-cli would in a fresh folder: its --league file
// (`leagueFile`) as league.txt and its league.dat fixture in the report's folder.
TOutcome RunRow(const json& row, const std::string& leagueFile) {
  TTempFolder work;
  const std::vector<std::string> arguments = Arguments(row);
  if (row.contains("league")) {
    WriteBytes(work / "league.txt", leagueFile);
  }
  if (row.contains("league_dat")) {
    const std::filesystem::path folder = work.Path() / ReportFolderOf(arguments);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(DataFolder / "settings_table" / row["league_dat"].get<std::string>(),
                               folder / "league.dat");
  }

  std::vector<const char*> argv = {"calvora-cli"};
  for (const std::string& argument : arguments) {
    argv.push_back(argument.c_str());
  }
  std::ostringstream out, err;
  TOutcome outcome;
  {
    TCurrentFolder inWork(work.Path());
    outcome.ExitCode = RunCli(static_cast<int>(argv.size()), argv.data(), out, err, TemplateFolder);
  }
  outcome.Out = out.str();
  outcome.Err = WithoutDuplicateNamesWarning(err.str());
  for (const auto& entry : std::filesystem::recursive_directory_iterator(work.Path())) {
    const std::string path = std::filesystem::relative(entry.path(), work.Path()).generic_string();
    if (!entry.is_regular_file() || path == "league.txt") {
      continue;
    }
    // The lock of the report's folder stays behind by design; it holds nothing.
    if (entry.path().filename() == FolderLockFileName) {
      EXPECT_EQ(std::filesystem::file_size(entry.path()), 0u) << path;
      continue;
    }
    outcome.Files[path] = Sha256(ReadBytes(entry.path()));
  }
  return outcome;
}

TOutcome RunRow(const json& row) {
  return RunRow(row, row.contains("league") ? BytesOf(row["league"].get<std::string>()) : "");
}

// The mends that change rows of the table, each with what it gives instead.
enum class TMend {
  // A setting whose usual plan leaves the leftover repair no room: the table has one of the
  // driver's failure messages, the mended plan gives a season (engine/weekly_search/plan_mend.h),
  // which is
  // written like any other (or refused with the row's too-short league.dat).
  MendedSeason,
  // A team name that keeps a printable character and holds a control character (a tab, say):
  // the table took it into the lists, it is now refused naming its list and line, before the
  // settings are checked.
  ControlCharacterRefused,
  // A league of two teams: no seed can draw its half-weeks, the table searched in vain, the
  // settings check now refuses it up front.
  LeagueOfTwoRefused,
  // A --league file whose lines end with CR alone: the table read it as one line and refused
  // it, it is now read as the same lists as with LF.
  CrOnlyLineEnds,
  // An OOTP3 export whose league.dat is too short: the table wrote the report and schedule.dat
  // before failing, now a failed run writes nothing.
  FailedRunWritesNothing,
  // A setting whose usual plan leaves no room and whose mended plan finds no season either:
  // the table has the driver's "No Solution Found", which now goes on to name the settings that
  // give the weekly plan more room, since another seed seldom helps.
  MendedPlanFailedHint,
};

struct TMendedRows {
  TMend Mend;
  std::vector<int> Rows;
};

const TMendedRows MendedRows[] = {
    {TMend::ControlCharacterRefused,
     {1,   18,  22,  42,  58,  103, 121, 125, 145, 183,  200,  222,  227,  239,  286,  292,  298,
      335, 350, 410, 428, 481, 520, 523, 569, 630, 643,  660,  684,  686,  714,  740,  796,  821,
      830, 842, 845, 884, 912, 946, 958, 979, 991, 1008, 1014, 1022, 1104, 1124, 1143, 1165, 1180}},
    {TMend::MendedSeason,
     {2,   8,   9,   14,   20,   26,   27,   52,   53,   134,  135,  136,  137,  140,  141,  142,
      148, 153, 154, 180,  184,  186,  197,  275,  281,  282,  287,  288,  289,  294,  295,  313,
      402, 403, 404, 408,  409,  411,  414,  415,  422,  446,  454,  458,  474,  536,  549,  550,
      554, 555, 556, 562,  563,  580,  670,  671,  673,  678,  679,  688,  690,  704,  804,  805,
      806, 807, 811, 812,  813,  817,  823,  824,  838,  892,  911,  914,  951,  952,  953,  957,
      959, 970, 982, 1072, 1073, 1074, 1079, 1086, 1088, 1090, 1098, 1105, 1109, 1110, 1116, 1172}},
    {TMend::CrOnlyLineEnds,
     {5,   11,  29,  34,  51,  63,  100, 119, 188,  210,  224,  238,  241,  302, 303, 324,
      343, 346, 374, 383, 389, 440, 469, 480, 571,  577,  602,  618,  648,  669, 717, 734,
      770, 776, 825, 837, 870, 944, 965, 990, 1023, 1048, 1117, 1168, 1170, 1182}},
    {TMend::LeagueOfTwoRefused,
     {36, 59, 146, 276, 334, 604, 645, 649, 850, 910, 964, 966, 1069, 1190}},
    {TMend::FailedRunWritesNothing, {194, 587, 638, 705, 710, 713, 865, 898, 925, 1044}},
    {TMend::MendedPlanFailedHint,
     {0,   24,  44,  50,  68,  138, 147, 170, 203,  240,  271,  299,  320,  407,  416,  423, 434,
      524, 538, 539, 544, 548, 568, 578, 584, 593,  636,  682,  685,  689,  696,  701,  712, 716,
      828, 854, 863, 879, 905, 939, 972, 981, 1016, 1038, 1078, 1080, 1103, 1114, 1129, 1173}},
};

std::map<int, TMend> MendsByRow() {
  std::map<int, TMend> mends;
  for (const TMendedRows& mended : MendedRows) {
    for (const int row : mended.Rows) {
      mends.emplace(row, mended.Mend);
    }
  }
  return mends;
}

const std::map<int, TMend> Mends = MendsByRow();

// The files a row starts with: its league.dat fixture, if any, in the report's folder.
std::map<std::string, std::string> GivenFiles(const json& row) {
  if (!row.contains("league_dat")) {
    return {};
  }
  const std::filesystem::path folder = ReportFolderOf(Arguments(row));
  const std::string fixture = row["league_dat"].get<std::string>();
  return {{(folder / "league.dat").generic_string(),
           Sha256(ReadBytes(DataFolder / "settings_table" / fixture))}};
}

bool NamesShortLeagueDat(const json& row, const TOutcome& outcome) {
  return row.value("league_dat", "") == "league_short.dat" && outcome.ExitCode == 2 &&
         outcome.Err.find("the file is shorter than one 1048-byte record") != std::string::npos;
}

// The refused line of the row's --league file, "league.txt line N: ...", keeps a printable
// character: a line of only blanks and control characters is never refused.
bool RefusesAPrintableLine(const json& row, const std::string& message) {
  std::size_t number = 0;
  if (std::sscanf(message.c_str(), "league.txt line %zu:", &number) != 1) {
    return false;
  }
  std::string text = BytesOf(row["league"].get<std::string>());
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
      lines.push_back(text.substr(start, i - start));
      if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') {
        ++i;
      }
      start = i + 1;
    }
  }
  return number >= 1 && number <= lines.size() && !IsBlankTeamLine(lines[number - 1]);
}

// Checks that the row's mend holds: what the row gives now is what the mend promises.
void ExpectMend(TMend mend, const json& row, const TOutcome& pinned, const TOutcome& now) {
  switch (mend) {
  case TMend::MendedSeason:
    EXPECT_EQ(pinned.ExitCode, 3);
    if (!NamesShortLeagueDat(row, now)) {
      EXPECT_EQ(now.ExitCode, 0);
      EXPECT_NE(now.Out.find(PlanAdjustedMessage), std::string::npos);
      EXPECT_GT(now.Files.size(), pinned.Files.size());
    }
    break;
  case TMend::ControlCharacterRefused:
    EXPECT_EQ(now.ExitCode, 2);
    EXPECT_TRUE(RefusesAPrintableLine(row, now.Err)) << now.Err;
    EXPECT_NE(now.Err.find("holds a control character"), std::string::npos);
    EXPECT_EQ(now.Files, GivenFiles(row));
    break;
  case TMend::LeagueOfTwoRefused:
    EXPECT_EQ(pinned.ExitCode, 3);
    EXPECT_EQ(now.ExitCode, 1);
    EXPECT_EQ(now.Err, "# Each League must have at least 4 teams!\n");
    EXPECT_EQ(now.Files, GivenFiles(row));
    break;
  case TMend::CrOnlyLineEnds: {
    EXPECT_EQ(pinned.ExitCode, 2);
    std::string withLineFeeds = BytesOf(row["league"].get<std::string>());
    std::replace(withLineFeeds.begin(), withLineFeeds.end(), '\r', '\n');
    EXPECT_EQ(now, RunRow(row, withLineFeeds));
    break;
  }
  case TMend::MendedPlanFailedHint: {
    const std::string failure = "Error - No Solution Found! - Try a different Rand Seed.";
    EXPECT_EQ(pinned.Err, failure + "\n");
    EXPECT_EQ(now.ExitCode, pinned.ExitCode);
    EXPECT_EQ(now.Out, pinned.Out);
    EXPECT_EQ(now.Files, pinned.Files);
    EXPECT_TRUE(
        now.Err.starts_with(failure + " These settings leave the weekly plan almost no room: "))
        << now.Err;
    break;
  }
  case TMend::FailedRunWritesNothing:
    EXPECT_TRUE(NamesShortLeagueDat(row, now));
    EXPECT_EQ(now.Err, pinned.Err);
    EXPECT_EQ(now.Files, GivenFiles(row));
    break;
  }
}

json LoadTable() {
  std::ifstream file(DataFolder / "settings_table.json");
  return json::parse(file)["rows"];
}

const json& Table() {
  static const json table = LoadTable();
  return table;
}

// The table in slices, so that ctest runs them side by side and a sanitizer build can run a
// few of them.
constexpr int SliceRows = 50;
constexpr int Slices = 24;
#ifdef CALVORA_SETTINGS_TABLE_STRIDE
constexpr int SliceStride = CALVORA_SETTINGS_TABLE_STRIDE;
#else
constexpr int SliceStride = 1;
#endif

class SettingsTableTest : public ::testing::TestWithParam<int> {
protected:
  void SetUp() override { std::setlocale(LC_TIME, "C"); }
};

TEST_P(SettingsTableTest, EveryRowGivesItsPinnedOutputsOrItsMend) {
  const json& table = Table();
  ASSERT_GE(table.size(), 1000u);
  const std::size_t first = static_cast<std::size_t>(GetParam()) * SliceRows;
  for (std::size_t i = first; i < std::min(first + SliceRows, table.size()); ++i) {
    const json& row = table[i];
    const int id = row["id"].get<int>();
    SCOPED_TRACE("row " + std::to_string(id) + ": " + row["args"].dump());
    const TOutcome pinned = ExpectedOutcome(row);
    const TOutcome now = RunRow(row);
    if (const auto mend = Mends.find(id); mend != Mends.end()) {
      EXPECT_NE(now, pinned) << "the mended row " << id << " is as pinned again";
      ExpectMend(mend->second, row, pinned, now);
    } else {
      EXPECT_EQ(now, pinned);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Slices, SettingsTableTest, ::testing::Range(0, Slices, SliceStride));

TEST(SettingsTableMendsTest, TheSlicesCoverTheTableAndEveryMendNamesARowOfIt) {
  EXPECT_LE(Table().size(), static_cast<std::size_t>(Slices * SliceRows));
  std::set<int> ids;
  for (const json& row : Table()) {
    ids.insert(row["id"].get<int>());
  }
  for (const auto& [id, mend] : Mends) {
    EXPECT_TRUE(ids.contains(id)) << id;
  }
}

} // namespace
} // namespace calvora
