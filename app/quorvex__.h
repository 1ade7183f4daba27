#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TForm3;
class UpDown;
class Workspace;

// The settings dialog while it is open.
extern TForm3* Form3;

// The settings dialog: the display mode and its two custom values, the largest matrix size,
// the start-up check and the language. Opens with what is in force, applies and saves on OK.
class TForm3 : public QDialog {
    Q_OBJECT

public:
    // `afterApply` lets the main window show what OK changed in the model, before any error box.
    explicit TForm3(Workspace& model, std::function<void()> afterApply = {},
                    QWidget* parent = nullptr);

    void RadioButton1Click();
    void Button1Click();
    void Button2Click();

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    UpDown* UpDown1 = nullptr;
    UpDown* UpDown2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    UpDown* UpDown3 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr; // "Przywracaj macierze po uruchomieniu"
    QLabel* LanguageLabel = nullptr;
    QComboBox* LanguageBox = nullptr; // automatyczny, polski, English: LanguageSetting's order
    QLabel* LanguageNote = nullptr;   // the language changes after a restart

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();

    Workspace& m_model;
    std::function<void()> m_afterApply;
};
