/*
 * Builds the settings dialog at fixed pixel positions, fills it from the model and hands the
 * choices back through one call when the OK button is pressed. The constructor creates the
 * widgets, gives them ranges and starting states, connects the signals and calls FormCreate last,
 * which overwrites the starting states with the settings in force. Button1Click gathers the
 * widgets' values for ApplySettingsChoice; Button2Click just closes, so there is nothing to roll
 * back. The dialog keeps a reference to the Workspace, which must outlive it.
 */
#include "quorvex__.h"

#include "files/settings_file.h"
#include "handler_guard.h"
#include "not_done.h"
#include "up_down.h"
#include "widget_parts.h"
#include "workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TForm3* Form3 = nullptr;

namespace {

const char HintA[] =
    QT_TRANSLATE_NOOP("TForm3", "Całkowita długość wyświetlanej liczby w wynikach oliczeń");
const char HintB[] = QT_TRANSLATE_NOOP("TForm3", "Ilość wyświetlanych liczb po przecinku");

// Returns the widget with its own type, so a member can be created, placed and assigned in one
// expression. The rectangle is relative to the widget's parent: children of a group box count from
// the box's corner, not the dialog's.
template <typename Widget> Widget* Place(Widget* widget, QRect place, const char* hint = nullptr)
{
    widget->setGeometry(place);
    if (hint)
        widget->setToolTip(TForm3::tr(hint));
    return widget;
}

} // namespace

TForm3::TForm3(Workspace& model, std::function<void()> afterApply, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_model(model), m_afterApply(std::move(afterApply))
{
    setWindowTitle(tr("Ustawienia programu"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    // Set before any child exists: the children inherit this font, and the labels' sizeHint below
    // measures with it.
    setFont(font);
    // The exact mode's radio button adds one row of 23 pixels to the display group, the restore
    // box one more below the version check, and the language its row and its note under it.
    setFixedSize(272, 385);

    // Created in the order of the tab moves.
    GroupBox1 =
        Place(new QGroupBox(tr("Wyświetlanie wartości w macierzach : "), this), {8, 8, 256, 152});
    RadioButton1 = Place(new QRadioButton(tr("Automatyczne"), GroupBox1), {39, 24, 113, 17});
    RadioButton2 = Place(new QRadioButton(tr("Dostosowane"), GroupBox1), {39, 47, 113, 17});
    RadioButton3 =
        Place(new QRadioButton(tr("Ułamki zwykłe (wynik dokładny)"), GroupBox1), {39, 70, 200, 17});
    Edit1 = Place(new QLineEdit(GroupBox1), {63, 106, 49, 21}, HintA);
    Edit2 = Place(new QLineEdit(GroupBox1), {151, 106, 49, 21}, HintB);
    // An UpDown starts where its edit ends: 63 + 49 = 112 here, 151 + 49 = 200 for the second, 67
    // + 85 = 152 for the third. Widening an edit means moving its UpDown too.
    UpDown1 = Place(new UpDown(GroupBox1), {112, 106, 16, 21}, HintA);
    UpDown2 = Place(new UpDown(GroupBox1), {200, 106, 16, 21}, HintB);
    Label1 = Place(new QLabel(tr("Ilośc znaków :"), GroupBox1), {63, 93, 68, 13}, HintA);
    Label2 = Place(new QLabel(tr("Dokładność :"), GroupBox1), {151, 93, 62, 13}, HintB);
    // Labels size themselves to their text from their left edge, whatever font stands in.
    for (QLabel* label : {Label1, Label2})
        label->resize(label->sizeHint());
    Button1 = MakeButton(this, {108, 343, 75, 25}, tr("OK"));
    Button2 = MakeButton(this, {189, 343, 75, 25}, tr("Anuluj"));
    GroupBox2 = Place(new QGroupBox(tr("Max rozmiar macierzy : "), this), {8, 166, 256, 66});
    Edit3 = Place(new QLineEdit(GroupBox2), {67, 24, 85, 21});
    UpDown3 = Place(new UpDown(GroupBox2), {152, 24, 16, 21});
    CheckBox1 = Place(new QCheckBox(tr("Sprawdanie nowej wersji programu przy starcie"), this),
                      {8, 239, 256, 17});
    CheckBox2 =
        Place(new QCheckBox(tr("Przywracaj macierze po uruchomieniu"), this), {8, 262, 256, 17});
    LanguageLabel = Place(new QLabel(tr("Język :"), this), {8, 289, 60, 13});
    LanguageBox = Place(new QComboBox(this), {67, 285, 120, 21});
    // The row number doubles as the setting: FormCreate and Button1Click cast between it and
    // LanguageSetting, so a reordered row would select another language. The two language names
    // bypass tr() and read the same in every interface language.
    LanguageBox->addItems(
        {tr("automatyczny"), QStringLiteral("polski"), QStringLiteral("English")});
    LanguageBox->setAccessibleName(tr("Język"));
    LanguageLabel->setBuddy(LanguageBox);
    LanguageNote =
        Place(new QLabel(tr("Nowy język obowiązuje od następnego uruchomienia programu."), this),
              {8, 310, 256, 28});
    LanguageNote->setWordWrap(true);
    // The button order follows the creation order; the language sits before OK.
    setTabOrder(CheckBox2, LanguageBox);
    setTabOrder(LanguageBox, Button1);
    setTabOrder(Button1, Button2);

    // The captions sit beside these boxes, not tied to them: a screen reader needs the names.
    const std::pair<QWidget*, const char*> spokenNames[] = {
        {Edit1, QT_TR_NOOP("Ilośc znaków")},         {UpDown1, QT_TR_NOOP("Ilośc znaków")},
        {Edit2, QT_TR_NOOP("Dokładność")},           {UpDown2, QT_TR_NOOP("Dokładność")},
        {Edit3, QT_TR_NOOP("Max rozmiar macierzy")}, {UpDown3, QT_TR_NOOP("Max rozmiar macierzy")}};
    for (const auto& [control, name] : spokenNames)
        control->setAccessibleName(tr(name));

    RadioButton1->setChecked(true);
    UpDown1->SetRange(kIloscZnkLimit.min, kIloscZnkLimit.max);
    UpDown1->SetPosition(kIloscZnkLimit.fallback);
    UpDown1->SetAssociate(Edit1);
    UpDown2->SetRange(kDoklLimit.min, kDoklLimit.max);
    UpDown2->SetPosition(kDoklLimit.fallback);
    UpDown2->SetAssociate(Edit2);
    UpDown3->SetRange(1, LargestMaxSiz);
    UpDown3->SetPosition(20);
    UpDown3->SetAssociate(Edit3);
    // Done by hand because the toggled connections below do not exist yet. It also covers
    // automatic mode, where FormCreate checks a button that is already checked, which emits no
    // signal.
    for (QWidget* custom :
         std::initializer_list<QWidget*>{Label1, Label2, Edit1, Edit2, UpDown1, UpDown2})
        custom->setEnabled(false);

    // A radio button's click handler runs whenever it becomes checked, by the user or by code.
    for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3})
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            // A switch emits toggled twice, from the button going off and from the one going on;
            // this test keeps it to one run.
            if (checked)
                RadioButton1Click();
        });
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);

    // Comes after the connections, so that checking RadioButton2 in there enables the custom
    // controls through the handler.
    FormCreate();
}

void TForm3::FormCreate()
{
    const SettingsChoice inForce = ReadSettingsChoice(m_model);
    if (inForce.mode == DisplayMode::Exact)
        RadioButton3->setChecked(true);
    else if (inForce.mode == DisplayMode::Automatic)
        RadioButton1->setChecked(true);
    else
        RadioButton2->setChecked(true);
    UpDown1->SetPosition(inForce.iloscZnk);
    UpDown2->SetPosition(inForce.dokl);
    CheckBox1->setChecked(inForce.checkVersion);
    CheckBox2->setChecked(inForce.restoreMatrices);
    UpDown3->SetPosition(inForce.maxSize);
    LanguageBox->setCurrentIndex(static_cast<int>(inForce.language));
}

// Serves all three radio buttons, not just the first. It looks at RadioButton2 alone, so the
// controls are disabled in both the automatic and the exact mode.
void TForm3::RadioButton1Click()
{
    const bool custom = RadioButton2->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{Label1, Label2, Edit1, Edit2, UpDown1, UpDown2})
        control->setEnabled(custom);
}

void TForm3::Button1Click()
{
    Guarded(
        [this] {
            // If this throws, the reject() below is skipped and the dialog stays open with its
            // entries. The mode falls through to Custom when neither of the two tested buttons is
            // checked.
            ApplySettingsChoice(
                m_model, {.mode = RadioButton3->isChecked()   ? DisplayMode::Exact
                                  : RadioButton1->isChecked() ? DisplayMode::Automatic
                                                              : DisplayMode::Custom,
                          .iloscZnk = UpDown1->Position(),
                          .dokl = UpDown2->Position(),
                          .maxSize = UpDown3->Position(),
                          .checkVersion = CheckBox1->isChecked(),
                          .restoreMatrices = CheckBox2->isChecked(),
                          .language = static_cast<LanguageSetting>(LanguageBox->currentIndex())});
            // Gives exec() the same result as the cancel button, so a caller cannot tell the two
            // apart by it; the main window learns of changes through m_afterApply.
            reject();
        },
        m_afterApply, this, NotDone::kSettings);
}

void TForm3::Button2Click()
{
    reject();
}

void TForm3::keyPressEvent(QKeyEvent* event)
{
    // No cancel button: Escape does not close the dialog.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would call reject() for this key. Accepting it also stops it from travelling on
        // to the parent widget.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
