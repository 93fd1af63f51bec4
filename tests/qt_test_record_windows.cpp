// Two real main windows linked through the test engine: the "Game record" windows opened from
// the "View" menu agree after a colour choice and after a loaded game, "Save game record..."
// writes the PDN of the game played, the grey event lines show on both windows without a byte
// of them on the link, and a chat line arriving in the background asks for attention.
#include "dialogs/saved_game.h"
#include "tests/support/pdn_text.h"
#include "tests/support/position_builder.h"
#include "tests/support/program_window.h"
#include "tests/support/station_internals.h"
#include "tests/support/test_engine.h"
#include "tests/support/two_windows.h"
#include "views/game_record_window.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Deadline = 5000;

// Each row of a record window as its number, Black's move and White's move, joined by "|".
std::vector<std::string> Rows(const TForm1& form) {
    std::vector<std::string> rows;
    const QTreeWidget* moves = form.GameRecordWindow->Moves;
    for (int i = 0; i < moves->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = moves->topLevelItem(i);
        rows.push_back((row->text(0) + "|" + row->text(1) + "|" + row->text(2)).toStdString());
    }
    return rows;
}

// The grey lines of a chat history.
std::vector<std::string> GreyLines(const TForm1& form) {
    std::vector<std::string> lines;
    for (QTextBlock b = form.ChatText->document()->begin(); b.isValid(); b = b.next())
        if (b.begin() != b.end() &&
            b.begin().fragment().charFormat().foreground().color() == QColor(128, 128, 128))
            lines.push_back(b.text().toStdString());
    return lines;
}

class RecordWindows : public TLinkedWindows {
  protected:
    // Both windows show the same record rows, and these are the rows expected.
    void ExpectRows(const std::vector<std::string>& rows) {
        EXPECT_EQ(Rows(*A->Form), rows);
        EXPECT_EQ(Rows(*B->Form), rows);
        EXPECT_EQ(A->St().Session.Record().Moves(), B->St().Session.Record().Moves());
    }
};

TEST_F(RecordWindows, BothRecordsAgreeAfterAColourChoiceAndAfterALoadedGame) {
    Link();
    for (TProgramWindow* p : {A.get(), B.get()}) {
        p->Form->Gamerecord1->trigger();
        ASSERT_TRUE(p->Form->GameRecordWindow->isVisible());
    }
    B->Click(TToolButton::ServerAsBlack); // answered Yes: a new game, B plays Black
    Start();
    EXPECT_EQ(B->St().Settings.ReverseMask, 7);
    Play({"9-13", "22-18", "10-14", "18x9", "5x14"});
    ExpectRows({"1.|9-13|22-18", "2.|10-14|18x9", "3.|5x14|"});
    EXPECT_EQ(A->St().Session.Record().Fen(), "");
    EXPECT_EQ(B->St().Session.Record().Fen(), "");

    // B stops and loads a set-up position, White to move: White's 22 takes both black men.
    B->Click(TToolButton::StopGame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return A->St().Session.Game().GameStarted == 0; }, Deadline));
    TGame setUp = PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}, {"F6", BlackMan}}, cWhite);
    setUp.ServerColour = cBlack;
    WriteSavedGame(B->Path("set up.sav"), setUp.GetBoardText());
    B->Seam.OpenFile = QString::fromStdString(B->Path("set up.sav"));
    B->Click(TToolButton::LoadGame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsAgree(); }, Deadline));
    for (TProgramWindow* p : {A.get(), B.get()}) {
        EXPECT_EQ(p->St().Session.Record().Fen(), "W:W22:B11,18");
        EXPECT_EQ(p->Form->GameRecordWindow->StartLabel->text(), "From a set-up position");
    }
    ExpectRows({});
    Start();
    Play({"22x15x8"});
    ExpectRows({"1.||22x15x8"});
    for (TProgramWindow* p : {A.get(), B.get()})
        EXPECT_EQ(p->Form->GameRecordWindow->ResultLabel->text(), "White wins (0-1)");
}

TEST_F(RecordWindows, SaveGameRecordWritesThePdnOfTheGameBothSidesPlayed) {
    Link();
    B->Click(TToolButton::ServerAsWhite); // B plays White, A Black
    Start();
    Play({"9-13", "22-18", "10-14", "18x9", "5x14"});

    A->Seam.RecordFile = QString::fromStdString(A->Path("tonight.pdn"));
    A->Form->Savegamerecord1->trigger();
    EXPECT_EQ(A->Seam.RecordFolder.toStdString(), Probe(A->St()).ProgramFolder());
    EXPECT_TRUE(A->Seam.Boxes.empty());
    QFile file(A->Seam.RecordFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string text = file.readAll().toStdString();
    const TPdnGame read = ReadPdn(text);
    EXPECT_EQ(read.Moves, (std::vector<std::string>{"9-13", "22-18", "10-14", "18x9", "5x14"}));
    EXPECT_EQ(read.Tags.at("White"), "N0BBB");
    EXPECT_EQ(read.Tags.at("Black"), "N0AAA");
    EXPECT_EQ(read.Tags.at("Date"), "2026.12.21");
    EXPECT_EQ(read.Tags.at("Result"), "*");
    EXPECT_EQ(read.Tags.at("GameType"), "21");
    EXPECT_EQ(read.Tags.at("Site"), "N0AAA, port 1");
    // The other side's record writes the same moves and players, at its own site.
    B->Seam.RecordFile = QString::fromStdString(B->Path("tonight.pdn"));
    B->Form->Savegamerecord1->trigger();
    QFile other(B->Seam.RecordFile);
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    std::string otherText = other.readAll().toStdString();
    const std::string otherSite = "[Site \"N0BBB, port 1\"]";
    ASSERT_NE(otherText.find(otherSite), std::string::npos) << otherText;
    otherText.replace(otherText.find(otherSite), otherSite.size(), "[Site \"N0AAA, port 1\"]");
    EXPECT_EQ(otherText, text);

    const std::string missing = A->Path("gone/tonight.pdn");
    A->Seam.RecordFile = QString::fromStdString(missing);
    A->Form->Savegamerecord1->trigger();
    EXPECT_EQ(A->Seam.Texts("error"), std::vector<std::string>{"Cannot write the file " + missing +
                                                               ": it cannot be created"});
}

TEST_F(RecordWindows, EventLinesShowInGreyOnBothWindowsAndTheEngineGetsNoByteOfThem) {
    Link();
    B->Click(TToolButton::ServerAsWhite);
    Start();
    Play({"11-15"});
    B->Click(TToolButton::StopGame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return A->St().Session.Game().GameStarted == 0; }, Deadline));
    A->Click(TToolButton::Disconnect);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return A->St().Links.Channel(0).LinkState == lsNotConnected &&
                   B->St().Links.Channel(0).LinkState == lsNotConnected;
        },
        Deadline));

    EXPECT_EQ(GreyLines(*B->Form),
              (std::vector<std::string>{
                  "02:30Z *** Link with N0AAA on port 1", "02:30Z *** N0AAA calls on port 1",
                  "02:30Z *** Game link with N0AAA", "02:30Z *** Game started",
                  "02:30Z *** Game stopped", "02:30Z *** Link closed"}));
    EXPECT_EQ(GreyLines(*A->Form), (std::vector<std::string>{"02:30Z *** Link with N0BBB on port 1",
                                                             "02:30Z *** Game link with N0BBB",
                                                             "02:30Z *** N0BBB started the game",
                                                             "02:30Z *** N0BBB stopped the game",
                                                             "02:30Z *** Link closed"}));
    // Every frame either program sent to the engine, and on the link exactly the game's bytes.
    for (int client = 0; client < Engine.ClientCount(); ++client)
        for (const std::string& raw : Engine.Client(client).Raw)
            EXPECT_EQ(raw.find("***"), std::string::npos) << raw;
    std::string sentByB, sentByA;
    for (const TAGWFrame& frame : Engine.FramesOfKind(Engine.ClientOf("N0BBB"), 'D'))
        sentByB += frame.Data;
    for (const TAGWFrame& frame : Engine.FramesOfKind(Engine.ClientOf("N0AAA"), 'D'))
        sentByA += frame.Data;
    const std::string tag = "[QUORVELANTE-0.06b]\r";
    EXPECT_TRUE(sentByB.starts_with(tag + "B")) << sentByB;
    EXPECT_TRUE(sentByB.ends_with("\rC1\rC2\r")) << sentByB;
    EXPECT_EQ(sentByA, tag + "Move b.piece F6E5\r");
}

TEST_F(RecordWindows, AChatLineArrivingInTheBackgroundAsksForAttentionWithABeepUnlessSoundsIsOff) {
    // Both operators are at their windows; on a loaded machine the window system's
    // activation can come later than the link.
    A->St().ApplicationEvents1Activate();
    B->St().ApplicationEvents1Activate();
    Link();
    const auto chatFromB = [&](const char* text) {
        ASSERT_TRUE(B->St().ChatEditEnter(text));
        // Waits for the line itself: an event line may still come in before it.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return A->Form->ChatText->toPlainText().endsWith(QString::fromLatin1(text)); },
            Deadline));
    };
    chatFromB("while you look"); // the window is active: nothing asked
    EXPECT_TRUE(A->Seam.Alerts.empty());
    A->St().ApplicationEvents1Deactivate();
    chatFromB("are you there?");
    EXPECT_EQ(A->Seam.Alerts, std::vector<bool>{true});
    A->St().Settings.Sounds = 0;
    chatFromB("quietly");
    EXPECT_EQ(A->Seam.Alerts, (std::vector<bool>{true, false}));
    A->St().ApplicationEvents1Activate();
    chatFromB("back again");
    EXPECT_EQ(A->Seam.Alerts.size(), 2u);
    EXPECT_TRUE(B->Seam.Alerts.empty());
}

} // namespace
