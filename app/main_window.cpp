/*
 * Builds and runs the main window: controls at fixed places on a client widget that scrolls on a
 * small screen, the File, Tools and Help menus, and the handlers behind the buttons and menu
 * items. WindowValues and SetWindowValues move every setting between the controls and one
 * TWindowValues record. The constructor keeps that record as the defaults, RememberSettingsIn
 * loads it from a store, and closing the window saves it. ReadSettings and ReadLists turn the
 * controls into the generator's TSettings. The handlers that open a league file, generate, search
 * for seeds or import a layout return at once while the generator is running.
 */
#include "app/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShowEvent>
#include <QStandardPaths>
#include <filesystem>

#include "app/about_box.h"
#include "app/dialogs.h"
#include "app/file_name.h"
#include "app/keyboard.h"
#include "app/look.h"
#include "app/output_window.h"
#include "app/progress_window.h"
#include "app/seed_search_dialog.h"
#include "app/team_name_check.h"
#include "app/window_placement.h"
#include "command/generate_command.h"
#include "engine/season/duplicate_names.h"
#include "engine/weekly_search/plan_mend.h"
#include "output/files/report_folder.h"
#include "output/ootp/league_import.h"
#include "output/report/matchup_grid.h"

namespace calvora {

namespace {

// The client's size as laid out; FitControlsToTexts may only enlarge it.
constexpr int ClientWidth = 667;
constexpr int ClientHeight = 623;
constexpr const char* ReportFilter = "Text Files (*.txt)";
constexpr int GroupMargin = 8; // space kept right of a group's widest child

// The label takes its size from its text in the current font through adjustSize; only its place is
// fixed.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(x, y);
  label->adjustSize();
  return label;
}

QLineEdit* AddEdit(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  edit->setGeometry(geometry);
  return edit;
}

QCheckBox* AddCheck(QWidget* parent, const char* name, const QString& text, int x, int y,
                    bool checked) {
  auto* check = new QCheckBox(text, parent);
  check->setObjectName(name);
  check->setChecked(checked);
  check->move(x, y);
  check->adjustSize();
  return check;
}

QGroupBox* AddGroup(QWidget* parent, const char* name, const QString& title, QRect geometry) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(name);
  group->setGeometry(geometry);
  return group;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  return button;
}

QRadioButton* AddRadio(QWidget* parent, const char* name, const QString& text, int x, int y) {
  auto* radio = new QRadioButton(text, parent);
  radio->setObjectName(name);
  radio->move(x, y);
  radio->adjustSize();
  return radio;
}

// A memo's lines as the window system counts them: none when it is empty, and a last
// empty line after a final line break.
QStringList MemoLines(const QPlainTextEdit& memo) {
  // For example, "A\nB\n" gives A, B and an empty third line, while "" gives no lines instead of
  // the single empty string that split would return.
  const QString text = memo.toPlainText();
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// The reverse of MemoLines: a trailing empty element brings the final line break back.
void SetMemoLines(QPlainTextEdit& memo, const QStringList& lines) {
  memo.setPlainText(lines.join(QLatin1Char('\n')));
}

// Every line is converted by `decode` and kept, empty ones included.
QStringList ToLines(const std::vector<std::string>& lines, QString (*decode)(const std::string&)) {
  QStringList result;
  for (const std::string& line : lines) {
    result.append(decode(line));
  }
  return result;
}

// The lists hold UTF-8 whether typed or imported: the import decodes the game's 8-bit text.
QString DecodeTypedText(const std::string& text) { return QString::fromStdString(text); }

// The locale's short date, but always with the whole year: the picker spans four
// centuries.
QString ShortDateFormat() {
  // For example, "M/d/yy" becomes "M/d/yyyy", and "dd.MM.yy" becomes "dd.MM.yyyy". A format that
  // already holds yyyy is left as it is.
  QString format = QLocale().dateFormat(QLocale::ShortFormat);
  if (!format.contains(QLatin1String("yyyy"))) {
    format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  }
  return format;
}

// The report goes beside the program only where the user may write, which an installed
// program's folder is not; else into the documents folder, or home when there is none.
QString DefaultReportFolder(const QString& programFolder) {
  const QFileInfo program(programFolder);
  // Both checks are needed: the path must be a folder, and the user must be able to write into it.
  if (program.isDir() && program.isWritable()) {
    return programFolder;
  }
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // An empty documents location, or one that is not a folder, falls back to the home folder.
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// True only when a regular file named league.dat exists in the report's folder. The error_code
// overload turns a failing check into false instead of an exception.
bool LeagueFileIsBeside(const std::string& reportFileName) {
  std::error_code error;
  return std::filesystem::is_regular_file(ReportFolder(reportFileName) / "league.dat", error);
}

} // namespace

// The about box is created once here, without a parent, and every About click shows that same box.
TfrmMain::TfrmMain(TDialogs& dialogs, QString programFolder, QWidget* parent)
    : QMainWindow(parent), FDialogs(dialogs), FProgramFolder(std::move(programFolder)),
      FAboutBox(std::make_unique<TfrmAboutBox>()) {
  setObjectName("frmMain");
  setWindowTitle("frmMain");
  setFont(WindowFont(11));
  // The File menu is created first, so it stands leftmost in the menu bar, ahead of Tools and
  // Help.
  CreateFileMenu();
  CreateMenu();

  // The controls sit at fixed places on `client`; on a screen too small for it, it
  // scrolls inside the window.
  auto* scroller = new QScrollArea(this);
  scroller->setObjectName("clientScroller");
  scroller->setFrameShape(QFrame::NoFrame);
  auto* client = new QWidget();
  client->setObjectName("client");
  client->setFixedSize(ClientWidth, ClientHeight);
  // The controls are created and grown to their texts before the client goes into the scroller, so
  // the scroller receives the client at its final fixed size.
  CreateControls(client);
  FitControlsToTexts(client);
  scroller->setWidget(client);
  setCentralWidget(scroller);

  // The window may grow beyond its natural size; the client then keeps its top left corner.
  FNaturalSize = client->size() + QSize(0, menuBar()->sizeHint().height());
  resize(FNaturalSize);
  // Taken while every control still holds its built-in value and before any store is loaded, so
  // Reset to Defaults restores these values and not remembered ones.
  FDefaults = WindowValues();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::CreateFileMenu() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("mnuFile");
  QAction* open = file->addAction("&Open League File...");
  open->setObjectName("actOpenLeagueFile");
  connect(open, &QAction::triggered, this, &TfrmMain::OpenLeagueFileClick);
  QAction* save = file->addAction("&Save League File...");
  save->setObjectName("actSaveLeagueFile");
  connect(save, &QAction::triggered, this, &TfrmMain::SaveLeagueFileClick);
  file->addSeparator();
  QAction* openSchedule = file->addAction("Open Sc&hedule...");
  openSchedule->setObjectName("actOpenSchedule");
  connect(openSchedule, &QAction::triggered, this, &TfrmMain::OpenScheduleClick);
  QAction* openTable = file->addAction("Open &Matchup Table...");
  openTable->setObjectName("actOpenMatchupTable");
  connect(openTable, &QAction::triggered, this, &TfrmMain::OpenMatchupTableClick);
  QAction* clearTable = file->addAction("&Clear Matchup Table");
  clearTable->setObjectName("actClearMatchupTable");
  connect(clearTable, &QAction::triggered, this, &TfrmMain::ClearMatchupTableClick);
  file->addSeparator();
  QAction* reset = file->addAction("&Reset to Defaults");
  reset->setObjectName("actResetToDefaults");
  connect(reset, &QAction::triggered, this, &TfrmMain::ResetToDefaultsClick);
  file->addSeparator();
  QAction* quit = file->addAction("&Quit");
  quit->setObjectName("actQuit");
  // The platform's standard quit shortcut. Closing goes through closeEvent, which saves the
  // settings.
  quit->setShortcut(QKeySequence::Quit);
  connect(quit, &QAction::triggered, this, &QWidget::close);
}

void TfrmMain::CreateMenu() {
  QMenu* tools = menuBar()->addMenu("&Tools");
  tools->setObjectName("mnuTools");
  QAction* findSeed = tools->addAction("Find Best &Seed...");
  findSeed->setObjectName("actFindBestSeed");
  connect(findSeed, &QAction::triggered, this, &TfrmMain::FindBestSeedClick);

  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName("About1");
  QAction* about = help->addAction("&About...");
  about->setObjectName("About2");
  connect(about, &QAction::triggered, this, &TfrmMain::About2Click);
}

void TfrmMain::CreateControls(QWidget* client) {
  auto* panel = new QFrame(client);
  panel->setObjectName("Panel1");
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setGeometry(0, 0, ClientWidth, 49);
  QLabel* header = AddLabel(panel, "Label5", "Calvora", 192, 12);
  header->setFont(WindowFont(19, true));
  QPalette maroon = header->palette();
  maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
  header->setPalette(maroon);
  header->adjustSize();

  AddLabel(client, "Label8", "Number of Games:", 24, 60);
  // Numeric settings stay text in their fields; ReadSettings passes them on as strings.
  edtNumGames = AddEdit(client, "edtNumGames", "162", QRect(24, 77, 41, 21));
  AddLabel(client, "Label2", "Seed", 256, 60);
  edtSeed = AddEdit(client, "edtSeed", "5000", QRect(256, 77, 49, 21));
  // At most 8 characters can be typed into the seed field.
  edtSeed->setMaxLength(8);

  AddLabel(client, "Label4", "Starting First Monday on or After :", 24, 107);
  edtStartDate = new QDateEdit(QDate(2001, 4, 1), client);
  edtStartDate->setObjectName("edtStartDate");
  edtStartDate->setGeometry(24, 123, 105, 21);
  // The range runs from 1820 to 2200, which is why ShortDateFormat always shows the whole year.
  edtStartDate->setDateRange(QDate(1820, 1, 1), QDate(2200, 1, 1));
  edtStartDate->setCalendarPopup(true);
  edtStartDate->setDisplayFormat(ShortDateFormat());

  AddLabel(client, "Label6", "American League", 24, 151);
  AddLabel(client, "Label7", "National League", 216, 151);
  // One name and one top-left place per division, in the order of the team lists. The three AL
  // lists form the left column and the three NL lists the right one, with 128 pixels between rows.
  static constexpr std::array<const char*, DivisionCount> ListNames = {"ALE", "ALC", "ALW",
                                                                       "NLE", "NLC", "NLW"};
  static constexpr std::array<QPoint, DivisionCount> ListPlaces = {
      QPoint(24, 176),  QPoint(24, 304),  QPoint(24, 432),
      QPoint(216, 176), QPoint(216, 304), QPoint(216, 432)};
  for (int division = 0; division < DivisionCount; ++division) {
    auto* memo = new QPlainTextEdit(client);
    memo->setObjectName(ListNames[division]);
    memo->setGeometry(QRect(ListPlaces[division], QSize(113, 121)));
    // No scroll bars: each list shows its teams inside its fixed 113 by 121 box.
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TabLeavesList(*memo);
    FLists[division] = memo;
  }
  // Fills the lists from the built-in defaults, which the constructor then records in FDefaults.
  WriteLists(TSettings::DefaultTeamLists());

  QGroupBox* type = AddGroup(client, "rgBalanced", "Type", QRect(360, 72, 185, 65));
  rbBalanced = AddRadio(type, "rbBalanced", "Balanced", 8, 18);
  AddRadio(type, "rbUnbalanced", "Unbalanced", 8, 40);
  // The radios of one group box exclude each other, so checking Balanced leaves Unbalanced
  // unchecked.
  rbBalanced->setChecked(true);

  QGroupBox* division = AddGroup(client, "edtPctDivision", QString(), QRect(360, 152, 185, 57));
  AddLabel(division, "Label3", "Unbalanced Schedule:", 15, 12);
  edtAgainstDivTeam = AddEdit(division, "edtAgainstDivTeam", "18", QRect(24, 28, 41, 21));
  AddLabel(division, "Label1", "Approx # vs. div  team", 72, 32);

  QGroupBox* interleague = AddGroup(client, "GroupBox2", QString(), QRect(360, 224, 185, 105));
  chkInterleague = AddCheck(interleague, "chkInterleague", "Inter-League Play", 8, 16, false);
  AddLabel(interleague, "Label10", "Num of Interleage Series per Team", 8, 48);
  edtInterleagueSeries = AddEdit(interleague, "edtInterleagueSeries", "6", QRect(8, 64, 49, 21));

  // The box of the All-Star break also holds the league rules, which bear on the season
  // as the break does; they are off by default, so that the season stays the one the other
  // boxes describe. The box reaches down to the report's caption.
  QGroupBox* allStar = AddGroup(client, "GroupBox1", QString(), QRect(360, 340, 185, 58));
  chkAllStarBreak = AddCheck(allStar, "chkAllStarBreak", "All-Star Break", 16, 16, true);
  chkLeagueRules = AddCheck(allStar, "chkLeagueRules", "League rules", 16, 36, false);

  AddLabel(client, "Label9", "Save Schedule As:", 360, 400);
  edtFileName = AddEdit(client, "edtFileName", "schedule.txt", QRect(360, 416, 193, 21));
  QPushButton* browse = AddButton(client, "btnBrowse", "&Browse", QRect(560, 416, 75, 25));
  connect(browse, &QPushButton::clicked, this, &TfrmMain::btnBrowseClick);
  chkStop = AddCheck(client, "chkStop", "Stop after the first solution is found", 360, 445, false);
  chkCreateOOTP =
      AddCheck(client, "chkCreateOOTP", "Create OOTP3 schedule.dat file", 360, 473, false);

  QPushButton* layout =
      AddButton(client, "Button2", "Get &OOTP League Layout", QRect(352, 496, 169, 25));
  connect(layout, &QPushButton::clicked, this, &TfrmMain::Button2Click);
  QPushButton* generate =
      AddButton(client, "Button1", "&Generate Schedule!", QRect(352, 531, 169, 25));
  connect(generate, &QPushButton::clicked, this, &TfrmMain::Button1Click);

  // The search runs only while this stays checked; the user never sees it.
  chkGames = AddCheck(client, "chkGames", "Complete", 152, 160, true);

  // Which generator makes the season: the weekly search, or exact matchups (any league, every
  // pair's games exact). The box stands under the lists, which leave the room for one row.
  QGroupBox* generator = AddGroup(client, "rgGenerator", "Matchups", QRect(24, 576, 305, 44));
  QRadioButton* weekly = AddRadio(generator, "rbWeekly", "Weekly search", 8, 20);
  weekly->setToolTip("The weekly search: even leagues, games per pair about even");
  rbExact = AddRadio(generator, "rbExact", "Exact matchups", 150, 20);
  rbExact->setToolTip("Exact matchups: every pair plays exactly its games, any league, "
                      "from File > Open Matchup Table... when one is open");
  // Weekly search is the default choice. Only the exact radio is kept as a member; SetWindowValues
  // finds the weekly one by its object name.
  weekly->setChecked(true);

  // Kept from an earlier design of the window; nothing reads them.
  QGroupBox* numGames = AddGroup(client, "rgNumGames", "Number of Games", QRect(560, 72, 89, 57));
  AddRadio(numGames, "rgNumGames162", "162", 8, 16);
  AddRadio(numGames, "rgNumGames154", "154", 8, 34);
  QLineEdit* year = AddEdit(client, "edtYear", "2001", QRect(560, 152, 49, 21));
  QLineEdit* interleagueGames =
      AddEdit(client, "edtNumInterLeagueGames", "0", QRect(560, 184, 49, 21));
  // These stay as hidden, disabled children that take no input, and chkGames stays checked.
  for (QWidget* unused :
       std::initializer_list<QWidget*>{chkGames, numGames, year, interleagueGames}) {
    unused->setEnabled(false);
    unused->setVisible(false);
  }
  // The three action buttons answer Return while they have the focus.
  for (QPushButton* button : {browse, layout, generate}) {
    PressOnReturn(*button);
  }
}

void TfrmMain::FitControlsToTexts(QWidget* client) {
  // Captions were placed for one font's widths; in another they keep their places and
  // grow to the right, and what holds them grows with them.
  for (QWidget* control : client->findChildren<QWidget*>()) {
    // Push buttons keep their sizes: their size hints carry a style's minimum width.
    if (qobject_cast<QLabel*>(control) || qobject_cast<QCheckBox*>(control) ||
        qobject_cast<QRadioButton*>(control)) {
      fit::GrowToText(*control);
    }
  }
  // The boxes of the right-hand column keep one width.
  const QList<QGroupBox*> column = {
      client->findChild<QGroupBox*>("rgBalanced"), client->findChild<QGroupBox*>("edtPctDivision"),
      client->findChild<QGroupBox*>("GroupBox2"), client->findChild<QGroupBox*>("GroupBox1")};
  int columnWidth = 0;
  // The shared width is the largest of every box's current width and every box's children extent
  // plus GroupMargin. For example, boxes 185 wide whose widest child reaches 190 all become 198.
  for (const QGroupBox* group : column) {
    columnWidth =
        std::max({columnWidth, group->width(), fit::ChildrenExtent(*group).width() + GroupMargin});
  }
  for (QGroupBox* group : column) {
    // A box's height only grows, to hold children that grew downward.
    group->resize(columnWidth, std::max(group->height(), fit::ChildrenExtent(*group).height()));
  }
  // The client only grows, so every child fits; it never shrinks below its laid-out size.
  client->setFixedSize(client->size().expandedTo(fit::ChildrenExtent(*client)));
  // The header panel is stretched to the client's width and keeps its height of 49 pixels.
  client->findChild<QFrame*>("Panel1")->resize(client->width(), 49);
}

void TfrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Spontaneous shows come from the window system, for example when a minimized window is
  // restored. Only shows the program asks for place the window and refresh the file name.
  if (event->spontaneous()) {
    return;
  }
  if (!FPlaced) {
    // A remembered place is kept while the whole window is on the screen there.
    const QScreen* screen = this->screen();
    // The window is placed again unless a settings store is set and the screen's available area
    // holds the whole frame. So a place restored by SetWindowValues stays only while the window is
    // fully visible there.
    if (!(FStore && screen != nullptr && screen->availableGeometry().contains(frameGeometry()))) {
      FitOnScreen(*this);
      // Cut to the screen's height, the client scrolls up and down; the window is made
      // wider by the scroll bar, so that the client need not scroll sideways too.
      if (height() < FNaturalSize.height()) {
        const auto* scroller = static_cast<const QScrollArea*>(centralWidget());
        // For example, a natural width of 667 and a scroll bar 17 pixels wide give a window 684
        // wide, which keeps its cut height.
        resize(FNaturalSize.width() + scroller->verticalScrollBar()->sizeHint().width(), height());
        FitOnScreen(*this);
      }
    }
    // Set only once, so later shows leave the window wherever the user moved it.
    FPlaced = true;
  }
  FormShow();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  // The settings are saved on every close event, before the base class handles it.
  SaveSettings();
  QMainWindow::closeEvent(event);
}

void TfrmMain::FormShow() {
  // A remembered report name is kept; otherwise each show the program asks for sets the default
  // name again.
  if (!FFileNameRemembered) {
    edtFileName->setText(DefaultReportFileName());
  }
}

QString TfrmMain::DefaultReportFileName() const {
  QString folder = DefaultReportFolder(FProgramFolder);
  // For example, "/home/someone/Documents" gives "/home/someone/Documents/schedule.txt"; a folder
  // that already ends in "/" does not get a second one.
  if (!folder.endsWith(QLatin1Char('/'))) {
    folder += QLatin1Char('/');
  }
  return folder + "schedule.txt";
}

void TfrmMain::RememberSettingsIn(std::unique_ptr<QSettings> store) {
  FStore = std::move(store);
  TWindowValues values = WindowValues();
  // Cleared first, so a name that is not empty after loading can only have come from the store.
  values.FileName.clear();
  LoadWindowValues(*FStore, values);
  FFileNameRemembered = !values.FileName.isEmpty();
  // SetWindowValues skips an empty file name, so the field keeps its text when the store gave no
  // name.
  SetWindowValues(values);
}

void TfrmMain::SaveSettings() {
  if (FStore) {
    TWindowValues values = WindowValues();
    // WindowValues does not fill Place; only saving sets it, from the window's position.
    values.Place = pos();
    SaveWindowValues(*FStore, values);
  }
}

TWindowValues TfrmMain::WindowValues() const {
  TWindowValues values;
  for (int division = 0; division < DivisionCount; ++division) {
    values.Lists[division] = FLists[division]->toPlainText();
  }
  values.NumGames = edtNumGames->text();
  values.Seed = edtSeed->text();
  values.StartDate = edtStartDate->date();
  values.Balanced = rbBalanced->isChecked();
  values.AgainstDivTeam = edtAgainstDivTeam->text();
  values.Interleague = chkInterleague->isChecked();
  values.InterleagueSeries = edtInterleagueSeries->text();
  values.AllStarBreak = chkAllStarBreak->isChecked();
  values.LeagueRules = chkLeagueRules->isChecked();
  values.FileName = edtFileName->text();
  values.StopAtFirst = chkStop->isChecked();
  values.CreateOOTP = chkCreateOOTP->isChecked();
  values.ExactMatchups = rbExact->isChecked();
  // The matchup table has no control of its own; its name lives in FMatchupFile and travels with
  // the other values.
  values.MatchupFile = FMatchupFile;
  return values;
}

void TfrmMain::SetWindowValues(const TWindowValues& values) {
  for (int division = 0; division < DivisionCount; ++division) {
    FLists[division]->setPlainText(values.Lists[division]);
  }
  edtNumGames->setText(values.NumGames);
  edtSeed->setText(values.Seed);
  edtStartDate->setDate(values.StartDate);
  rbBalanced->setChecked(values.Balanced);
  // Both radios are set on purpose: unchecking a checked exclusive radio alone does not check its
  // partner.
  findChild<QRadioButton*>("rbUnbalanced")->setChecked(!values.Balanced);
  edtAgainstDivTeam->setText(values.AgainstDivTeam);
  chkInterleague->setChecked(values.Interleague);
  edtInterleagueSeries->setText(values.InterleagueSeries);
  chkAllStarBreak->setChecked(values.AllStarBreak);
  chkLeagueRules->setChecked(values.LeagueRules);
  // An empty name leaves the current one in place.
  if (!values.FileName.isEmpty()) {
    edtFileName->setText(values.FileName);
  }
  chkStop->setChecked(values.StopAtFirst);
  chkCreateOOTP->setChecked(values.CreateOOTP);
  rbExact->setChecked(values.ExactMatchups);
  findChild<QRadioButton*>("rbWeekly")->setChecked(!values.ExactMatchups);
  FMatchupFile = values.MatchupFile;
  // The window moves only when a place was given, as one loaded from the store.
  if (values.Place) {
    move(*values.Place);
  }
}

void TfrmMain::ResetToDefaultsClick() {
  // Typed lists cannot be had back, so the user says first.
  if (!FDialogs.AskConfirmation(this,
                                "Put back the default team lists and settings? The lists and "
                                "settings shown now are lost.",
                                "&Reset")) {
    return;
  }
  // The defaults recorded at construction, except for the file name, which is worked out now from
  // the program folder as it is at this moment.
  TWindowValues defaults = FDefaults;
  defaults.FileName = DefaultReportFileName();
  SetWindowValues(defaults);
}

void TfrmMain::btnBrowseClick() {
  const std::optional<QString> name =
      FDialogs.AskSaveFileName(this, TSaveFileRequest{ReportFilter, "txt", QString()});
  // The chosen name replaces the field; cancelling leaves the field as it was.
  if (name) {
    edtFileName->setText(*name);
  }
}

// Shown modally through TDialogs, so tests can close the box without a person.
void TfrmMain::About2Click() { FDialogs.ShowModal(*FAboutBox); }

void TfrmMain::Button1Click() {
  // A click delivered while the search processes window messages finds the generator
  // busy; the run under way keeps its state and its progress window.
  if (FGenerator.IsRunning()) {
    return;
  }
  // A refused name stops everything before a run starts; duplicate names only produce a warning.
  if (const std::optional<std::string> refusal = FindRefusedTeamName(ReadLists())) {
    FDialogs.ShowMessage(this, QString::fromStdString(*refusal));
    return;
  }
  // Names given twice make teams the report cannot tell apart; the run still goes on.
  if (const std::string warning = DuplicateNamesWarning(ReadLists()); !warning.empty()) {
    FDialogs.ShowMessage(this, QString::fromStdString(warning));
  }
  TSettings settings = ReadSettings();
  // The lists as sent to the run; after the run they are compared with the memos to tell whether
  // the user edited them in the meantime.
  const TTeamLists typedLists = settings.Lists;
  const QString reportFileName = edtFileName->text();

  // Every run gets a new progress window.
  FProgressWindow = std::make_unique<TfrmProgress>();
  // Another run writing into the report's folder is waited for; the title says so.
  const QString title = windowTitle();
  // Shows the command's waiting message in the title bar and repaints at once instead of waiting
  // for the event loop.
  const auto sayWaiting = [this](const std::string& message) {
    setWindowTitle(FromMessage(message));
    repaint();
  };
  const TCommandResult result = RunGenerateCommand(FGenerator, settings, *FProgressWindow,
                                                   ToPath(FProgramFolder), false, {}, sayWaiting);
  // The title is restored for every result, Busy included.
  setWindowTitle(title);
  // A busy result returns before the progress window or the memos are touched.
  if (result.Status == TCommandStatus::Busy) {
    return;
  }
  // A progress window the run never opened is dropped; one it did open stays in FProgressWindow
  // until the next run replaces it.
  if (!FProgressWindow->WasOpened()) {
    FProgressWindow.reset();
  }
  // The run removed blank lines from its copy of the lists; they go back to the memos
  // unless the user edited the memos while the search ran.
  if (ReadLists() == typedLists) {
    WriteLists(settings.Lists);
  }

  const QString message = QString::fromStdString(result.Message);
  switch (result.Status) {
  case TCommandStatus::Created:
    if (result.PlanAdjusted) {
      FDialogs.ShowMessage(this, QString::fromUtf8(PlanAdjustedMessage));
    }
    // Uses the report name read before the run, not whatever the field holds now.
    ShowResult(*result.Season, reportFileName, settings.CreateOOTP);
    break;
  case TCommandStatus::SettingsRejected:
    FDialogs.ShowMessage(this, message);
    break;
  case TCommandStatus::SearchFailed:
    // Another seed may solve what this one did not.
    if (FDialogs.ShowMessageWithOffer(this, message, "Find Best &Seed...")) {
      // Starts the seed search at once with the current settings; it may put a new seed into the
      // field.
      FindBestSeedClick();
    }
    break;
  case TCommandStatus::FileError:
  case TCommandStatus::InternalError:
    // File errors and internal errors both get an error box with the command's message, which may
    // name a file.
    FDialogs.ShowError(this, ApplicationTitle, FromMessage(result.Message), TErrorButton::Ok);
    break;
  // Already handled above; listed so the switch covers every status.
  case TCommandStatus::Busy:
    break;
  }
}

void TfrmMain::FindBestSeedClick() {
  if (FGenerator.IsRunning()) {
    return;
  }
  if (const std::optional<std::string> refusal = FindRefusedTeamName(ReadLists())) {
    FDialogs.ShowMessage(this, QString::fromStdString(*refusal));
    return;
  }
  // The dialog gets the settings as they stand now; only a seed it reports as chosen replaces the
  // field.
  TfrmSeedSearch search(ReadSettings(), this);
  FDialogs.ShowModal(search);
  if (const std::optional<Integer> seed = search.ChosenSeed()) {
    edtSeed->setText(QString::number(*seed));
  }
}

void TfrmMain::ShowResult(const TSeason& season, const QString& reportFileName,
                          bool ootpFilesWritten) {
  // A new output window for each result. It is shown modally and destroyed when this method
  // returns after the user closes it.
  TfrmOutput output(FDialogs);
  output.ReportFileName = reportFileName;
  output.OotpFilesWritten = ootpFilesWritten;
  // The report name and the OOTP3 flag are set before ShowReportName, and the grid and season are
  // filled before the window is shown.
  output.ShowReportName();
  output.FillGrid(BuildMatchupGrid(season));
  output.ShowSeason(season);
  FDialogs.ShowModal(output);
}

void TfrmMain::Button2Click() {
  // The lists are left alone while a search is reading them.
  if (FGenerator.IsRunning()) {
    return;
  }
  std::string source = ToFileName(edtFileName->text());
  // A league.dat beside the report is read without asking. Otherwise the user picks the OOTP
  // folder, starting at the report's folder, or at the current directory when the name has no
  // folder.
  if (!LeagueFileIsBeside(source)) {
    const std::filesystem::path folder = ReportFolder(source);
    const QString start = folder.empty() ? QDir::currentPath() : FromPath(folder);
    const std::optional<QString> chosen =
        FDialogs.AskFolder(this, "Folder of the OOTP league", start);
    if (!chosen) {
      return; // cancelled: nothing to say, nothing changes
    }
    // The reader looks beside the name it is given.
    source = ToFileName(QDir(*chosen).filePath("league.dat"));
  }
  const TLayoutImport layout = ReadOOTPLeagueLayout(source);
  const QString message = FromMessage(layout.Message);
  switch (layout.Status) {
  case TLayoutImport::TStatus::Ok:
    for (int division = 0; division < DivisionCount; ++division) {
      // Each division's imported names replace its memo's text.
      SetMemoLines(*FLists[division], ToLines(layout.Lists[division], DecodeTypedText));
    }
    break;
  case TLayoutImport::TStatus::Missing:
    // A missing league file gets an "Error" title and a Cancel button; a read failure gets the
    // application title and OK.
    FDialogs.ShowError(this, "Error", message, TErrorButton::Cancel);
    break;
  case TLayoutImport::TStatus::ReadError:
    FDialogs.ShowError(this, ApplicationTitle, message, TErrorButton::Ok);
    break;
  }
}

TSettings TfrmMain::ReadSettings() const {
  TSettings settings;
  settings.NumGames = edtNumGames->text().toStdString();
  settings.Seed = edtSeed->text().toStdString();
  settings.AgainstDivTeam = edtAgainstDivTeam->text().toStdString();
  settings.InterleagueSeries = edtInterleagueSeries->text().toStdString();
  settings.Balanced = rbBalanced->isChecked();
  settings.Interleague = chkInterleague->isChecked();
  settings.AllStarBreak = chkAllStarBreak->isChecked();
  settings.LeagueRules = chkLeagueRules->isChecked();
  settings.StopAtFirst = chkStop->isChecked();
  settings.CreateOOTP = chkCreateOOTP->isChecked();
  settings.ExactMatchups = rbExact->isChecked();
  settings.MatchupFile = ToFileName(FMatchupFile);
  const QDate date = edtStartDate->date();
  // The date is converted field by field; for example, 1 April 2001 becomes year 2001, month 4,
  // day 1.
  settings.StartDate = std::chrono::year_month_day{
      std::chrono::year{date.year()}, std::chrono::month{static_cast<unsigned>(date.month())},
      std::chrono::day{static_cast<unsigned>(date.day())}};
  settings.FileName = ToFileName(edtFileName->text());
  settings.Lists = ReadLists();
  return settings;
}

TTeamLists TfrmMain::ReadLists() const {
  TTeamLists lists;
  for (int division = 0; division < DivisionCount; ++division) {
    for (const QString& line : MemoLines(*FLists[division])) {
      // Lines are passed as typed, blank ones included.
      lists[division].push_back(line.toStdString());
    }
  }
  return lists;
}

void TfrmMain::WriteLists(const TTeamLists& lists) {
  for (int division = 0; division < DivisionCount; ++division) {
    // Each memo's text is replaced; a list that ends in an empty string gives the memo a final
    // line break.
    SetMemoLines(*FLists[division], ToLines(lists[division], DecodeTypedText));
  }
}

} // namespace calvora
