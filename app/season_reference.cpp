/*
 * Reads a Retrosheet schedule file into a title and each figure's "min / median / max" text, and
 * keeps the result for the rest of the run. The chosen reference file lives in a function-local
 * static that stays empty until ChooseReferenceFile sets it. Until then, callers fall back to the
 * shipped 2001SKED.TXT.
 */
#include "app/season_reference.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "app/file_name.h"
#include "command/program_folder.h"
#include "output/season_readers/season_readers.h"

namespace calvora {

namespace {

// Whole medians show no decimals and others show one: 4.0 gives "4", 4.5 gives "4.5".
QString MedianText(double median) {
  return QString::number(median, 'f', median == int(median) ? 0 : 1);
}

QString TitleOf(const QString& file) {
  const QString name = QFileInfo(file).fileName();
  // Four digits followed by SKED.TXT, in any case: "1998sked.txt" becomes "MLB 1998". Any other
  // name is shown as it stands.
  static const QRegularExpression yearFile("^(\\d{4})SKED\\.TXT$",
                                           QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = yearFile.match(name);
  return match.hasMatch() ? "MLB " + match.captured(1) : name;
}

TReferenceSeason ReadFigures(const QString& file) {
  TReferenceSeason reference;
  reference.Title = TitleOf(file);
  const TSeasonRead read =
      ReadScheduleFile(ToPath(file), TScheduleFormat::Retrosheet, std::nullopt);
  // On a failed read, Figures stays empty and Problem holds the reader's message.
  if (!read.Season) {
    reference.Problem = FromMessage(read.Message);
    return reference;
  }
  for (const TNamedSummary& named : SummarizeFigures(ComputeReadQuality(*read.Season))) {
    const TFigureSummary& summary = named.FSummary;
    reference.Figures.emplace(std::string(named.FName), QString("%1 / %2 / %3")
                                                            .arg(summary.FMin)
                                                            .arg(MedianText(summary.FMedian))
                                                            .arg(summary.FMax));
  }
  return reference;
}

QString& ChosenFile() {
  static QString chosen;
  return chosen;
}

} // namespace

QString ShippedReferenceFile() {
  const std::filesystem::path folder = FindTemplateFolder(ProgramFolder());
  return FromPath(folder / "2001SKED.TXT");
}

const TReferenceSeason& ReadReferenceSeason(const QString& file) {
  // The windows live on one thread: a plain cache will do.
  static std::map<QString, TReferenceSeason> read;
  auto found = read.find(file);
  if (found == read.end()) {
    // A failed read is stored too, so that file is not read again in this run. The returned
    // reference stays valid because std::map nodes never move.
    found = read.emplace(file, ReadFigures(file)).first;
  }
  return found->second;
}

QString CurrentReferenceFile() {
  return ChosenFile().isEmpty() ? ShippedReferenceFile() : ChosenFile();
}

void ChooseReferenceFile(const QString& file) { ChosenFile() = file; }

QString RetrosheetNotice() {
  return "The information used here was obtained free of charge from and is copyrighted by "
         "Retrosheet. Interested parties may contact Retrosheet at www.retrosheet.org.";
}

} // namespace calvora
