/*
 * Builds the main window in code and carries data between its widgets and the model. The
 * constructor makes the pages and the foot line, records the designed place of the controls that
 * grow or move, and then loads settings and session. From then on a click goes through Run: the
 * handler works on the model under the undo record and the error guard, and SyncFromModel copies
 * the model's texts, page index and result freshness back to the widgets. Handlers therefore
 * change the model and leave the labels to the sync. The views refer to the model's grids, so they
 * have to be destroyed before it.
 */
#include "quorvex_.h"

#include "cell_grid_model.h"
#include "grid_view.h"
#include "growth_table.h"
#include "handler_guard.h"
#include "help_window.h"
#include "local_text.h"
#include "not_done.h"
#include "numbers/display_format.h"
#include "numbers/locale_separator.h"
#include "numbers/number_text.h"
#include "program_version.h"
#include "result_box.h"
#include "size_bar_view.h"
#include "widget_parts.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>

// Does not own the window: the constructor sets it and the destructor clears it.
TForm1* Form1 = nullptr;

namespace {

// Green marks labels whose text comes from the model, navy and blue the links of the foot line and
// the tab row.
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);

// The window's client area as designed: its size at start and its smallest.
constexpr QSize kDesignedSize(537, 375);

// How the controls share the room of a window larger than designed.
constexpr GrowthTable::Growth kGrowAll{0, 0, 1, 1};
// Taking the full extra in both directions keeps a control at its distance from the window's right
// and bottom edges.
constexpr GrowthTable::Growth kMoveRightDown{1, 1, 0, 0};
// The determinant tab: its grid takes most of the extra width, the controls at its right move
// with it and the result box takes the rest, so a long result shows whole when there is room.
constexpr double kDeterminantGridShare = 0.7;
// With 100 pixels of extra width the grid grows by 70, the controls beside it move by 70, and the
// result box moves by 70 and grows by 30, so its right edge moves by the full 100.
constexpr GrowthTable::Growth kDeterminantGrid{0, 0, kDeterminantGridShare, 1};
constexpr GrowthTable::Growth kBesideDeterminantGrid{kDeterminantGridShare, 0, 0, 0};
constexpr GrowthTable::Growth kResultBox{kDeterminantGridShare, 0, 1 - kDeterminantGridShare, 0};

// An auto-sized label whose text can grow later keeps its left edge and fits the new text.
void SetLabelText(QLabel* label, const std::string& text, bool autoSize)
{
    // autoSize is false for labels with a fixed box, such as Label2 and the status line: fitting
    // them to their text would lose the designed width.
    label->setText(FromLocal(text));
    if (autoSize)
        label->adjustSize();
}

// Controls placed in the group use coordinates relative to it and move with it, so only the group
// itself needs an entry in the growth table.
QGroupBox* MakeGroup(QWidget* parent, QRect place, const QString& caption)
{
    auto* group = new QGroupBox(caption, parent);
    group->setGeometry(place);
    return group;
}

} // namespace

// Without dialogs from the caller the window makes and owns a QtDialogs. m_dialogs is bound to
// whichever of the two applies, and the model and the undo history are built on top of it, so this
// order of initialisation matters. The undo history gets SyncFromModel as its callback, to bring
// the widgets up to date.
TForm1::TForm1(Dialogs* dialogs, QWidget* parent, const QString& appDir)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_ownDialogs(dialogs ? nullptr : std::make_unique<QtDialogs>()),
      m_dialogs(dialogs ? *dialogs : *m_ownDialogs), m_model(m_dialogs),
      m_undo(m_model, [this] { SyncFromModel(); })
{
    Form1 = this;
    // Set before FormCreate, which applies the settings. A given appDir keeps the program's files
    // beside it; an empty one has them located from the executable's folder and the user's
    // folders.
    m_model.Files = appDir.isEmpty()
                        ? LocateProgramFiles(ToLocal(QCoreApplication::applicationDirPath()),
                                             UserFolders::FromEnvironment())
                        : ProgramFiles::Beside(ToLocal(appDir));
    // The owner can be set this early because QtDialogs ignores it until the window is visible.
    if (m_ownDialogs)
        m_ownDialogs->SetOwner(this);

    // The order counts: entries 4 to 8 become the icons of the five tabs below. The loop runs to
    // the size of m_images, which must not exceed these nine paths.
    static const char* const kImages[9] = {":/load.svg",    ":/save.svg",        ":/transfer.svg",
                                           ":/clear.svg",   ":/determinant.svg", ":/transpose.svg",
                                           ":/inverse.svg", ":/product.svg",     ":/system.svg"};
    for (std::size_t i = 0; i < m_images.size(); ++i)
        m_images[i] = QIcon(QString::fromLatin1(kImages[i]));

    // Where the designed Tahoma is missing, its narrow cousin keeps the texts inside their
    // designed boxes better than the wide default would.
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"));

    setWindowTitle(QString::fromUtf8(kProgramCaption));
    setWindowIcon(QIcon(QStringLiteral(":/tabulon.svg")));
    setFont(PixelFont(QStringLiteral("Tahoma"), 11, false));
    // With this minimum the extra size handed to the growth table does not go below zero, and the
    // designed layout is the tightest one.
    setMinimumSize(kDesignedSize);
    resize(kDesignedSize);

    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(6, 8, 521, 340);
    PageControl1->setIconSize(QSize(16, 16));
    m_growth.Add(PageControl1, kGrowAll);
    // The pages start without a parent; addTab hands them to the tab widget, which then deletes
    // them along with itself.
    Wyznaczniki = new QWidget;
    TabSheet2 = new QWidget;
    TabSheet1 = new QWidget;
    TabSheet3 = new QWidget;
    SystemSheet = new QWidget;
    // F1 opens the help at the section of the tab that holds the focus.
    const std::pair<QWidget*, const char*> helpSections[] = {{Wyznaczniki, "determinant"},
                                                             {TabSheet2, "transpose"},
                                                             {TabSheet1, "inverse"},
                                                             {TabSheet3, "product"},
                                                             {SystemSheet, "system"}};
    for (const auto& [page, section] : helpSections)
        page->setProperty(HelpWindow::kSectionProperty, QString::fromLatin1(section));
    // The order of these calls gives the page indexes 0 to 4, the same numbers the model keeps in
    // ActivePageIndex. Moving a tab changes what a given index means there.
    PageControl1->addTab(Wyznaczniki, m_images[4], tr("Wyznacznik"));
    PageControl1->addTab(TabSheet2, m_images[5], tr("Transponowanie"));
    PageControl1->addTab(TabSheet1, m_images[6], tr("Odwracanie"));
    PageControl1->addTab(TabSheet3, m_images[7], tr("Mnożenie"));
    PageControl1->addTab(SystemSheet, m_images[8], tr("Układ równań"));
    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged and would write to the model.
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this](int index) { m_model.ActivePageIndex = index; });

    // The builders fill the labels, grids and bars that SyncFromModel uses without a null check.
    // They have to finish before FormCreate, whose Run ends in the first sync.
    BuildDeterminantTab();
    BuildTransposeTab();
    BuildInverseTab();
    BuildProductTab();
    BuildSystemTab();
    BuildFooter();
    ConnectEditing();
    CreatePopupMenus();
    CreateShortcuts();
    ConnectSteps();

    // When the settings ask for the program to end, m_terminate is set and the session is left
    // alone; main then returns without showing the window.
    FormCreate();
    if (!m_terminate)
        RestoreWindowAndSession();
    // Start-up is no step of the user's to undo.
    m_undo.Clear();
    SyncFromModel();
}

// Left to itself, the QWidget base would delete the child widgets only after this class's members,
// the model among them, were gone.
TForm1::~TForm1()
{
    // The views listen to the model's grids and bars: they must go before the model does.
    delete PageControl1;
    // The base destructor still runs after this one, so the pointer must not keep the address of a
    // deleted widget.
    PageControl1 = nullptr;
    for (QMenu* menu : PopupMenus)
        delete menu;
    // If another window has registered itself since, Form1 points to that one and is left as it
    // is.
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::BuildDeterminantTab()
{
    // Array indexes run one behind the names of the model's grids: StringGrids[0] shows
    // StringGrid1, StringGrids[5] shows StringGrid6.
    QWidget* page = Wyznaczniki;
    StringGrids[0] = new GridView(m_model.StringGrid1, true, page);
    StringGrids[0]->setGeometry(3, 3, 358, 306);
    QLabel* sizeCaption = MakeLabel(page, {376, 29, 121, 13}, tr("Rozmiar macierzy :"),
                                    PixelFont("Arial", 11), kMaroon, true);
    // Created empty; the text arrives with the first SyncFromModel, as for the other labels made
    // with an empty QString.
    Label2 = MakeLabel(page, {376, 56, 121, 13}, QString(), PixelFont("Arial", 11), kGreen, true);
    ScrollBars[0] = MakeSizeBar(0, Qt::Horizontal, page);
    ScrollBars[0]->setGeometry(376, 75, 121, 17);
    BitBtn1 = MakeButton(page, {376, 122, 121, 39}, tr("&Oblicz wyznacznik"));
    BitBtn1->setIcon(QIcon(QStringLiteral(":/compute.svg")));
    QLabel* resultCaption = MakeLabel(page, {376, 196, 121, 33}, QStringLiteral("det A"),
                                      PixelFont("Verdana", 19), kNavy, true);
    Edit1 = new ResultBox(PixelFont("Verdana", 19), page);
    Edit1->setGeometry(376, 235, 121, 33);
    // The palette is copied, changed and set back, so only the text colour differs from the box's
    // own.
    QPalette pal = Edit1->palette();
    pal.setColor(QPalette::Text, kMaroon);
    Edit1->setPalette(pal);
    // Add takes the control's present geometry as the designed one, so it has to follow
    // setGeometry.
    m_growth.Add(StringGrids[0], kDeterminantGrid);
    for (QWidget* control : std::initializer_list<QWidget*>{sizeCaption, Label2, ScrollBars[0],
                                                            BitBtn1, resultCaption})
        m_growth.Add(control, kBesideDeterminantGrid);
    m_growth.Add(Edit1, kResultBox);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TForm1::BuildTransposeTab()
{
    QWidget* page = TabSheet2;
    QGroupBox* frame = MakeGroup(page, {3, 14, 294, 75}, tr("Rozmiar macierzy A"));
    // Width and height are zero because SetLabelText fits this label to its text at each sync;
    // only the left and top edges are fixed.
    Label8 = MakeLabel(frame, {16, 18, 0, 0}, QString(), PixelFont("Arial", 11), kGreen);
    // The bars are numbered against their places here: bar 2 is at the left under Label8, bar 1 at
    // the right under Label7. The index given to MakeSizeBar has to match the slot in ScrollBars.
    ScrollBars[2] = MakeSizeBar(2, Qt::Horizontal, frame);
    ScrollBars[2]->setGeometry(16, 37, 121, 17);
    Label7 = MakeLabel(frame, {152, 18, 0, 0}, QString(), PixelFont("Tahoma", 11), kGreen);
    ScrollBars[1] = MakeSizeBar(1, Qt::Horizontal, frame);
    ScrollBars[1]->setGeometry(152, 37, 121, 17);
    BitBtn2 = MakeButton(page, {303, 41, 207, 27}, tr("&Transponowanie"));
    // Fills StringGrids 1 and 2. The frame and the button above have no growth entry, so in a
    // larger window they stay put while the two grids take the room.
    BuildGridPair(page, 1);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TForm1::BuildInverseTab()
{
    QWidget* page = TabSheet1;
    QGroupBox* frame = MakeGroup(page, {3, 14, 294, 75}, tr("Rozmiar macierzy A"));
    // One bar is enough for the size, since only a square matrix has an inverse.
    ScrollBars[3] = MakeSizeBar(3, Qt::Horizontal, frame);
    ScrollBars[3]->setGeometry(32, 29, 121, 17);
    Label6 = MakeLabel(frame, {153, 29, 121, 13}, QString(), PixelFont("Arial", 11), kGreen, true);
    BitBtn3 = MakeButton(page, {303, 41, 207, 27}, tr("O&dwróć macierz"));
    BuildGridPair(page, 3);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

void TForm1::BuildProductTab()
{
    QWidget* page = TabSheet3;
    StringGrids[5] = new GridView(m_model.StringGrid6, true, page);
    StringGrids[5]->setGeometry(0, 3, 230, 134);
    StringGrids[6] = new GridView(m_model.StringGrid7, true, page);
    StringGrids[6]->setGeometry(266, 3, 230, 134);
    StringGrids[7] = new GridView(m_model.StringGrid8, true, page);
    StringGrids[7]->setGeometry(0, 166, 230, 136);
    // The vertical bar stands in the gap between the two upper grids, at x 236 to 253, where the
    // left grid ends at 230 and the right one starts at 266.
    ScrollBars[5] = MakeSizeBar(5, Qt::Vertical, page);
    ScrollBars[5]->setGeometry(236, 3, 17, 134);
    ScrollBars[4] = MakeSizeBar(4, Qt::Horizontal, page);
    ScrollBars[4]->setGeometry(0, 143, 230, 17);
    ScrollBars[6] = MakeSizeBar(6, Qt::Horizontal, page);
    ScrollBars[6]->setGeometry(266, 143, 230, 17);
    QGroupBox* frame = MakeGroup(page, {266, 173, 230, 93}, tr("Rozmiary macierzy : "));
    const QFont tahoma = PixelFont("Tahoma", 11);
    MakeLabel(frame, {56, 24, 0, 0}, tr("Macierz A : "), tahoma, kMaroon);
    MakeLabel(frame, {56, 43, 0, 0}, tr("Macierz B : "), tahoma, kMaroon);
    MakeLabel(frame, {56, 62, 0, 0}, tr("Macierz A*B : "), tahoma, kMaroon);
    Label21 = MakeLabel(frame, {146, 27, 0, 0}, QString(), tahoma, kGreen);
    Label22 = MakeLabel(frame, {146, 43, 0, 0}, QString(), tahoma, kGreen);
    Label23 = MakeLabel(frame, {146, 62, 0, 0}, QString(), tahoma, kGreen);
    BitBtn4 = MakeButton(page, {266, 272, 230, 25}, tr("&Mnożenie"));
    // Four quarters: A top left, B top right, A*B bottom left, the sizes and the button bottom
    // right; each bar stays along its grid's edge.
    const std::pair<QWidget*, GrowthTable::Growth> growth[] = {
        {StringGrids[5], {0, 0, 0.5, 0.5}},
        {StringGrids[6], {0.5, 0, 0.5, 0.5}},
        {StringGrids[7], {0, 0.5, 0.5, 0.5}},
        {ScrollBars[5], {0.5, 0, 0, 0.5}},
        {ScrollBars[4], {0, 0.5, 0.5, 0}},
        {ScrollBars[6], {0.5, 0.5, 0.5, 0}},
        {frame, {0.5, 0.5, 0, 0}},
        {BitBtn4, {0.5, 0.5, 0, 0}},
    };
    // With 100 by 60 pixels of extra room A grows by 50 by 30, B moves right by 50 and grows
    // alike, and A*B moves down by 30. Shares are cut to whole pixels, so an odd extra of 101
    // gives 50 to each half and leaves one pixel over.
    for (const auto& [control, share] : growth)
        m_growth.Add(control, share);
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
}

// In the product tab's style: A top left with the equations' bar at its right and the
// unknowns' below, B top right with the right-hand sides' bar below, X bottom left, the sizes,
// the ranks and the two buttons bottom right.
void TForm1::BuildSystemTab()
{
    QWidget* page = SystemSheet;
    StringGrids[8] = new GridView(m_model.StringGrid9, true, page);
    StringGrids[8]->setGeometry(0, 3, 230, 134);
    StringGrids[9] = new GridView(m_model.StringGrid10, true, page);
    StringGrids[9]->setGeometry(266, 3, 230, 134);
    StringGrids[10] = new GridView(m_model.StringGrid11, true, page);
    StringGrids[10]->setGeometry(0, 166, 230, 136);
    // Bar 7 sets the row count shared by A and B, so there is no separate bar for the rows of B.
    ScrollBars[7] = MakeSizeBar(7, Qt::Vertical, page);
    ScrollBars[7]->setGeometry(236, 3, 17, 134);
    ScrollBars[7]->setToolTip(tr("Liczba równań m: wierszy macierzy A i B"));
    ScrollBars[8] = MakeSizeBar(8, Qt::Horizontal, page);
    ScrollBars[8]->setGeometry(0, 143, 230, 17);
    ScrollBars[8]->setToolTip(tr("Liczba niewiadomych n: kolumn macierzy A"));
    ScrollBars[9] = MakeSizeBar(9, Qt::Horizontal, page);
    ScrollBars[9]->setGeometry(266, 143, 230, 17);
    ScrollBars[9]->setToolTip(tr("Liczba prawych stron k: kolumn macierzy B"));
    // Higher and shorter than the frame of the product tab, so that two buttons fit below: it ends
    // at 240, and the buttons start at 244 and 272.
    QGroupBox* frame = MakeGroup(page, {266, 160, 230, 80}, tr("Układ A·X = B"));
    const QFont tahoma = PixelFont("Tahoma", 11);
    SystemSizeLabel = MakeLabel(frame, {12, 16, 0, 0}, QString(), tahoma, kGreen);
    RankLabel = MakeLabel(frame, {12, 60, 0, 0}, QString(), tahoma, kMaroon);
    RankLabel->setToolTip(tr("W postaci schodkowej kolumny z elementem wiodącym mają znak *"));
    // The two buttons are visible together, so their Alt letters must differ: R here and P on the
    // next one. The same letter on both would make the shortcut ambiguous.
    SolveButton = MakeButton(page, {266, 244, 230, 25}, tr("&Rozwiąż układ"));
    EchelonButton = MakeButton(page, {266, 272, 230, 25}, tr("Rząd i &postać schodkowa"));
    const std::pair<QWidget*, GrowthTable::Growth> growth[] = {
        {StringGrids[8], {0, 0, 0.5, 0.5}},
        {StringGrids[9], {0.5, 0, 0.5, 0.5}},
        {StringGrids[10], {0, 0.5, 0.5, 0.5}},
        {ScrollBars[7], {0.5, 0, 0, 0.5}},
        {ScrollBars[8], {0, 0.5, 0.5, 0}},
        {ScrollBars[9], {0.5, 0.5, 0.5, 0}},
        {frame, {0.5, 0.5, 0, 0}},
        {SolveButton, {0.5, 0.5, 0, 0}},
        {EchelonButton, {0.5, 0.5, 0, 0}},
    };
    // The frame and both buttons have the same shares, so they move as one block and keep their
    // spacing.
    for (const auto& [control, share] : growth)
        m_growth.Add(control, share);
    connect(SolveButton, &QPushButton::clicked, this, [this] { SolveButtonClick(); });
    connect(EchelonButton, &QPushButton::clicked, this, [this] { EchelonButtonClick(); });
}

void TForm1::BuildFooter()
{
    QFont link = PixelFont("Tahoma", 11, false);
    link.setUnderline(true);
    Label5 = MakeLabel(this, {336, 350, 101, 13}, tr("Ustawienia programu"), link, kNavy);
    Label4 = MakeLabel(this, {470, 350, 57, 13}, tr("o programie"), link, kBlue);
    // The help's link is a "?": the foot has no room for another word beside the status line's
    // longest report. Its name, spoken and in its tooltip, is "Pomoc".
    HelpLink = MakeLabel(this, {0, 350, 0, 13}, QStringLiteral("?"), link, kNavy);
    // Substitute fonts may be wider than the designed ones: fit the texts, keeping the left
    // edge of the first link and the right edge of the second.
    const int right = Label4->geometry().right();
    for (QLabel* label : {Label4, Label5, HelpLink}) {
        // The size has to be final before the links are lined up below, since their positions are
        // worked out from their widths.
        label->adjustSize();
        ActAsLink(label);
    }
    // QRect::right() is x + width - 1, hence the + 1. The designed right edge is 470 + 57 - 1 =
    // 526; a label that has become 60 wide moves to 526 - 60 + 1 = 467 and still ends at 526.
    Label4->move(right - Label4->width() + 1, Label4->y());
    // With the added help link the three links close up from the right, so the status line
    // keeps its room.
    constexpr int kLinkGap = 6;
    // Placed from right to left, each link from the one just placed: with Label4 at 467 and a
    // Label5 100 wide, Label5 goes to 467 - 6 - 100 = 361. HelpLink must come after it.
    Label5->move(Label4->x() - kLinkGap - Label5->width(), Label5->y());
    HelpLink->move(Label5->x() - kLinkGap - HelpLink->width(), Label5->y());
    // In the tab row's free corner, so the foot line keeps its width for the status line.
    StepsLink = MakeLabel(nullptr, {}, tr("Pokaż kroki"), link, kNavy);
    // Room at the right, so the text does not touch the edge of the tab row.
    StepsLink->setContentsMargins(0, 0, 4, 0);
    StepsLink->setToolTip(QStringLiteral("F9"));
    ActAsLink(StepsLink);
    // The label was made without a parent; the tab widget takes ownership of it here.
    PageControl1->setCornerWidget(StepsLink, Qt::TopRightCorner);
    // Runs from x 6 to one gap before HelpLink: with HelpLink at 349 the width is 349 - 6 - 6 =
    // 337. HelpLink must already be in its final place.
    StatusLabel =
        MakeLabel(this, {6, 350, HelpLink->x() - kLinkGap - 6, 13}, QString(), link, kMaroon);
    // The label was made with the underlined link font; the underline goes, since the status line
    // cannot be clicked.
    QFont plain = StatusLabel->font();
    plain.setUnderline(false);
    StatusLabel->setFont(plain);
    // Its width grows by as much as the links move right, so the gap before HelpLink stays the
    // same at any window size.
    m_growth.Add(StatusLabel, {0, 1, 1, 0});
    m_growth.Add(Label5, kMoveRightDown);
    m_growth.Add(HelpLink, kMoveRightDown);
    // Must follow ActAsLink, which has set the accessible name to the label's text, here just a
    // question mark.
    HelpLink->setAccessibleName(tr("Pomoc"));
    Label5->setProperty(HelpWindow::kSectionProperty, QStringLiteral("settings"));
    m_growth.Add(Label4, kMoveRightDown);
}

// Gives a label the look and focus of a link, but not its action: that is a branch in FilterEvent
// comparing the watched object with the label. A new link needs both.
void TForm1::ActAsLink(QLabel* label)
{
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    // Reached with Tab and opened with Enter or Space like a button, the focus shown as the
    // selection's colours, since a label draws no focus frame of its own.
    label->setFocusPolicy(Qt::TabFocus);
    // Copied from the text once; a label whose text changes later has to have its name set again.
    label->setAccessibleName(label->text());
    label->setAccessibleDescription(tr("Odnośnik: otwiera okno"));
    label->setStyleSheet(QStringLiteral(
        "QLabel:focus { background: palette(highlight); color: palette(highlighted-text); }"));
}

// Makes an editable grid at index input and a read-only result grid at the next one, so the calls
// with 1 and 3 fill slots 1 to 4. It relies on the model's Grids() having the same order as
// StringGrids. The left grid grows by the half that the right one moves, so the gap of 261 - 249 =
// 12 pixels stays.
void TForm1::BuildGridPair(QWidget* page, std::size_t input)
{
    GridView*& left = StringGrids[input];
    GridView*& right = StringGrids[input + 1];
    left = new GridView(*m_model.Grids()[input], true, page);
    left->setGeometry(3, 95, 246, 214);
    right = new GridView(*m_model.Grids()[input + 1], false, page);
    right->setGeometry(261, 95, 249, 214);
    m_growth.Add(left, {0, 0, 0.5, 1});
    m_growth.Add(right, {0.5, 0, 0.5, 1});
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    // Measured from the designed size, not from the last one: a window of 737 by 475 gives an
    // extra of 200 by 100. Pixels lost to rounding therefore do not add up over many resizes.
    m_growth.Apply(event->size() - kDesignedSize);
    QWidget::resizeEvent(event);
}

void TForm1::FormCreate()
{
    // Going through Run puts a failure during start-up in an error box. The window is not visible
    // yet, so the box gets no parent.
    Run(
        [this] {
            // True means the program is to end. The return leaves only this handler; Run still
            // syncs the widgets afterwards.
            if (m_model.ApplySettingsOnCreate()) {
                m_terminate = true;
                return;
            }
            m_model.WriteCornerTexts();
            // The compute picture is loaded once, for BitBtn1, and shared with the other five
            // buttons.
            const QIcon picture = BitBtn1->icon();
            for (QPushButton* button : {BitBtn2, BitBtn3, BitBtn4, SolveButton, EchelonButton})
                button->setIcon(picture);
            m_model.LayOutAllTabs();
        },
        NotDone::kStart);
}

// Copies in one direction, from the model to the widgets. It runs after each handler given to Run,
// successful or not, as the undo history's callback and at the end of the constructor, so it has
// to cope with being repeated on an unchanged model.
void TForm1::SyncFromModel()
{
    SetLabelText(Label2, m_model.Label2, false);
    SetLabelText(Label6, m_model.Label6, false);
    SetLabelText(Label7, m_model.Label7, true);
    SetLabelText(Label8, m_model.Label8, true);
    SetLabelText(Label21, m_model.Label21, true);
    SetLabelText(Label22, m_model.Label22, true);
    SetLabelText(Label23, m_model.Label23, true);
    SetLabelText(SystemSizeLabel, m_model.SystemSizeText, true);
    SetLabelText(RankLabel, m_model.RankLabel, true);
    SetLabelText(StatusLabel, m_model.StatusLine, false);
    // The model names a marked cell by its grid, not by a view, so the view is found by comparing
    // grid addresses.
    for (const ZeroedCell& cell : m_model.TakeZeroedCells())
        for (GridView* view : StringGrids)
            if (&view->GridModel()->Grid() == cell.grid)
                view->GridModel()->MarkCell(cell.col, cell.row);
    Edit1->SetResult(FromLocal(m_model.Edit1));
    // Comes before the tooltip below, which depends on IsOutOfDate: an outdated result gets no
    // value hint.
    ShowResultFreshness();
    // An exact result's tooltip adds its value in the automatic format.
    if (const std::string hint = AutomaticHint(m_model.Edit1);
        !hint.empty() && !Edit1->IsOutOfDate())
        Edit1->setToolTip(FromLocal(m_model.Edit1 + " = " + hint));
    // Brings the page forward when a handler or an undo has changed it in the model. The change
    // emits currentChanged, which writes the same index back, so it ends there.
    if (PageControl1->currentIndex() != m_model.ActivePageIndex)
        PageControl1->setCurrentIndex(m_model.ActivePageIndex);
}

void TForm1::ShowResultFreshness()
{
    // The determinant's result is a text box, not a grid, so the loop over the grids does not
    // reach it.
    Edit1->SetOutOfDate(m_model.ResultOutOfDate(Tab::Determinant));
    // kGridRoles and StringGrids share their indexes. Input grids are skipped, as only results can
    // fall behind what they were computed from.
    for (std::size_t i = 0; i < kGridRoles.size(); ++i)
        if (!kGridRoles[i].Input())
            StringGrids[i]->GridModel()->SetOutOfDate(m_model.ResultOutOfDate(kGridRoles[i].tab));
}

// The layers matter: Record wraps the handler, so an error passes through the undo history before
// Guarded catches it. The sync comes next and the error box last, over a window that already shows
// the model's state. notDone is read only when memory ran out.
void TForm1::Run(const std::function<void()>& handler, const char* notDone)
{
    Guarded([&] { m_undo.Record(handler); }, [this] { SyncFromModel(); },
            isVisible() ? this : nullptr, notDone);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // If FilterEvent fails on a user's event, GuardedEvent returns true, so the watched widget
    // does not get that event as well.
    return GuardedEvent(this, event, [&] { return FilterEvent(watched, event); });
}

bool TForm1::FilterEvent(QObject* watched, QEvent* event)
{
    // With nothing selected, Copy takes the whole result. With a selection the condition fails and
    // the event goes on to the box, which copies the selected part itself.
    if (watched == Edit1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) && !Edit1->hasSelectedText()) {
        // A guard of its own inside the one in eventFilter: running out of memory here is reported
        // as a result not copied, not as a key not handled.
        Guarded([this] { QGuiApplication::clipboard()->setText(Edit1->text()); }, nullptr, this,
                NotDone::kCopyResult);
        return true;
    }
    // The type is tested first, because the cast to QKeyEvent is valid only for a key event.
    // Return and Enter, on the keypad, are separate keys in Qt.
    const bool keyActivates = event->type() == QEvent::KeyPress &&
                              (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter ||
                               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space);
    // A key acts when pressed, the mouse when the left button is released.
    if (keyActivates || (event->type() == QEvent::MouseButtonRelease &&
                         static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)) {
        // Returning true ends the event here. Other watched objects match none of these branches
        // and go on to the base class.
        if (watched == Label4) {
            Label4Click();
            return true;
        }
        if (watched == Label5) {
            Label5Click();
            return true;
        }
        if (watched == HelpLink) {
            HelpLinkClick();
            return true;
        }
        if (watched == StepsLink) {
            ShowSteps(true);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::changeEvent(QEvent* event)
{
    // Read again by the command line's rule, so both front ends read a file alike. Qt sends
    // this on a widget's own locale change too; the user's locale is what counts, and it
    // changes only with the environment.
    if (event->type() == QEvent::LocaleChange)
        DecimalSeparator = LocaleDecimalSeparator();
    // The base class gets every change event, the locale change included.
    QWidget::changeEvent(event);
}

// The compute slots share one pattern: Run does the work and syncs the widgets, then
// ComputedOnPage is told which command it was. Run does not say whether the handler failed, so
// ComputedOnPage is also reached after an error that Run has reported.
void TForm1::BitBtn1Click()
{
    Run([this] { m_model.BitBtn1Click(); }, NotDone::kCompute);
    ComputedOnPage(WorkingCommand::Determinant);
}
void TForm1::BitBtn2Click()
{
    Run([this] { m_model.BitBtn2Click(); }, NotDone::kCompute);
    ComputedOnPage(WorkingCommand::Transposition);
}
void TForm1::BitBtn3Click()
{
    Run([this] { m_model.BitBtn3Click(); }, NotDone::kCompute);
    ComputedOnPage(WorkingCommand::Inverse);
}
void TForm1::BitBtn4Click()
{
    Run([this] { m_model.BitBtn4Click(); }, NotDone::kCompute);
    ComputedOnPage(WorkingCommand::Product);
}

void TForm1::SolveButtonClick()
{
    Run([this] { m_model.SolveButtonClick(); }, NotDone::kCompute);
    ComputedOnPage(WorkingCommand::Solve);
}
// Shares its tab with SolveButtonClick, so the command passed on, not the page, tells the two
// apart.
void TForm1::EchelonButtonClick()
{
    Run([this] { m_model.EchelonButtonClick(); }, NotDone::kCompute);
    ComputedOnPage(WorkingCommand::ReducedEchelon);
}

// For callers that have the number at hand; the slots further down do the same with a fixed
// number. The number is the model's own and not an index into StringGrids.
void TForm1::LoadMatrixItem(int number)
{
    Run([this, number] { m_model.LoadMatrix(number); }, NotDone::kLoad);
}
void TForm1::SaveMatrixItem(int number)
{
    Run([this, number] { m_model.SaveMatrix(number); }, NotDone::kSave);
}
// Only a number is passed on: the model decides which matrix goes where.
void TForm1::TransferItem(int number)
{
    Run([this, number] { m_model.Transfer(number); }, NotDone::kTransfer);
}
void TForm1::ClearMatrixItem(int number)
{
    Run([this, number] { m_model.ClearMatrix(number); }, NotDone::kClearMatrix);
}

// In the load slots the digit in the name is the number passed, 1 to 5.
void TForm1::Wczytajmacierzzpliku1Click()
{
    Run([this] { m_model.LoadMatrix(1); }, NotDone::kLoad);
}
void TForm1::Wczytajmacierzzpliku2Click()
{
    Run([this] { m_model.LoadMatrix(2); }, NotDone::kLoad);
}
void TForm1::Wczytajmacierzzpliku3Click()
{
    Run([this] { m_model.LoadMatrix(3); }, NotDone::kLoad);
}
void TForm1::Wczytajmacierzzpliku4Click()
{
    Run([this] { m_model.LoadMatrix(4); }, NotDone::kLoad);
}
void TForm1::Wczytajmacierzzpliku5Click()
{
    Run([this] { m_model.LoadMatrix(5); }, NotDone::kLoad);
}
// The save slots also match name and number, but run to 8, three further than the load slots.
void TForm1::Zapiszmacierzdopliku1Click()
{
    Run([this] { m_model.SaveMatrix(1); }, NotDone::kSave);
}
void TForm1::Zapiszmacierzdopliku2Click()
{
    Run([this] { m_model.SaveMatrix(2); }, NotDone::kSave);
}
void TForm1::Zapiszmacierzdopliku3Click()
{
    Run([this] { m_model.SaveMatrix(3); }, NotDone::kSave);
}
void TForm1::Zapiszmacierzdopliku4Click()
{
    Run([this] { m_model.SaveMatrix(4); }, NotDone::kSave);
}
void TForm1::Zapiszmacierzdopliku5Click()
{
    Run([this] { m_model.SaveMatrix(5); }, NotDone::kSave);
}
void TForm1::Zapiszmacierzdopliku6Click()
{
    Run([this] { m_model.SaveMatrix(6); }, NotDone::kSave);
}
void TForm1::Zapiszmacierzdopliku7Click()
{
    Run([this] { m_model.SaveMatrix(7); }, NotDone::kSave);
}
void TForm1::Zapiszmacierzdopliku8Click()
{
    Run([this] { m_model.SaveMatrix(8); }, NotDone::kSave);
}

// In the transfer slots the digit in the name is not the number passed: MacierzA1Click passes 3
// and MacierzA2Click passes 7. The numbers run from 1 to 29 in the order of the slots, so go by
// the number when wiring a menu.
void TForm1::ransponowaniamacierzy1Click()
{
    Run([this] { m_model.Transfer(1); }, NotDone::kTransfer);
}
void TForm1::Odwracaniamacierzy1Click()
{
    Run([this] { m_model.Transfer(2); }, NotDone::kTransfer);
}
void TForm1::MacierzA1Click()
{
    Run([this] { m_model.Transfer(3); }, NotDone::kTransfer);
}
void TForm1::MacierzB1Click()
{
    Run([this] { m_model.Transfer(4); }, NotDone::kTransfer);
}
void TForm1::Obliczaniawyznacznika1Click()
{
    Run([this] { m_model.Transfer(5); }, NotDone::kTransfer);
}
// Its name differs from the slot for transfer 2 only in the last digit; mixing them up still
// compiles and starts another transfer.
void TForm1::Odwracaniamacierzy2Click()
{
    Run([this] { m_model.Transfer(6); }, NotDone::kTransfer);
}
void TForm1::MacierzA2Click()
{
    Run([this] { m_model.Transfer(7); }, NotDone::kTransfer);
}
void TForm1::MacierzB2Click()
{
    Run([this] { m_model.Transfer(8); }, NotDone::kTransfer);
}
void TForm1::Obliczaniawyznacznika2Click()
{
    Run([this] { m_model.Transfer(9); }, NotDone::kTransfer);
}
void TForm1::ransponowaniamacierzy2Click()
{
    Run([this] { m_model.Transfer(10); }, NotDone::kTransfer);
}
void TForm1::MacierzA3Click()
{
    Run([this] { m_model.Transfer(11); }, NotDone::kTransfer);
}
void TForm1::MacierzB3Click()
{
    Run([this] { m_model.Transfer(12); }, NotDone::kTransfer);
}
void TForm1::Obliczaniawyznacznika3Click()
{
    Run([this] { m_model.Transfer(13); }, NotDone::kTransfer);
}
void TForm1::ransponowaniamacierzy3Click()
{
    Run([this] { m_model.Transfer(14); }, NotDone::kTransfer);
}
void TForm1::Odwracaniamacierzy3Click()
{
    Run([this] { m_model.Transfer(15); }, NotDone::kTransfer);
}
// From here the names say nothing about the transfer; the numbers go on from 16.
void TForm1::MenuItem2Click()
{
    Run([this] { m_model.Transfer(16); }, NotDone::kTransfer);
}
void TForm1::MenuItem3Click()
{
    Run([this] { m_model.Transfer(17); }, NotDone::kTransfer);
}
// The names skip 4, 7, 10, 13 and 17 while the numbers have no gap, so the distance between them
// changes: MenuItem3 passes 17, MenuItem5 passes 18.
void TForm1::MenuItem5Click()
{
    Run([this] { m_model.Transfer(18); }, NotDone::kTransfer);
}
void TForm1::MenuItem6Click()
{
    Run([this] { m_model.Transfer(19); }, NotDone::kTransfer);
}
void TForm1::MenuItem8Click()
{
    Run([this] { m_model.Transfer(20); }, NotDone::kTransfer);
}
void TForm1::MenuItem9Click()
{
    Run([this] { m_model.Transfer(21); }, NotDone::kTransfer);
}
void TForm1::MenuItem11Click()
{
    Run([this] { m_model.Transfer(22); }, NotDone::kTransfer);
}
void TForm1::MenuItem12Click()
{
    Run([this] { m_model.Transfer(23); }, NotDone::kTransfer);
}
void TForm1::MenuItem14Click()
{
    Run([this] { m_model.Transfer(24); }, NotDone::kTransfer);
}
void TForm1::MenuItem15Click()
{
    Run([this] { m_model.Transfer(25); }, NotDone::kTransfer);
}
// Three names in a row here, 14 to 16, pass 24 to 26; the skip after them makes MenuItem18 pass
// 27.
void TForm1::MenuItem16Click()
{
    Run([this] { m_model.Transfer(26); }, NotDone::kTransfer);
}
void TForm1::MenuItem18Click()
{
    Run([this] { m_model.Transfer(27); }, NotDone::kTransfer);
}
void TForm1::MenuItem19Click()
{
    Run([this] { m_model.Transfer(28); }, NotDone::kTransfer);
}
// The highest transfer number used by these slots.
void TForm1::MenuItem20Click()
{
    Run([this] { m_model.Transfer(29); }, NotDone::kTransfer);
}

// The clear slots pass 1 to 5, matching their names. They go through Run as well, so a clear is
// recorded in the undo history.
void TForm1::Wyczymacierz1Click()
{
    Run([this] { m_model.ClearMatrix(1); }, NotDone::kClearMatrix);
}
void TForm1::Wyczymacierz2Click()
{
    Run([this] { m_model.ClearMatrix(2); }, NotDone::kClearMatrix);
}
void TForm1::Wyczymacierz3Click()
{
    Run([this] { m_model.ClearMatrix(3); }, NotDone::kClearMatrix);
}
void TForm1::Wyczymacierz4Click()
{
    Run([this] { m_model.ClearMatrix(4); }, NotDone::kClearMatrix);
}
void TForm1::Wyczymacierz5Click()
{
    Run([this] { m_model.ClearMatrix(5); }, NotDone::kClearMatrix);
}
