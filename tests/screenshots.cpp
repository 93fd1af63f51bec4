// Makes the README's pictures from the real windows: two programs linked through the test
// engine play a few moves and chat, one of them is shown maximised and with its high-contrast
// board, one shows its station setup, and two more stations send beacons for its player list;
// each window is saved as it is shown.
// usage: screenshots FOLDER   (run by scripts/screenshots under Xvfb)
//
// A new picture is one more entry in Shots below: a name and what to do to show the window.
#include "beacon/heard_list.h"
#include "beacon/mheard_list.h"
#include "dialogs/connect_form.h"
#include "dialogs/game_list_dialog.h"
#include "dialogs/station_setup.h"
#include "tests/support/pdn_text.h"
#include "tests/support/player_list_driver.h"
#include "tests/support/program_window.h"
#include "tests/support/test_engine.h"
#include "views/game_record_window.h"
#include "views/monitor_window.h"
#include "views/position_editor.h"
#include "views/review_plot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int Deadline = 5000;

void Wait(const std::function<bool()>& done, const char* what) {
    if (!QTest::qWaitFor(done, Deadline)) throw std::runtime_error(std::string("no ") + what);
}

void Save(QWidget* window, const QString& file) {
    QTest::qWait(200); // let the window system finish drawing
    if (!window->grab().save(file, "PNG"))
        throw std::runtime_error("cannot write " + file.toStdString());
    std::printf("%s\n", qPrintable(file));
}

// N0AAA calls N0BBB, the server; they play a few moves and chat. Two more stations come on
// the air later and send their beacons.
struct TScene {
    TTestEngine Engine;
    std::unique_ptr<TProgramWindow> A, B, C, D;
    QString Folder;

    explicit TScene(const QString& folder) : Folder(folder) {
        if (!Engine.Start()) throw std::runtime_error("the test engine does not start");
        A = std::make_unique<TProgramWindow>("N0AAA", Engine.Port(),
                                             "[View]\r\nMainFormTop=40\r\nMainFormLeft=20\r\n");
        B = std::make_unique<TProgramWindow>("N0BBB", Engine.Port(),
                                             "[View]\r\nMainFormTop=40\r\nMainFormLeft=700\r\n");
        Wait([&] { return !A->St().Engine.Ports().empty() && !B->St().Engine.Ports().empty(); },
             "ports");
    }
    QString File(const char* name) const { return Folder + "/" + name + ".png"; }

    void ConnectDialog() {
        A->Seam.OnDialog = [&](QDialog* shown) {
            auto* form = static_cast<TForm4*>(shown);
            form->show();
            form->ComboBox1->setFocus();
            QTest::keyClicks(form->ComboBox1, "N0BBB");
            Save(form, File("connect_dialog"));
            QTest::mouseClick(form->Button1, Qt::LeftButton);
        };
        A->Click(TToolButton::Connect);
        Wait([&] { return A->St().Links.IsLinked() && B->St().Links.IsLinked(); }, "link");
        Wait(
            [&] {
                return A->St().Session.Game().GetBoardText() ==
                       B->St().Session.Game().GetBoardText();
            },
            "board");
    }

    void Chat(TProgramWindow& from, const char* text) {
        TProgramWindow& to = &from == A.get() ? *B : *A;
        const QString before = to.Form->ChatText->toPlainText();
        from.Form->ChatEdit->setFocus();
        QTest::keyClicks(from.Form->ChatEdit, text);
        QTest::keyClick(from.Form->ChatEdit, Qt::Key_Return);
        Wait([&] { return to.Form->ChatText->toPlainText() != before; }, "chat line");
    }

    void Move(TProgramWindow& side, int fromCol, int fromRow, int toCol, int toRow) {
        TProgramWindow& other = &side == A.get() ? *B : *A;
        DragOnWidget(*side.Form, fromCol, fromRow, toCol, toRow);
        Wait(
            [&] {
                return other.St().Session.Game().GetBoardText() ==
                       side.St().Session.Game().GetBoardText();
            },
            "move on the other board");
    }

    void Game() {
        B->Click(TToolButton::StartGame); // the server plays White
        Wait([&] { return A->St().Session.Game().GameStarted == 1; }, "start");
        Chat(*A, "Good evening from N0AAA!");
        Chat(*B, "Hello, 73. You are Black.");
        Move(*B, 2, 5, 3, 4); // C3-D4
        Move(*A, 5, 2, 4, 3); // F6-E5
        Move(*B, 3, 4, 5, 2); // D4xF6, the capture is compulsory
        Move(*A, 6, 1, 4, 3); // G7xE5
        Chat(*A, "Even again.");
        Move(*B, 0, 5, 1, 4); // A3-B4
        Chat(*B, "Your move.");
        Save(B->Form.get(), File("main_window"));
    }

    // N0BBB's window made resizable and maximised on its screen, then back as it was.
    void Maximised() {
        TForm1& form = *B->Form;
        form.Resizablewindow1->trigger();
        form.showMaximized();
        const QRect screen = form.screen()->availableGeometry();
        // Without a window manager nothing maximises: the window then takes the screen itself.
        if (!QTest::qWaitFor([&] { return form.width() > screen.width() * 9 / 10; }, 2000))
            form.setGeometry(screen);
        Wait([&] { return form.width() > screen.width() * 9 / 10; }, "maximised window");
        Save(&form, File("main_window_maximized"));
        form.showNormal();
        form.Resizablewindow1->trigger();
        Wait([&] { return form.width() < screen.width() / 2; }, "window back at its size");
    }

    // The designed window with the high-contrast board: the last move outlined and the
    // keyboard cursor on a square.
    void HighContrast() {
        TForm1& form = *B->Form;
        form.Highcontrastboard1->trigger();
        form.activateWindow();
        form.BoardImage->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form.BoardImage, Qt::Key_Up);
        QTest::keyClick(form.BoardImage, Qt::Key_Right);
        Save(&form, File("high_contrast_board"));
        form.Highcontrastboard1->trigger();
        form.ChatEdit->setFocus();
    }

    // N0AAA's station setup as an operator would keep it: a beacon every 10 minutes on
    // radio port 1 through a digipeater, the engine on this computer at its usual port.
    void StationSetup() {
        A->Setup([&](TForm2& form) {
            TSetupValues values = A->St().StationSetupValues();
            values.BeaconDigi = "WIDE1-1";
            values.AGWPort = "8000";
            form.Fill(values, A->St().Settings.MyCall);
            Save(&form, File("station_setup"));
            QTest::mouseClick(form.Button2, Qt::LeftButton); // nothing is changed
        });
    }

    // N0AAA hears three beacons: N0BBB direct, N0CCC through two digipeaters (the first marks
    // it repeated), N0DDD-7 direct; each at its own time on N0AAA's clock.
    void PlayerList() {
        Engine.MarkRepeatingDigi = true;
        C = std::make_unique<TProgramWindow>("N0CCC", Engine.Port(),
                                             "BeaconInterval=0\r\nBeaconDigi=WIDE1-1,WIDE2-1\r\n");
        D = std::make_unique<TProgramWindow>("N0DDD-7", Engine.Port(), "BeaconInterval=0\r\n");
        Wait([&] { return !C->St().Engine.Ports().empty() && !D->St().Engine.Ports().empty(); },
             "ports");
        struct THeard {
            TProgramWindow* Station;
            int Minute, Second;
        };
        for (const THeard& heard :
             {THeard{C.get(), 12, 41}, THeard{B.get(), 17, 3}, THeard{D.get(), 21, 58}}) {
            const size_t before = A->St().HeardList().Count();
            A->Now = {2026, 12, 21, 19, heard.Minute, heard.Second};
            heard.Station->Click(TToolButton::SendBeacon);
            Wait([&] { return A->St().HeardList().Count() > before; }, "beacon heard");
        }
        const bool shown = OpenPlayerList(*A, [&](TForm5& form) {
            form.StringGrid1->setFocus();
            Save(&form, File("player_list"));
            form.reject();
        });
        if (!shown) throw std::runtime_error("no player list");
    }

    // N0AAA's Monitor after the beacons: the engine's lines of the game's link with N0BBB,
    // its own frames in their colour, and a station calling CQ.
    void Monitor() {
        const std::string nul(1, '\0');
        const auto frame = [&](char kind, const std::string& from, const std::string& to,
                               const std::string& line, const std::string& text) {
            const std::string data = " 1:Fm " + from + " To " + to + " " + line + "\r" + text +
                                     (text.empty() ? "" : "\r") + nul;
            return BuildAGWHeader(0, kind, 0, from, to, data.size()) + data;
        };
        const std::vector<std::pair<int, std::string>> traffic{
            {22, frame('T', "N0AAA", "N0BBB", "<I S3 R4 pid=F0 Len=18 P=0 >[19:22:30]",
                       "TGood move, 73!\r")},
            {22, frame('S', "N0BBB", "N0AAA", "<RR R4 F=0 >[19:22:32]", "")},
            {23, frame('I', "N0BBB", "N0AAA", "<I S4 R4 pid=F0 Len=22 P=0 >[19:23:05]",
                       "Move b.piece A3B4\r")},
            {23, frame('T', "N0AAA", "N0BBB", "<RR R5 F=0 >[19:23:06]", "")},
            {24, frame('U', "N0EEE", "CQ", "<UI pid=F0 Len=24 PF=0 >[19:24:11]",
                       "CQ CQ de N0EEE, QRV 2m")},
            {25, frame('T', "N0AAA", "N0BBB", "<I S4 R5 pid=F0 Len=17 P=0 >[19:25:40]",
                       "Move w.piece F6G5\r")},
            {25, frame('S', "N0BBB", "N0AAA", "<RR R5 F=0 >[19:25:42]", "")},
        };
        const int client = Engine.ClientOf("N0AAA");
        for (const auto& [minute, bytes] : traffic) {
            const uint64_t before = A->St().MonitorLog.Count();
            A->Now = {2026, 12, 21, 19, minute, 30};
            Engine.Send(client, bytes);
            Wait([&] { return A->St().MonitorLog.Count() > before; }, "monitored frame");
        }
        A->Form->Monitor1->trigger();
        TMonitorWindow* monitor = A->Form->MonitorWindow;
        monitor->SetPlace({40, 560, 720, 300});
        Wait([&] { return monitor->isVisible(); }, "monitor");
        Save(monitor, File("monitor"));
    }

    // N0AAA's game list of a club's file, filtered by a player, a game with a bad move in it.
    void GameList() {
        const char* const players[] = {"N0AAA", "K1XYZ", "G4ABC", "W1AW", "VE3QRS", "DL2XYZ"};
        const char* const events[] = {"Club night", "Field day", "Ladder", "Winter cup"};
        std::string text;
        for (int i = 0; i < 24; ++i) {
            std::string moves = "1. 11-15 22-18 2. 15x22 25x18 3. 12-16 ";
            if (i == 9) moves += "24-19 4. 16-23 ";
            text = AppendedPdn(text, std::string("[Event \"") + events[i % 4] +
                                         "\"]\n[Date \"2026.12." + std::to_string(10 + i % 18) +
                                         "\"]\n[White \"" + players[i % 6] + "\"]\n[Black \"" +
                                         players[(i + 1 + i / 6) % 6] + "\"]\n[Result \"" +
                                         (i % 3 == 0   ? "1-0"
                                          : i % 3 == 1 ? "0-1"
                                                       : "1/2-1/2") +
                                         "\"]\n\n" + moves +
                                         (i % 3 == 0   ? "1-0"
                                          : i % 3 == 1 ? "0-1"
                                                       : "1/2-1/2") +
                                         "\n");
        }
        const std::string name = A->Path("club.pdn");
        QFile file(QString::fromStdString(name));
        if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write club.pdn");
        file.write(text.data(), static_cast<qint64>(text.size()));
        file.close();
        A->Seam.RecordToRead = QString::fromStdString(name);
        A->Seam.OnDialog = [&](QDialog* dialog) {
            auto* list = qobject_cast<TGameListDialog*>(dialog);
            if (list == nullptr) return;
            list->resize(720, 420);
            list->move(40, 60);
            list->show();
            Wait([&] { return list->isVisible(); }, "game list");
            QTest::keyClicks(list->FilterEdit, "g4abc");
            Save(list, File("game_list"));
            list->accept();
        };
        A->Form->Opengamerecord1->trigger();
        A->Seam.OnDialog = nullptr;
    }

    // N0AAA's position editor with a problem set up and a man on a crowning row.
    void PositionEditor() {
        A->Seam.OnDialog = [&](QDialog* dialog) {
            auto* editor = qobject_cast<TPositionEditor*>(dialog);
            if (editor == nullptr) return;
            editor->move(60, 60);
            editor->show();
            Wait([&] { return editor->isVisible(); }, "position editor");
            QTest::mouseClick(editor->ClearButton, Qt::LeftButton);
            const auto put = [&](int number, int clicks) {
                const TSquareAt at = SquareAt(number);
                const QPoint centre(at.Col * TSetupBoard::SquareSize + TSetupBoard::SquareSize / 2,
                                    at.Row * TSetupBoard::SquareSize + TSetupBoard::SquareSize / 2);
                for (int i = 0; i < clicks; ++i)
                    QTest::mouseClick(editor->Board, Qt::LeftButton, {}, centre);
            };
            for (int number : {11, 15, 18})
                put(number, 1);
            put(5, 2);
            for (int number : {22, 23, 27})
                put(number, 3);
            put(2, 3); // a White man on its crowning row
            editor->Board->setFocus();
            Save(editor, File("position_editor"));
            editor->reject();
        };
        A->Form->findChild<QAction*>("Setupposition1")->trigger();
        A->Seam.OnDialog = nullptr;
    }

    // N0AAA's record window after the computer has reviewed a whole game.
    void Review() {
        std::string text = "[Event \"Club night\"]\n[White \"N0BBB\"]\n[Black \"N0AAA\"]\n\n";
        for (size_t i = 0; i < WholeGame.size(); ++i)
            text += (i % 2 == 0 ? std::to_string(i / 2 + 1) + ". " : "") + WholeGame[i] + " ";
        A->Form->ShowReadRecord(ReadPdnGame(text + "1-0"));
        TGameRecordWindow* window = A->Form->GameRecordWindow;
        window->ReviewMs = 150;
        window->resize(330, 660);
        QTest::mouseClick(window->ReviewButton, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return !window->Reviewing(); }, 60000))
            throw std::runtime_error("no review");
        window->Moves->setFocus();
        for (int i = 0; i < 17; ++i)
            QTest::keyClick(window->Moves, Qt::Key_Right);
        Save(window, File("review"));
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    try {
        TScene scene(folder);
        // In the order they are taken; each may build on the ones before.
        const std::vector<std::function<void()>> Shots = {
            [&] { scene.ConnectDialog(); },  // connect_dialog.png, and the link for the game
            [&] { scene.Game(); },           // main_window.png
            [&] { scene.Maximised(); },      // main_window_maximized.png
            [&] { scene.HighContrast(); },   // high_contrast_board.png
            [&] { scene.StationSetup(); },   // station_setup.png
            [&] { scene.PlayerList(); },     // player_list.png
            [&] { scene.Monitor(); },        // monitor.png
            [&] { scene.GameList(); },       // game_list.png
            [&] { scene.Review(); },         // review.png
            [&] { scene.PositionEditor(); }, // position_editor.png
        };
        for (const auto& shot : Shots)
            shot();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "screenshots: %s\n", error.what());
        return 1;
    }
    return 0;
}
