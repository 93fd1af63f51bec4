// The connect dialog: whom to call and how, checked before it closes, and the call list kept
// with its buttons.
#include "dialogs/connect_form.h"
#include "agw/ax25_agw.h"
#include "base/callsign.h"
#include "base/dialog_seam.h"
#include "base/kept_picture.h"
#include "base/latin1.h"
#include "dialogs/upper_case.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

enum class TPicture { Add, Delete, Update };

// Drawn in a 16-unit square, at 16 pixels and, for high-density screens, at 32.
QIcon DrawPicture(TPicture picture) {
    QIcon icon;
    for (int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 16.0, size / 16.0);
        switch (picture) {
        case TPicture::Add:
            painter.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(8, 3, 8, 13);
            painter.drawLine(3, 8, 13, 8);
            break;
        case TPicture::Delete:
            painter.setPen(QPen(QColor(192, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(4, 4, 12, 12);
            painter.drawLine(12, 4, 4, 12);
            break;
        case TPicture::Update:
            painter.setPen(QPen(QColor(0, 0, 160), 1));
            painter.setBrush(QColor(96, 128, 208));
            painter.drawRect(QRectF(2.5, 2.5, 11, 11));
            painter.setBrush(Qt::white);
            painter.drawRect(QRectF(5.5, 2.5, 5, 4));
            painter.fillRect(QRectF(4, 10, 8, 4), QColor(0, 0, 96));
            break;
        }
        painter.end();
        icon.addPixmap(KeptPicture(pixmap));
    }
    return icon;
}

QToolButton* PictureButton(QWidget* parent, const char* name, TPicture picture,
                           const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIcon(DrawPicture(picture));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    return button;
}

std::string Trimmed(const QString& text) {
    return ToLatin1(text.trimmed());
}

} // namespace

TForm4::TForm4(TCallList& callList, std::function<void()> saveCallList, TDialogSeam& seam,
               QWidget* parent)
    : QDialog(parent), CallList(callList), StoreCallList(std::move(saveCallList)), Seam(seam) {
    setObjectName("Form4");
    setWindowTitle("Connect");
    BuildControls();
    ShowCallItems();
    // Enter in any field is "Connect", whichever control has the focus.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void TForm4::BuildControls() {
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    Edit2->setValidator(new TUpperCaseValidator(Edit2));
    auto* callFromLabel = new QLabel("CallFrom:", this);
    callFromLabel->setBuddy(Edit2);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(true);
    ComboBox1->setCompleter(nullptr);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setValidator(new TUpperCaseValidator(ComboBox1));
    ComboBox1->setMinimumWidth(140);
    auto* callToLabel = new QLabel("CallTo:", this);
    callToLabel->setBuddy(ComboBox1);

    RxSpeedButton1 = PictureButton(this, "RxSpeedButton1", TPicture::Add, "Add callsign");
    RxSpeedButton2 = PictureButton(this, "RxSpeedButton2", TPicture::Delete, "Delete callsign");
    RxSpeedButton3 = PictureButton(this, "RxSpeedButton3", TPicture::Update, "Update record");

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setValidator(new TUpperCaseValidator(Edit1));
    auto* digiLabel = new QLabel("Digipeaters", this);
    digiLabel->setBuddy(Edit1);
    auto* digiHint = new QLabel("(Separate with comma)", this);

    auto* ports = new QGroupBox("Radio Ports", this);
    ListBox1 = new QListWidget(ports);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setAccessibleName("Radio Ports");
    ListBox1->setFixedHeight(90);
    auto* portsLayout = new QVBoxLayout(ports);
    portsLayout->addWidget(ListBox1);

    Button1 = new QPushButton("Connect", this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Cancel", this);
    Button2->setObjectName("Button2");
    // Enter is taken by the dialog itself; no button may also act on it.
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(callFromLabel, 0, 0);
    grid->addWidget(Edit2, 0, 1);
    grid->addWidget(callToLabel, 1, 0);
    auto* callToRow = new QHBoxLayout;
    callToRow->setSpacing(2);
    callToRow->addWidget(ComboBox1, 1);
    callToRow->addWidget(RxSpeedButton1);
    callToRow->addWidget(RxSpeedButton2);
    callToRow->addWidget(RxSpeedButton3);
    grid->addLayout(callToRow, 1, 1);
    grid->addWidget(digiLabel, 2, 0);
    grid->addWidget(Edit1, 2, 1);
    grid->addWidget(digiHint, 3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto* layout = new QVBoxLayout(this);
    // As large as its controls need and no larger: nothing in it would use more room.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addWidget(ports);
    layout->addLayout(buttons);

    // Tab goes as the eye reads: down the fields, the picture buttons beside CallTo on the
    // way, then the ports and the buttons.
    QWidget* const order[] = {Edit2, ComboBox1, RxSpeedButton1, RxSpeedButton2, RxSpeedButton3,
                              Edit1, ListBox1,  Button1,        Button2};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm4::ComboBox1Change);
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, &TForm4::ForgetChosenItem);
    connect(RxSpeedButton1, &QToolButton::clicked, this, &TForm4::RxSpeedButton1Click);
    connect(RxSpeedButton2, &QToolButton::clicked, this, &TForm4::RxSpeedButton2Click);
    connect(RxSpeedButton3, &QToolButton::clicked, this, &TForm4::RxSpeedButton3Click);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// QDialog's own destructor hides the window; CallTo losing the focus then may choose the item
// matching its text and report it, when this is no longer a TForm4 and the station it would
// read may already be gone with the main window. Nothing of the dialog hears that report.
TForm4::~TForm4() {
    ComboBox1->disconnect(this);
    ComboBox1->lineEdit()->disconnect(this);
}

void TForm4::ShowCallItems() {
    const QString typed = ComboBox1->currentText();
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    for (const TCallListEntry& entry : CallList)
        ComboBox1->addItem(FromLatin1(entry.Callsign));
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(typed);
}

int TForm4::SelectedEntry() const {
    const int index = ComboBox1->currentIndex();
    return index >= 0 && index < static_cast<int>(CallList.size()) ? index : -1;
}

void TForm4::ForgetChosenItem() {
    if (ComboBox1->currentIndex() < 0) return;
    QLineEdit* edit = ComboBox1->lineEdit();
    const QString typed = edit->text();
    const int cursor = edit->cursorPosition();
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(typed);
    edit->setCursorPosition(cursor);
}

void TForm4::ComboBox1Change(int) {
    const int index = SelectedEntry();
    if (index >= 0) Edit1->setText(FromLatin1(CallList[index].Digipeaters));
}

void TForm4::RxSpeedButton1Click() {
    const std::string callsign = ToLatin1(ComboBox1->currentText());
    if (callsign.empty()) return;
    if (FindCallListEntry(CallList, callsign) < 0)
        CallList.push_back({callsign, ToLatin1(Edit1->text())});
    ShowCallItems();
    StoreCallList();
}

void TForm4::RxSpeedButton2Click() {
    const std::string callsign = ToLatin1(ComboBox1->currentText());
    if (CallList.empty() || callsign.empty()) return;
    const int index = FindCallListEntry(CallList, callsign);
    if (index >= 0) {
        CallList.erase(CallList.begin() + index);
        ComboBox1->setEditText(QString());
        Edit1->clear();
    }
    ShowCallItems();
    StoreCallList();
}

void TForm4::RxSpeedButton3Click() {
    const int index = SelectedEntry();
    if (index < 0) return;
    CallList[index].Digipeaters = ToLatin1(Edit1->text());
    StoreCallList();
}

QString TForm4::FirstFailure() const {
    const std::string callTo = Trimmed(ComboBox1->currentText());
    const std::string callFrom = Trimmed(Edit2->text());
    if (callTo.empty()) return "Enter \"CallTo\" callsign!";
    if (callFrom.empty()) return "Enter \"CallFrom\" callsign!";
    if (!IsValidCallsign(callTo)) return "Invalid \"CallTo\" callsign!";
    if (!IsValidCallsign(callFrom)) return "Invalid \"CallFrom\" callsign!";
    const std::string digis = ToLatin1(Edit1->text());
    if (!digis.empty() && !IsValidDigiList(digis)) return "Invalid digi callsign!";
    return {};
}

void TForm4::Button1Click() {
    // The checks never throw: an SSID too long for a number is an invalid callsign.
    const QString failure = FirstFailure();
    if (!failure.isEmpty()) {
        Seam.Warn(this, failure);
        return;
    }
    accept();
}

void TForm4::StartAtCallTo() {
    ComboBox1->setFocus();
    ChooseCallToText = true;
}

bool TForm4::event(QEvent* event) {
    // Showing the dialog moves the focus in and out of CallTo, which drops a selection made
    // before; once the window is active the text stays chosen.
    if (event->type() == QEvent::WindowActivate && ChooseCallToText) {
        ChooseCallToText = false;
        ComboBox1->lineEdit()->selectAll();
    }
    return QDialog::event(event);
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        (watched == ComboBox1 || watched == ComboBox1->lineEdit())) {
        // Leaving CallTo makes the combo box choose the item whose text was typed. The
        // operator chose nothing, so the typed digipeaters must not be replaced: the choice
        // and the text stay as they were.
        const int chosen = ComboBox1->currentIndex();
        const QString typed = ComboBox1->currentText();
        const QSignalBlocker quiet(ComboBox1);
        watched->event(event);
        if (ComboBox1->currentIndex() != chosen) {
            ComboBox1->setCurrentIndex(chosen);
            ComboBox1->setEditText(typed);
        }
        return true;
    }
    // The open drop-down list of CallTo is a window of its own: there Enter picks the item.
    const auto* widget = qobject_cast<QWidget*>(watched);
    const bool inDialog = widget == nullptr || widget->window() == this;
    if (event->type() == QEvent::KeyPress && inDialog) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Button1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

namespace {

// The engine's port number of a row.
constexpr int PortNumberRole = Qt::UserRole;

void ShowPorts(const std::vector<TRadioPort>& ports, QListWidget& list) {
    if (ports.empty()) {
        list.clear();
        return;
    }
    bool same = list.count() == static_cast<int>(ports.size());
    for (int i = 0; same && i < list.count(); ++i)
        same = list.item(i)->text() == FromLatin1(ports[i].Text) &&
               list.item(i)->data(PortNumberRole).toInt() == ports[i].Number;
    // The same ports as last time keep the operator's last choice.
    if (same) return;
    list.clear();
    for (const TRadioPort& port : ports) {
        auto* item = new QListWidgetItem(FromLatin1(port.Text), &list);
        item->setData(PortNumberRole, port.Number);
    }
    list.setCurrentRow(0);
}

} // namespace

void TForm4::Prepare(const std::string& lastCallFrom, const std::vector<TRadioPort>& ports) {
    Edit2->setText(FromLatin1(lastCallFrom).trimmed());
    ShowPorts(ports, *ListBox1);
    // CallFrom is filled in: the operator starts with the station to call.
    StartAtCallTo();
}

void TForm4::ShowRadioPorts(const std::vector<TRadioPort>& ports) {
    ShowPorts(ports, *ListBox1);
}

std::optional<TConnectRequest> TForm4::Request() const {
    const int port = ListBox1->currentRow();
    const bool portChosen =
        port >= 0 && ListBox1->currentItem() && ListBox1->currentItem()->isSelected();
    if (!portChosen) return std::nullopt;
    return TConnectRequest{
        StripZeroSSID(Trimmed(Edit2->text())), StripZeroSSID(Trimmed(ComboBox1->currentText())),
        Trimmed(Edit1->text()),
        static_cast<uint8_t>(ListBox1->currentItem()->data(PortNumberRole).toInt())};
}

std::string TForm4::TypedCallFrom() const {
    return Trimmed(Edit2->text());
}
