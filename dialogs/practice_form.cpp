#include "dialogs/practice_form.h"
#include "base/spoken_notice.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// What each level is like, as the operator picks it.
const char* const LevelNames[] = {
    "1 - beginner", "2 - casual", "3 - club player", "4 - strong", "5 - strongest",
};

} // namespace

TPracticeForm::TPracticeForm(QWidget* parent, TSpokenNotices* notices)
    : QDialog(parent), Notices(notices) {
    setObjectName("PracticeForm");
    setWindowTitle("Play against the computer");

    ColourBox = new QComboBox(this);
    ColourBox->setObjectName("ColourBox");
    // Black moves first, so it comes first.
    ColourBox->addItem("Black (moves first)", int(cBlack));
    ColourBox->addItem("White", int(cWhite));
    auto* colourLabel = new QLabel("Your &colour:", this);
    colourLabel->setBuddy(ColourBox);

    LevelBox = new QComboBox(this);
    LevelBox->setObjectName("LevelBox");
    for (int level = TPracticeGame::LowestLevel; level <= TPracticeGame::HighestLevel; ++level)
        LevelBox->addItem(LevelNames[level - 1], level);
    auto* levelLabel = new QLabel("Computer's &level:", this);
    levelLabel->setBuddy(LevelBox);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OkButton = buttons->button(QDialogButtonBox::Ok);
    OkButton->setObjectName("OkButton");
    CancelButton = buttons->button(QDialogButtonBox::Cancel);
    CancelButton->setObjectName("CancelButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(colourLabel, ColourBox);
    form->addRow(levelLabel, LevelBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A screen reader names a combo box by its label alone: the value is its description,
    // said with it when it gets the focus, and a new value chosen in the open dialog is said
    // through the notices.
    for (QComboBox* box : {ColourBox, LevelBox}) {
        box->setAccessibleDescription(box->currentText());
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] {
            box->setAccessibleDescription(box->currentText());
            if (Notices != nullptr && isVisible()) Notices->Say(box->currentText());
        });
    }
}

void TPracticeForm::Prepare(const TPracticeChoice& choice) {
    // A value that no item carries gives index -1, which leaves the box blank; Choice then returns
    // 0 for it.
    ColourBox->setCurrentIndex(ColourBox->findData(int(choice.OperatorColour)));
    LevelBox->setCurrentIndex(LevelBox->findData(choice.Level));
    ColourBox->setFocus();
}

TPracticeChoice TPracticeForm::Choice() const {
    return {static_cast<uint8_t>(ColourBox->currentData().toInt()),
            LevelBox->currentData().toInt()};
}
