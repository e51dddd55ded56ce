// Placeholders until the writers and readers are built; each moves to its own file.
#include "output/generate_command.h"
#include "output/league_import.h"
#include "output/matchup_grid.h"
#include "output/ootp_export.h"
#include "output/report_writer.h"

namespace calvora {

// Each stub ignores its arguments and reports failure with "not built yet", so a caller sees a
// failed write, read or command rather than a result.
TFileResult WriteReport(const TGenerator&, const std::string&) {
  return TFileResult::Failure("not built yet");
}
TFileResult CreateOOTPSchedule(const TGenerator&, const std::string&,
                               const std::filesystem::path&) {
  return TFileResult::Failure("not built yet");
}
TLayoutImport ReadOOTPLeagueLayout(const std::string&) {
  return {TLayoutImport::TStatus::ReadError, "not built yet", {}};
}
// This one has no failure status and returns a default-constructed grid.
TMatchupGrid BuildMatchupGrid(const TGenerator&) { return {}; }
TCommandResult RunGenerateCommand(TGenerator&, TSettings&, TProgress&,
                                  const std::filesystem::path&) {
  return {TCommandStatus::FileError, "not built yet"};
}

} // namespace calvora
