// The player list kept up to date while it is open: a station heard appears at once, newest
// first, the caption counts it, and the row the operator chose stays on that station.
#include "beacon/mheard_list.h"
#include "tests/support/recording_view.h"
#include "tests/support/station_internals.h"

#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// UpdateHeardList gets this after the carriage return that ends the header, as the text of the
// beacon.
const std::string Tag = "[QUORVELANTE-0.06b]";

struct PlayerListRefresh : ::testing::Test {
    // Declared before Form, which is built on this station's heard list: members are constructed
    // in order and destroyed in reverse, so the list outlives the form.
    TRecordedStation S;
    std::unique_ptr<TForm5> Form = std::make_unique<TForm5>(
        S.Station.HeardList(), [](const std::string&, const std::string&) {},
        [](const std::string&) {});

    void SetUp() override {
        // The clock stands still, so the order the tests expect comes from the order of the Hear
        // calls, not from differing times.
        Probe(S.Station).UtcClock() = [] { return TUtcTime{2026, 12, 21, 2, 30, 5}; };
    }
    // With "N0AAA" and "WIDE1-1*" the header reads " 1:Fm N0AAA To BEACON Via WIDE1-1* <UI>"; an
    // empty via leaves the whole " Via " part out.
    void Hear(const std::string& call, const std::string& via = "", const std::string& port = "1") {
        const std::string path = via.empty() ? "" : " Via " + via;
        Probe(S.Station).UpdateHeardList(
            port, call, " " + port + ":Fm " + call + " To BEACON" + path + " <UI>\r" + Tag);
        // Called whether or not the form is open, which is what lets the closed-list test show
        // that a refresh then fills nothing.
        Form->Refresh();
    }
    void Open() {
        Form->ShowHeardList();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport, not to
    // the grid. The row must already be filled.
    void ClickRow(int row) {
        QTableWidget& grid = *Form->StringGrid1;
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualItemRect(grid.item(row, 1)).center());
    }
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        for (int row = 0; row < Form->StringGrid1->rowCount(); ++row)
            calls.push_back(Form->StringGrid1->item(row, 0)->text().toStdString() + ":" +
                            Form->StringGrid1->item(row, 1)->text().toStdString());
        return calls;
    }
    // Needs a current row: with none, currentRow() is -1 and item() returns null.
    std::string Chosen() const {
        const int row = Form->StringGrid1->currentRow();
        return Form->StringGrid1->item(row, 0)->text().toStdString() + ":" +
               Form->StringGrid1->item(row, 1)->text().toStdString();
    }
};

TEST_F(PlayerListRefresh, AStationHeardWhileOpenAppearsFirstAndTheChosenRowStays) {
    Hear("N0AAA", "WIDE1-1*");
    Hear("N0BBB");
    Open();
    // N0BBB was heard last and has row 0, so row 1 is N0AAA.
    ClickRow(1);
    ASSERT_EQ(Chosen(), "1:N0AAA*");

    Hear("N0CCC");
    EXPECT_EQ(Form->windowTitle(), "List of players (3 stns)");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"1:N0CCC", "1:N0BBB", "1:N0AAA*"}));
    EXPECT_EQ(Chosen(), "1:N0AAA*");

    // The same callsign on another port is another station.
    Hear("N0AAA", "", "2");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"2:N0AAA", "1:N0CCC", "1:N0BBB", "1:N0AAA*"}));
    EXPECT_EQ(Chosen(), "1:N0AAA*");

    // Heard again direct: it moves to the front without its mark, and the choice goes along.
    Hear("N0AAA");
    // Still four: port 1's N0AAA moved from row 3 to row 0 instead of being added again.
    EXPECT_EQ(Form->windowTitle(), "List of players (4 stns)");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"1:N0AAA", "2:N0AAA", "1:N0CCC", "1:N0BBB"}));
    EXPECT_EQ(Chosen(), "1:N0AAA");
}

TEST_F(PlayerListRefresh, UntilTheOperatorChoosesTheNewestStaysChosen) {
    Open();
    EXPECT_EQ(Form->windowTitle(), "List of players (0 stns)");
    Hear("N0BBB");
    Hear("N0CCC");
    EXPECT_EQ(Form->windowTitle(), "List of players (2 stns)");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"1:N0CCC", "1:N0BBB"}));
    EXPECT_EQ(Chosen(), "1:N0CCC");
    // Chosen by the keyboard this time.
    QTest::keyClick(Form->StringGrid1, Qt::Key_Down);
    ASSERT_EQ(Chosen(), "1:N0BBB");
    Hear("N0DDD");
    EXPECT_EQ(Chosen(), "1:N0BBB");
    // N0DDD came in on top, so the chosen N0BBB went from row 1 to row 2.
    EXPECT_EQ(Form->StringGrid1->currentRow(), 2);
}

TEST_F(PlayerListRefresh, AClosedListIsLeftForTheNextOpening) {
    Hear("N0BBB");
    EXPECT_EQ(Form->windowTitle(), "MHeard list");
    // No cell exists until the list is opened, so Calls() and Chosen() can be used only after
    // Open().
    EXPECT_EQ(Form->StringGrid1->item(0, 1), nullptr);
    Open();
    EXPECT_EQ(Calls(), std::vector<std::string>{"1:N0BBB"});
}

} // namespace
