// The connect dialog for real, offscreen: its controls and their captions, the call list with
// its file, the Enter key, the five checks, and the "Connect" tool button asking for the link.
#include "app/station_windows.h"
#include "dialogs/connect_form.h"
#include "support/linked_station.h"
#include "support/test_seam.h"
#include "support/typing.h"
#include "tests/support/station_internals.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the connect dialog against a recorded station in a temporary folder and checks what leaves
// it: the call list in memory, its file, the warnings and the frames written to the engine. Create
// must come first, as it builds the station, loads the list and ties the dialog to both. A test
// then either shows the dialog alone with Show, or goes through Connect, which runs the tool
// button's handler and fills the form while it is open. The dialog's own warnings arrive in
// Seam.Boxes, and those of the handler in the station's View.Boxes. Files are read and written as
// raw bytes, so line ends and letters beyond ASCII are compared exactly.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary that is closed at the end of the statement, so the file is complete
// before the station reads it. Binary mode keeps the line ends as the test gives them, on Windows
// too.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A station in a folder of its own with its connect dialog; the call list file is written
// first when the test gives one.
struct ConnectForm : ::testing::Test {
    // Members are destroyed in reverse order, so the dialog goes first, then the seam and the
    // station it refers to, and the folder with its files last. Moving Dialog above the others
    // would leave it with dangling references during destruction.
    QTemporaryDir Folder;
    std::unique_ptr<TRecordedStation> S;
    TTestSeam Seam;
    std::unique_ptr<TForm4> Dialog;

    std::string ListPath() const { return Folder.path().toStdString() + "/callto.lst"; }

    // The file has to exist before LoadCallList, and the list has to be loaded before the dialog
    // is built from it. An empty argument writes no file at all, which lets a test check that none
    // is created. The folder is passed to the station with a closing slash, so that its list file
    // is the one ListPath names.
    void Create(const std::string& callList = "") {
        if (!callList.empty()) WriteFile(ListPath(), callList);
        S = std::make_unique<TRecordedStation>(Folder.path().toStdString() + "/");
        S->Station.Settings.MyCall = "MYCALL";
        S->Station.Settings.LastCallFrom = "MYCALL";
        EngineUp(*S);
        EnginePorts(*S, {"Port1 VHF 1200", "Port2 UHF 9600"});
        Probe(S->Station).LoadCallList();
        Dialog = std::make_unique<TForm4>(
            S->Station.CallList, [this] { S->Station.SaveCallList(); }, Seam);
    }

    void Show() {
        Dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Dialog.get()));
    }

    // Setting the focus also takes it away from the field that had it, so whatever the dialog does
    // on leaving a field happens as it would for a user. With an empty text this does nothing but
    // move the focus.
    void Type(QWidget* field, const QString& text) {
        field->setFocus();
        TypeText(field, text);
    }

    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Opens the dialog from the tool button; the test fills it while it is shown.
    void Connect(std::function<void(TForm4&)> fill) {
        Seam.OnDialog = [this, fill](QDialog* shown) {
            auto* form = static_cast<TForm4*>(shown);
            form->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
            fill(*form);
        };
        ToolButton8Click(S->Station, *Dialog, Seam);
    }

    // The fields may hold text already, such as the CallFrom taken from the settings or a CallTo
    // left by an earlier opening. Each is emptied first, because typing could otherwise add to the
    // old text.
    void FillAndConnect(TForm4& form, const QString& from, const QString& to,
                        const QString& digis) {
        form.Edit2->clear();
        Type(form.Edit2, from);
        form.ComboBox1->setEditText(QString());
        Type(form.ComboBox1->lineEdit(), to);
        form.Edit1->clear();
        Type(form.Edit1, digis);
        Click(form.Button1);
    }
};

// Gives the first label whose buddy is the field, or null when there is none, so callers have to
// check before using it. Qt takes a field's accessible name from its buddy label, which makes this
// link more than decoration.
QLabel* BuddyOf(QWidget* dialog, QWidget* field) {
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->buddy() == field) return label;
    return nullptr;
}

TEST_F(ConnectForm, ControlsCarryTheirCaptionsAndHints) {
    Create();
    EXPECT_EQ(Dialog->windowTitle(), "Connect");
    const std::vector<std::pair<const char*, const char*>> buddies{
        {"Edit2", "CallFrom:"}, {"ComboBox1", "CallTo:"}, {"Edit1", "Digipeaters"}};
    for (const auto& [name, caption] : buddies) {
        auto* field = Dialog->findChild<QWidget*>(name);
        ASSERT_NE(field, nullptr) << name;
        QLabel* label = BuddyOf(Dialog.get(), field);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), caption);
        EXPECT_TRUE(label->accessibleName().isEmpty());
    }
    EXPECT_EQ(Dialog->ListBox1->accessibleName(), "Radio Ports");
    const std::vector<std::pair<const char*, const char*>> hints{
        {"RxSpeedButton1", "Add callsign"},
        {"RxSpeedButton2", "Delete callsign"},
        {"RxSpeedButton3", "Update record"}};
    for (const auto& [name, hint] : hints) {
        auto* button = Dialog->findChild<QToolButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->toolTip(), hint);
        EXPECT_EQ(button->accessibleName(), hint);
        EXPECT_TRUE(button->autoRaise());
        EXPECT_FALSE(button->icon().isNull());
        // A tool button may carry a text as long as only its icon is drawn, so either condition is
        // enough.
        EXPECT_TRUE(button->text().isEmpty() ||
                    button->toolButtonStyle() == Qt::ToolButtonIconOnly);
    }
    EXPECT_EQ(Dialog->findChild<QPushButton*>("Button1")->text(), "Connect");
    EXPECT_EQ(Dialog->findChild<QPushButton*>("Button2")->text(), "Cancel");
    EXPECT_TRUE(Dialog->ComboBox1->isEditable());
    EXPECT_EQ(Dialog->ComboBox1->completer(), nullptr);
    Show();
    // Equal minimum and maximum sizes leave the window no room to be resized.
    EXPECT_EQ(Dialog->minimumSize(), Dialog->maximumSize()) << "a dialog of fixed size";
}

TEST_F(ConnectForm, TypedLettersBecomeCapitals) {
    Create();
    Show();
    Type(Dialog->Edit2, "g0abc-1");
    Type(Dialog->ComboBox1->lineEdit(), "pa3xyz");
    Type(Dialog->Edit1, "wide1-1, relay");
    EXPECT_EQ(Dialog->Edit2->text(), "G0ABC-1");
    EXPECT_EQ(Dialog->ComboBox1->currentText(), "PA3XYZ");
    EXPECT_EQ(Dialog->Edit1->text(), "WIDE1-1, RELAY");
}

TEST_F(ConnectForm, CallListIsReadFromTheFileEvenWhereASemicolonIsMissing) {
    // Seven lines give five entries. The blank line and the one with nothing before its first
    // semicolon are dropped, a third field is ignored, and a missing semicolon means empty
    // digipeaters. Blanks around a field are cut off, but those inside it stay, as in "RELAY ,
    // WIDE2-2". Lines may end with or without a carriage return, and the last one needs no line
    // end.
    Create("NOCALL;WIDE1-1;\r\n"
           "\r\n"
           " G0ABC ; RELAY , WIDE2-2 ;ignored\r\n"
           "ONLYCALL\r\n"
           "HALF;WIDE3-3\n"
           ";NOCALLSIGN;\r\n"
           "LAST;;");
    const TCallList expected{{"NOCALL", "WIDE1-1"},
                             {"G0ABC", "RELAY , WIDE2-2"},
                             {"ONLYCALL", ""},
                             {"HALF", "WIDE3-3"},
                             {"LAST", ""}};
    EXPECT_EQ(S->Station.CallList, expected);
    ASSERT_EQ(Dialog->ComboBox1->count(), 5);
    EXPECT_EQ(Dialog->ComboBox1->itemText(1), "G0ABC");
    // Loading the list chooses no entry, so a test can take the first one with a single press of
    // the Down key.
    EXPECT_TRUE(Dialog->ComboBox1->currentText().isEmpty());
}

TEST_F(ConnectForm, ChoosingAStationFillsItsDigipeaters) {
    Create("NOCALL;WIDE1-1;\r\nG0ABC;;\r\n");
    Show();
    Dialog->ComboBox1->setFocus();
    QTest::keyClick(Dialog->ComboBox1, Qt::Key_Down);
    EXPECT_EQ(Dialog->ComboBox1->currentText(), "NOCALL");
    EXPECT_EQ(Dialog->Edit1->text(), "WIDE1-1");
    QTest::keyClick(Dialog->ComboBox1, Qt::Key_Down);
    EXPECT_EQ(Dialog->ComboBox1->currentText(), "G0ABC");
    // The second station has no digipeaters, so the field must be emptied. If an empty value were
    // skipped, WIDE1-1 from the station before would remain and be used for the wrong call.
    EXPECT_EQ(Dialog->Edit1->text(), "");
}

TEST_F(ConnectForm, EnterInTheOpenDropDownListPicksTheStation) {
    Create("NOCALL;WIDE1-1;\r\nG0ABC;RELAY;\r\n");
    Show();
    Dialog->ComboBox1->showPopup();
    QAbstractItemView* list = Dialog->ComboBox1->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Return);
    // The Enter key must stay within the open list. Show leaves CallFrom empty, so if the key had
    // reached Connect as well, a warning about that field would be recorded here.
    EXPECT_TRUE(Seam.Boxes.empty());
    EXPECT_EQ(Dialog->ComboBox1->currentText(), "G0ABC");
    EXPECT_EQ(Dialog->Edit1->text(), "RELAY");
}

TEST_F(ConnectForm, AddKeepsOneEntryPerCallsignAndRewritesTheFile) {
    Create();
    Show();
    Type(Dialog->ComboBox1->lineEdit(), "g0abc");
    Type(Dialog->Edit1, "wide1-1");
    Click(Dialog->RxSpeedButton1);
    EXPECT_EQ(S->Station.CallList, (TCallList{{"G0ABC", "WIDE1-1"}}));
    EXPECT_EQ(ReadFile(ListPath()), "G0ABC;WIDE1-1;\r\n");
    EXPECT_EQ(Dialog->ComboBox1->count(), 1);
    EXPECT_EQ(Dialog->ComboBox1->currentText(), "G0ABC");

    // The same station in other letters adds nothing, but the file is written again.
    QFile::remove(QString::fromStdString(ListPath()));
    S->Station.CallList[0].Callsign = "g0abc";
    Click(Dialog->RxSpeedButton1);
    EXPECT_EQ(S->Station.CallList.size(), 1u);
    EXPECT_EQ(ReadFile(ListPath()), "g0abc;WIDE1-1;\r\n");
}

TEST_F(ConnectForm, TextGoesToTheCoreAndComesBackAsOneBytePerCharacter) {
    // The file and the station hold Latin-1, one byte to a character, while the dialog shows
    // Unicode. Byte C9 is shown as É, and a typed é is first made a capital and then stored as C9.
    // The euro sign has no place in Latin-1 and becomes a question mark.
    Create("\xC9TAPE;RELAIS-\xC9;\r\n");
    EnginePorts(*S, {"Port1 144.800 MHz \xB1 5 kHz"});
    Show();
    EXPECT_EQ(Dialog->ComboBox1->itemText(0), QString::fromUtf8("ÉTAPE"));
    Dialog->ComboBox1->setCurrentIndex(0);
    EXPECT_EQ(Dialog->Edit1->text(), QString::fromUtf8("RELAIS-É"));

    Dialog->ComboBox1->setEditText(QString());
    Type(Dialog->ComboBox1->lineEdit(), QString::fromUtf8("écho"));
    Dialog->Edit1->clear();
    Type(Dialog->Edit1, QString::fromUtf8("r€lay"));
    Click(Dialog->RxSpeedButton1);
    // The literal is split because a hex escape takes in every hex digit that follows: in one
    // piece, the C of CHO would be read as part of the number. The T of TAPE is no hex digit, so
    // that literal needs no split.
    EXPECT_EQ(S->Station.CallList.back(), (TCallListEntry{"\xC9"
                                                          "CHO",
                                                          "R?LAY"}));
    EXPECT_EQ(ReadFile(ListPath()), "\xC9TAPE;RELAIS-\xC9;\r\n\xC9"
                                    "CHO;R?LAY;\r\n");

    // The port list is read through an opening by the tool button, because the dialog takes over
    // the engine's ports at that point.
    Connect([](TForm4& form) {
        EXPECT_EQ(form.ListBox1->item(0)->text(), QString::fromUtf8("Port1 144.800 MHz ± 5 kHz"));
    });
}

TEST_F(ConnectForm, AddWithAnEmptyCallToDoesNothing) {
    Create();
    Show();
    Type(Dialog->Edit1, "WIDE1-1");
    Click(Dialog->RxSpeedButton1);
    EXPECT_TRUE(S->Station.CallList.empty());
    // An empty CallTo stops before the file is written, unlike a callsign already in the list,
    // which adds no entry but still has the file rewritten.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ListPath())));
}

TEST_F(ConnectForm, DeleteRemovesTheEntryEmptiesTheFieldsAndRewritesTheFile) {
    Create("NOCALL;WIDE1-1;\r\nG0ABC;RELAY;\r\n");
    Show();
    // The callsign is typed and not chosen from the list, so deleting goes by the text in the
    // field. The digipeaters play no part in the search: the X typed here matches nothing and the
    // entry is removed all the same.
    Type(Dialog->ComboBox1->lineEdit(), "nocall");
    Type(Dialog->Edit1, "X");
    Click(Dialog->RxSpeedButton2);
    EXPECT_EQ(S->Station.CallList, (TCallList{{"G0ABC", "RELAY"}}));
    EXPECT_EQ(ReadFile(ListPath()), "G0ABC;RELAY;\r\n");
    EXPECT_TRUE(Dialog->ComboBox1->currentText().isEmpty());
    EXPECT_TRUE(Dialog->Edit1->text().isEmpty());
    EXPECT_EQ(Dialog->ComboBox1->count(), 1);
}

TEST_F(ConnectForm, UpdateChangesTheChosenItemNotTheTypedCallsign) {
    // Both lines name one station; the search by callsign would find the first.
    Create("G0ABC;WIDE1-1;\r\ng0abc;RELAY;\r\n");
    Show();
    Dialog->ComboBox1->setFocus();
    QTest::keyClick(Dialog->ComboBox1, Qt::Key_Down);
    QTest::keyClick(Dialog->ComboBox1, Qt::Key_Down);
    // The index is checked first because the rest of the test means nothing unless the second
    // entry is the chosen one. The update changes only its digipeaters; the callsign keeps its
    // small letters in memory and in the file.
    ASSERT_EQ(Dialog->ComboBox1->currentIndex(), 1);
    Dialog->Edit1->clear();
    Type(Dialog->Edit1, "wide2-2");
    Click(Dialog->RxSpeedButton3);
    EXPECT_EQ(S->Station.CallList, (TCallList{{"G0ABC", "WIDE1-1"}, {"g0abc", "WIDE2-2"}}));
    EXPECT_EQ(ReadFile(ListPath()), "G0ABC;WIDE1-1;\r\ng0abc;WIDE2-2;\r\n");
    EXPECT_EQ(Dialog->ComboBox1->count(), 2);
}

TEST_F(ConnectForm, TypingOverAChosenStationLeavesNoItemChosen) {
    Create("NOCALL;WIDE1-1;\r\nG0ABC;RELAY;\r\n");
    Show();
    Dialog->ComboBox1->setFocus();
    QTest::keyClick(Dialog->ComboBox1, Qt::Key_Down);
    ASSERT_EQ(Dialog->ComboBox1->currentIndex(), 0);
    // Puts the text cursor at the end and drops the selection, so that the X is added to NOCALL
    // instead of replacing it.
    Dialog->ComboBox1->lineEdit()->end(false);
    Type(Dialog->ComboBox1->lineEdit(), "X");
    EXPECT_EQ(Dialog->ComboBox1->currentText(), "NOCALLX");
    // An editable QComboBox by itself keeps its current index while text is typed. The dialog has
    // to reset it to -1, or the update below would write WIDE2-2 into the entry for NOCALL
    // although the field reads NOCALLX.
    EXPECT_EQ(Dialog->ComboBox1->currentIndex(), -1);
    Dialog->Edit1->clear();
    Type(Dialog->Edit1, "wide2-2");
    Click(Dialog->RxSpeedButton3);
    EXPECT_EQ(S->Station.CallList, (TCallList{{"NOCALL", "WIDE1-1"}, {"G0ABC", "RELAY"}}))
        << "the station shown before the typing keeps its digipeaters";
    EXPECT_EQ(ReadFile(ListPath()), "NOCALL;WIDE1-1;\r\nG0ABC;RELAY;\r\n");
}

TEST_F(ConnectForm, LeavingCallToWithAListedCallsignKeepsTheTypedDigipeaters) {
    Create("NOCALL;WIDE1-1;\r\nG0ABC;RELAY;\r\n");
    Connect([this](TForm4& form) {
        form.Edit1->clear();
        Type(form.Edit1, "WIDE2-2");
        form.ComboBox1->setEditText(QString());
        Type(form.ComboBox1->lineEdit(), "G0ABC");
        // Typing nothing into CallFrom only moves the focus out of CallTo, which is the moment
        // under test. If leaving the field chose the matching list entry, its RELAY would
        // overwrite the WIDE2-2 typed before, and the link would be asked for by another route.
        Type(form.Edit2, "");
        EXPECT_EQ(form.Edit1->text(), "WIDE2-2");
        EXPECT_EQ(form.ComboBox1->currentText(), "G0ABC");
        Click(form.Button1);
    });
    ASSERT_EQ(S->Transport.Written.size(), 1u);
    EXPECT_EQ(S->Transport.Written[0], AGWConnectVia(0, "MYCALL", "G0ABC", "WIDE2-2", PidNoLayer3));
}

TEST_F(ConnectForm, UpdateWithoutAChosenItemDoesNothing) {
    Create("NOCALL;WIDE1-1;\r\n");
    Show();
    // PA3XYZ is in no entry and was typed, so no item is chosen. The update must neither change
    // the one existing entry nor add a new one.
    Type(Dialog->ComboBox1->lineEdit(), "PA3XYZ");
    Type(Dialog->Edit1, "RELAY");
    Click(Dialog->RxSpeedButton3);
    EXPECT_EQ(S->Station.CallList, (TCallList{{"NOCALL", "WIDE1-1"}}));
    EXPECT_EQ(ReadFile(ListPath()), "NOCALL;WIDE1-1;\r\n");
}

// One set of field contents with the first complaint expected for it. The texts are put in as they
// stand, blanks included.
struct TCheckCase {
    const char* From;
    const char* To;
    const char* Digis;
    const char* Message; // empty when the dialog closes with OK
};

TEST_F(ConnectForm, ConnectChecksTheFieldsInOrderAndStaysOpenOnTheFirstFailure) {
    // Some rows have two faults, to fix the order. With both callsigns missing the complaint is
    // about CallTo, and a missing CallFrom comes before an invalid CallTo such as G0ABC-16, whose
    // SSID is above the limit of 15. Blanks alone count as missing in a callsign, but in the
    // digipeaters they are invalid; only a really empty field means a direct link. A comma at the
    // end leaves an empty last digipeater, which is refused.
    const std::vector<TCheckCase> cases{
        {"", "  ", "", "Enter \"CallTo\" callsign!"},
        {" ", "G0ABC", "", "Enter \"CallFrom\" callsign!"},
        {"", "G0ABC-16", "", "Enter \"CallFrom\" callsign!"},
        {"MYCALL", "G0ABC-16", "", "Invalid \"CallTo\" callsign!"},
        {"MY.CALL", "G0ABC", "", "Invalid \"CallFrom\" callsign!"},
        {"MYCALL", "G0ABC", "WIDE1-1,", "Invalid digi callsign!"},
        {"MYCALL", "G0ABC", "   ", "Invalid digi callsign!"},
        // An SSID too long for a number is just an invalid callsign.
        {"MYCALL", "N0ABC-99999999999", "", "Invalid \"CallTo\" callsign!"},
        {"N0ABC-99999999999", "G0ABC", "", "Invalid \"CallFrom\" callsign!"},
        {"MYCALL", "G0ABC", "RELAY-99999999999", "Invalid digi callsign!"},
        {" MYCALL ", " G0ABC ", "WIDE1-1 , RELAY", ""},
        {"MYCALL", "G0ABC", "", ""},
    };
    Create();
    Show();
    for (const TCheckCase& c : cases) {
        Seam.Boxes.clear();
        // The dialog is used again for each row, so the traces of the last one are cleared first.
        // An accepted row would leave its result at Accepted and the window hidden, and both would
        // spoil the checks of the next row.
        Dialog->setResult(QDialog::Rejected);
        Dialog->show();
        Dialog->Edit2->setText(c.From);
        Dialog->ComboBox1->setEditText(c.To);
        Dialog->Edit1->setText(c.Digis);
        Click(Dialog->Button1);
        if (*c.Message) {
            EXPECT_EQ(Seam.Boxes, (decltype(Seam.Boxes){{"warn", c.Message}})) << c.To;
            EXPECT_EQ(Dialog->result(), QDialog::Rejected) << c.To;
            EXPECT_TRUE(Dialog->isVisible()) << c.To;
            // After a refusal the field still shows exactly what was entered, blanks included, so
            // the user can correct it.
            EXPECT_EQ(Dialog->ComboBox1->currentText(), c.To);
        } else {
            EXPECT_TRUE(Seam.Boxes.empty()) << c.To;
            EXPECT_EQ(Dialog->result(), QDialog::Accepted) << c.To;
        }
    }
}

TEST_F(ConnectForm, EnterInAnyFieldActsAsConnect) {
    Create("NOCALL;;\r\n");
    Show();
    // The list includes the Cancel button on purpose. In a QDialog a focused push button normally
    // takes the Enter key for itself, so without special handling this would close the dialog. The
    // warning about the empty CallTo is the proof that Connect ran, and comparing the whole vector
    // shows that it ran once per key press.
    std::vector<QWidget*> fields{Dialog->Edit2, Dialog->ComboBox1->lineEdit(), Dialog->Edit1,
                                 Dialog->ListBox1, Dialog->Button2};
    for (QWidget* field : fields) {
        Seam.Boxes.clear();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(Seam.Texts("warn"), std::vector<std::string>{"Enter \"CallTo\" callsign!"})
            << field->metaObject()->className();
        EXPECT_TRUE(Dialog->isVisible());
    }
    // Enter in the CallTo field does not add what was typed to the drop-down list.
    EXPECT_EQ(Dialog->ComboBox1->count(), 1);
    Dialog->Edit2->setText("MYCALL");
    Dialog->ComboBox1->setEditText("G0ABC");
    // Key_Enter is the key on the numeric keypad, while the loop above uses Key_Return; both have
    // to work.
    QTest::keyClick(Dialog->Edit1, Qt::Key_Enter);
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Dialog->ComboBox1->count(), 1);
}

TEST_F(ConnectForm, ConnectAsksForADirectLinkOnTheChosenPort) {
    Create();
    Connect([this](TForm4& form) {
        EXPECT_EQ(form.Edit2->text(), "MYCALL");
        ASSERT_EQ(form.ListBox1->count(), 2);
        EXPECT_EQ(form.ListBox1->currentRow(), 0);
        // A list draws its rows on its viewport, and the item's rectangle is given in the
        // viewport's coordinates, so the click has to go there and not to the list itself.
        QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, {},
                          form.ListBox1->visualItemRect(form.ListBox1->item(1)).center());
        FillAndConnect(form, "mycall-0", "g0abc", "");
    });
    ASSERT_EQ(S->Transport.Written.size(), 1u);
    // The second row is port 1 for the engine, which counts from 0, but it is shown to the user as
    // 2. The zero SSID is dropped from the callsign sent, so mycall-0 goes out as MYCALL, whereas
    // the settings keep MYCALL-0 for the next opening.
    EXPECT_EQ(S->Transport.Written[0], AGWConnect(1, "MYCALL", "G0ABC", PidNoLayer3));
    EXPECT_EQ(S->Station.Links.Channel(0).LinkState, lsConnecting);
    EXPECT_EQ(S->Station.Session.Game().IsServer, 0);
    EXPECT_EQ(S->View.Panel(TPanel::Link), "Connecting to 2:G0ABC");
    EXPECT_EQ(S->Station.Settings.LastCallFrom, "MYCALL-0");
}

TEST_F(ConnectForm, PortsTheEngineCallsInvalidAreLeftOutAndEachRowKeepsItsPortNumber) {
    // Direwolf with only its first and third channel configured.
    Create();
    EnginePorts(*S, {"Port1 first soundcard mono", "Port2 INVALID CHANNEL",
                     "Port3 second soundcard mono", "Port4 INVALID CHANNEL"});
    Connect([this](TForm4& form) {
        ASSERT_EQ(form.ListBox1->count(), 2);
        EXPECT_EQ(form.ListBox1->item(0)->text(), "Port1 first soundcard mono");
        EXPECT_EQ(form.ListBox1->item(1)->text(), "Port3 second soundcard mono");
        QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, {},
                          form.ListBox1->visualItemRect(form.ListBox1->item(1)).center());
        FillAndConnect(form, "MYCALL", "G0ABC", "");
    });
    ASSERT_EQ(S->Transport.Written.size(), 1u);
    // The second row stands for the third port, which is number 2 for the engine and shown as 3.
    // Taking the row number itself would give 1, one of the ports left out of the list.
    EXPECT_EQ(S->Transport.Written[0], AGWConnect(2, "MYCALL", "G0ABC", PidNoLayer3));
    EXPECT_EQ(S->View.Panel(TPanel::Link), "Connecting to 3:G0ABC");
}

TEST_F(ConnectForm, ConnectWithDigipeatersAsksForALinkViaThem) {
    Create();
    Connect([this](TForm4& form) { FillAndConnect(form, "MYCALL", "G0ABC", " WIDE1-1,RELAY "); });
    ASSERT_EQ(S->Transport.Written.size(), 1u);
    // The blanks around the digipeaters are cut off before the request is built. A field with
    // content leads to the call with a route, an empty one to the direct call.
    EXPECT_EQ(S->Transport.Written[0],
              AGWConnectVia(0, "MYCALL", "G0ABC", "WIDE1-1,RELAY", PidNoLayer3));
}

TEST_F(ConnectForm, OwnCallsignIsRefusedEvenWithAZeroSSID) {
    Create();
    S->Station.Settings.MyCall = "N0ABC";
    Connect([this](TForm4& form) { FillAndConnect(form, "OTHER-0", "N0ABC-0", ""); });
    // The dialog accepts these fields, since each of them is a valid callsign. The refusal comes
    // afterwards from the tool button's handler, which is why it is found in the station's view
    // and not in the seam. N0ABC-0 and N0ABC count as the same station.
    EXPECT_EQ(S->View.Boxes, (std::vector<std::pair<std::string, std::string>>{
                                 {"warn", "You can't connect to your own callsign!"}}));
    EXPECT_TRUE(S->Transport.Written.empty());
    // The handler ends there: the typed CallFrom is not kept as it was typed.
    EXPECT_EQ(S->Station.Settings.LastCallFrom, "OTHER");
}

TEST_F(ConnectForm, StationAlreadyLinkedIsRefused) {
    Create();
    // The existing link was opened by the other side, and it still blocks a call to the same
    // station.
    LinkAsServer(*S, "MYCALL", "G0ABC", 0);
    Connect([this](TForm4& form) { FillAndConnect(form, "MYCALL", "G0ABC", ""); });
    EXPECT_EQ(S->View.Boxes, (std::vector<std::pair<std::string, std::string>>{
                                 {"warn", "Station is already connected!"}}));
    EXPECT_TRUE(S->Transport.Written.empty());
}

TEST_F(ConnectForm, ConnectWithTheEngineDownChangesNothing) {
    Create();
    // Opening has to be set to fail before the reconnecting starts, so that an attempt made along
    // the way cannot bring the engine back up.
    S->Transport.OpenSucceeds = false;
    EngineReconnecting(*S);
    Connect([this](TForm4& form) { FillAndConnect(form, "MYCALL", "G0ABC", ""); });
    EXPECT_TRUE(S->Transport.Written.empty());
    EXPECT_EQ(S->Station.Links.Channel(0).LinkState, lsNotConnected);
}

TEST_F(ConnectForm, CancelKeepsTheTypedCallFromForTheNextOpening) {
    Create();
    Connect([this](TForm4& form) {
        form.Edit2->clear();
        Type(form.Edit2, "g0xyz-0 ");
        Type(form.ComboBox1->lineEdit(), "G0ABC");
        Click(form.Button2);
    });
    EXPECT_TRUE(S->Transport.Written.empty());
    // Cancel still stores the CallFrom, in capitals and without the blank at the end but with its
    // -0. The next opening fills the field from this setting.
    EXPECT_EQ(S->Station.Settings.LastCallFrom, "G0XYZ-0");
    Connect([](TForm4& form) { EXPECT_EQ(form.Edit2->text(), "G0XYZ-0"); });
}

TEST_F(ConnectForm, TabFollowsTheLayoutFromCallFromToCancelAndRoundAgain) {
    Create("NOCALL;;\r\n");
    Show();
    Dialog->activateWindow();
    // Without an active window no widget holds the focus, and focusWidget would return null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
    const std::vector<QWidget*> order{
        Dialog->ComboBox1,      Dialog->RxSpeedButton1, Dialog->RxSpeedButton2,
        Dialog->RxSpeedButton3, Dialog->Edit1,          Dialog->ListBox1,
        Dialog->Button1,        Dialog->Button2,        Dialog->Edit2};
    Dialog->Edit2->setFocus();
    // Each Tab goes to the widget that has the focus at that moment, not to one named by the test,
    // so the chain is followed as a user would. The ninth step has to arrive back at Edit2. ASSERT
    // stops at the first wrong stop, since those after it would only repeat the error.
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* at = QApplication::focusWidget();
        ASSERT_EQ(at, next) << (at ? at->objectName().toStdString() : "no focus") << " instead of "
                            << next->objectName().toStdString();
    }
    QTest::keyClick(Dialog->Edit2, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), Dialog->Button2);
}

TEST_F(ConnectForm, EveryOpeningStartsInCallToSoTheStationTypedReplacesTheLastOne) {
    Create();
    struct Opening {
        const char* Call;
        Qt::Key Last; // Escape cancels, Enter calls
    };
    for (const Opening& opening :
         {Opening{"G0ABC", Qt::Key_Escape}, Opening{"N0BBB", Qt::Key_Return}}) {
        SCOPED_TRACE(opening.Call);
        Connect([&](TForm4& form) {
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            // The test sets no focus of its own: the dialog has to place it in CallTo on opening.
            // The combo box itself is reported, because its line edit hands the focus on to it.
            QWidget* typing = QApplication::focusWidget();
            ASSERT_EQ(typing, form.ComboBox1);
            // The keys are sent without emptying the field. In the second round it still holds
            // G0ABC from the cancelled call, so the text must have been selected on opening;
            // otherwise the two callsigns would run together.
            QTest::keyClicks(typing, opening.Call);
            EXPECT_EQ(form.ComboBox1->currentText(), opening.Call);
            QTest::keyClick(typing, opening.Last);
        });
    }
    EXPECT_TRUE(Seam.Boxes.empty());
    ASSERT_EQ(S->Transport.Written.size(), 1u);
    EXPECT_EQ(S->Transport.Written[0], AGWConnect(0, "MYCALL", "N0BBB", PidNoLayer3));
}

TEST_F(ConnectForm, EscapeInAnyFieldClosesTheDialogWithoutALink) {
    Create("NOCALL;;\r\n");
    for (const char* name : {"Edit2", "Edit1", "ListBox1", "Button1"}) {
        bool shown = false;
        Connect([&](TForm4& form) {
            // With a valid CallTo and the CallFrom filled from the settings, the form is ready to
            // connect. An Escape taken for Connect would therefore show up as a written frame and
            // not be hidden by a warning.
            Type(form.ComboBox1->lineEdit(), "G0ABC");
            auto* field = form.findChild<QWidget*>(name);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Escape);
            shown = form.isVisible();
        });
        EXPECT_FALSE(shown) << name;
        EXPECT_EQ(Dialog->result(), QDialog::Rejected);
    }
    EXPECT_TRUE(S->Transport.Written.empty());
    EXPECT_TRUE(Seam.Boxes.empty());
}

TEST_F(ConnectForm, TheSamePortsKeepTheLastChoiceAndNewPortsSelectTheFirst) {
    Create();
    // Leaves the second row chosen and does nothing else. The next opening finds the same ports
    // and keeps that row.
    Connect([](TForm4& form) { form.ListBox1->setCurrentRow(1); });
    Connect([](TForm4& form) { EXPECT_EQ(form.ListBox1->currentRow(), 1); });
    EnginePorts(*S, {"Port1 HF", "Port2 VHF", "Port3 UHF"});
    Connect([](TForm4& form) {
        EXPECT_EQ(form.ListBox1->count(), 3);
        // Row 1 also exists among the three new ports, so being back at 0 shows that a changed
        // list resets the choice instead of keeping it where it would still fit.
        EXPECT_EQ(form.ListBox1->currentRow(), 0);
    });
    EnginePorts(*S, {});
    Connect([](TForm4& form) { EXPECT_EQ(form.ListBox1->count(), 0); });
}

TEST_F(ConnectForm, WithoutPortsConnectOnlyKeepsTheCallFrom) {
    Create();
    EnginePorts(*S, {});
    Connect([this](TForm4& form) { FillAndConnect(form, "G0XYZ-0", "G0ABC", ""); });
    EXPECT_TRUE(S->Transport.Written.empty());
    // The fields pass their checks, but there is no port to call on, so nothing is sent. The
    // CallFrom is stored all the same, with its -0 as typed.
    EXPECT_EQ(S->Station.Settings.LastCallFrom, "G0XYZ-0");
}

} // namespace
