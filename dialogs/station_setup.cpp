// The station setup dialog: its edits, filled and read back, and its checks.
#include "dialogs/station_setup.h"
#include "base/callsign.h"
#include "base/dialog_seam.h"
#include "base/latin1.h"
#include "dialogs/upper_case.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* MakeEdit(QWidget* parent, const char* name, bool upperCase, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (upperCase) edit->setValidator(new TUpperCaseValidator(edit));
    if (width > 0) edit->setFixedWidth(width);
    return edit;
}

// A caption in the first column of the grid with its field beside it, and the field's note
// after it when there is one.
void AddRow(QGridLayout* grid, int row, const char* caption, QLineEdit* edit,
            const char* note = nullptr) {
    auto* label = new QLabel(caption, grid->parentWidget());
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    if (note == nullptr) {
        grid->addWidget(edit, row, 1, 1, 2);
        return;
    }
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel(note, grid->parentWidget()), row, 2);
}

constexpr int CallWidth = 110;
constexpr int NumberWidth = 60;

} // namespace

TForm2::TForm2(TDialogSeam& seam, QWidget* parent) : QDialog(parent), Seam(seam) {
    setObjectName("Form2");
    setWindowTitle("Station Setup");
    BuildControls();
}

void TForm2::BuildControls() {
    // Created in the order the Tab key follows.
    auto* own = new QWidget(this);
    Edit2 = MakeEdit(own, "Edit2", true, CallWidth);
    auto* ownGrid = new QGridLayout(own);
    ownGrid->setContentsMargins(0, 0, 0, 0);

    auto* beacon = new QGroupBox("Beacon Setup", this);
    beacon->setObjectName("GroupBox1");
    Edit4 = MakeEdit(beacon, "Edit4", true, CallWidth);
    Edit3 = MakeEdit(beacon, "Edit3", true, 0);
    Edit1 = MakeEdit(beacon, "Edit1", false, NumberWidth);
    Edit5 = MakeEdit(beacon, "Edit5", true, NumberWidth);
    auto* beaconGrid = new QGridLayout(beacon);

    auto* setup = new QGroupBox("Setup", this);
    setup->setObjectName("GroupBox2");
    Edit6 = MakeEdit(setup, "Edit6", false, 0);
    Edit7 = MakeEdit(setup, "Edit7", false, NumberWidth);
    Edit8 = MakeEdit(setup, "Edit8", false, NumberWidth);
    CheckBox1 = new QCheckBox("Compressed movements", setup);
    CheckBox1->setObjectName("CheckBox1");
    auto* setupGrid = new QGridLayout(setup);

    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true); // Enter in a field confirms, Esc cancels
    Button2 = new QPushButton("Cancel", this);
    Button2->setObjectName("Button2");

    AddRow(ownGrid, 0, "My Callsign", Edit2);
    ownGrid->setColumnStretch(2, 1);
    AddRow(beaconGrid, 0, "Destination", Edit4);
    AddRow(beaconGrid, 1, "Digipeaters", Edit3);
    AddRow(beaconGrid, 2, "Interval", Edit1, "Minutes");
    AddRow(beaconGrid, 3, "Ports", Edit5, "(Separated with comma)");
    AddRow(setupGrid, 0, "AGW Host", Edit6);
    AddRow(setupGrid, 1, "AGW Port", Edit7);
    AddRow(setupGrid, 2, "Paclen", Edit8);
    setupGrid->addWidget(CheckBox1, 3, 0, 1, 3);
    // The captions line up across the groups.
    for (QGridLayout* grid : {ownGrid, beaconGrid, setupGrid})
        grid->setColumnMinimumWidth(0, 80);
    beaconGrid->setColumnStretch(2, 1);
    setupGrid->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    CallNeeded = new QLabel(CallNeededText, this);
    CallNeeded->setObjectName("CallNeeded");
    CallNeeded->setWordWrap(true);
    CallNeeded->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CallNeeded);
    layout->addWidget(own);
    layout->addWidget(beacon);
    layout->addWidget(setup);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // "My Callsign" stands outside the groups: it is moved in by the groups' frame and margin
    // so that its field lines up with theirs.
    ownGrid->setContentsMargins(
        beacon->contentsMargins().left() + beaconGrid->contentsMargins().left(), 0, 0, 0);

    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
}

namespace {

// Each edit of the dialog and the value it shows.
struct TSetupField {
    QLineEdit* TForm2::*Edit;
    std::string TSetupValues::*Value;
};

constexpr TSetupField SetupFields[] = {
    {&TForm2::Edit2, &TSetupValues::IncomingCall}, {&TForm2::Edit4, &TSetupValues::BeaconCall},
    {&TForm2::Edit3, &TSetupValues::BeaconDigi},   {&TForm2::Edit1, &TSetupValues::BeaconInterval},
    {&TForm2::Edit5, &TSetupValues::BeaconPorts},  {&TForm2::Edit6, &TSetupValues::AGWHost},
    {&TForm2::Edit7, &TSetupValues::AGWPort},      {&TForm2::Edit8, &TSetupValues::Paclen},
};

} // namespace

void TForm2::Fill(const TSetupValues& values, const std::string& callInUse) {
    CallInUse = callInUse;
    for (const TSetupField& field : SetupFields)
        SetStoredText(this->*field.Edit, FromLatin1(values.*field.Value));
    CheckBox1->setChecked(values.CompressedMoves);
    Edit2->setFocus(); // each opening starts at the top, not where the last one ended
}

void TForm2::AskForCallsign(bool needed) {
    FirstSetup = needed;
    CallNeeded->setVisible(needed);
}

TSetupValues TForm2::Typed() const {
    TSetupValues values;
    for (const TSetupField& field : SetupFields)
        values.*field.Value = ToLatin1((this->*field.Edit)->text());
    values.CompressedMoves = CheckBox1->isChecked();
    return values;
}

void TForm2::Button1Click() {
    const TSetupValues typed = Typed();
    const std::string failure = FirstSetupFailure(typed);
    if (!failure.empty()) {
        Seam.Warn(this, FromLatin1(failure));
        return;
    }
    // Shown on every confirmation while the callsign typed is not the one in use. A station
    // still without one takes the typed callsign at once.
    if (!FirstSetup && !IsNoCall(CallInUse) && typed.IncomingCall != CallInUse)
        Seam.Inform(this, RestartNote);
    accept();
}

void TForm2::Button2Click() {
    reject();
}
