#pragma once

#include <map>
#include <string>

#include <QString>

namespace calvora {

// A real season whose figures the Season tab shows beside those of the season it shows,
// read from a Retrosheet schedule file.
struct TReferenceSeason {
  QString Title; // "MLB 2001" for a file named 2001SKED.TXT, otherwise the file's name
  std::map<std::string, QString, std::less<>> Figures; // a figure's "min / median / max"
  QString Problem; // why the file gave no figures; empty when it was read
};

// The schedule shipped with the program: 2001SKED.TXT in its data folder, where tavlo.dat
// is looked for.
QString ShippedReferenceFile();

// The figures of the season in `file`, read once a run.
const TReferenceSeason& ReadReferenceSeason(const QString& file);

// The file the Season tabs take their reference from: the one last chosen in this run, the
// shipped one until then.
QString CurrentReferenceFile();
void ChooseReferenceFile(const QString& file);

// The words Retrosheet asks to go with its information.
QString RetrosheetNotice();

} // namespace calvora
