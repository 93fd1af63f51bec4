// The main window's shape, offscreen: the designed fixed window from a settings file of the
// old form, the resizable window whose board and chat grow with it, its text sizes, the
// high-contrast board, a window brought back onto its screen, the shape kept in the settings,
// and the windows around it that keep their places when it grows.
#include "app/checkers_main.h"
#include "support/closed_port.h"
#include "support/position_builder.h"
#include "support/session_edit.h"
#include "support/test_seam.h"
#include "views/board_view.h"
#include "views/monitor_window.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>

namespace {

class WindowShape : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }

    // The window with a settings file of the dead engine port and the given lines.
    std::unique_ptr<TForm1> Open(const QString& lines = "") {
        if (!lines.isEmpty() || !QFile::exists(SettingsPath())) {
            QFile file(SettingsPath());
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QString("[TNC setup]\r\nAGWPort=%1\r\n").arg(DeadEngine.Port()).toUtf8() +
                       lines.toUtf8());
        }
        auto form = std::make_unique<TForm1>(Seam, Dir.path() + "/");
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    QString SettingsPath() const { return Dir.filePath(SettingsFileName); }
    QString Settings() const {
        QFile file(SettingsPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    static QRect Free(TForm1& form) { return form.screen()->availableGeometry(); }

    QTemporaryDir Dir;
    TTestSeam Seam;
    const TClosedPort DeadEngine;
};

// The designed layout, as the fixed window has always shown it.
void ExpectDesignedLayout(TForm1& form) {
    EXPECT_EQ(form.centralWidget()->size(), QSize(642, 495));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form.ToolBar1->geometry(), QRect(0, 0, 642, 29));
    EXPECT_EQ(form.Panel2->geometry(), QRect(4, 34, 432, 432));
    EXPECT_EQ(form.BoardImage->geometry(), QRect(0, 0, 432, 432));
    EXPECT_EQ(form.Label1->geometry(), QRect(448, 40, 192, 20));
    EXPECT_EQ(form.Label2->geometry(), QRect(448, 64, 192, 20));
    EXPECT_EQ(form.Label3->geometry(), QRect(448, 88, 192, 20));
    EXPECT_EQ(form.GroupBox1->geometry(), QRect(440, 120, 201, 345));
    EXPECT_EQ(form.ChatText->geometry(), QRect(1, 19, 198, 300));
    EXPECT_EQ(form.ChatEdit->geometry(), QRect(1, 321, 198, 21));
    EXPECT_EQ(form.Panel3->geometry(), QRect(0, 471, 642, 24));
    EXPECT_EQ(form.Panel(TPanel::Engine)->geometry(), QRect(556, 2, 86, 21));
    EXPECT_EQ(form.Label1->font().pixelSize(), 16);
    EXPECT_EQ(form.ChatText->font(), QApplication::font());
}

// Left of or above the next, in the designed order.
void ExpectOrder(TForm1& form) {
    EXPECT_LT(form.Label1->y(), form.Label2->y());
    EXPECT_LT(form.Label2->y(), form.Label3->y());
    EXPECT_LE(form.Label3->geometry().bottom(), form.GroupBox1->y());
    EXPECT_GT(form.Label1->x(), form.Panel2->geometry().right());
    EXPECT_GT(form.GroupBox1->x(), form.Panel2->geometry().right());
    const QLabel* fromTheRight[] = {form.Panel(TPanel::Engine), form.Panel(TPanel::Buffer),
                                    form.Panel(TPanel::Link), form.Panel(TPanel::Hint)};
    EXPECT_EQ(fromTheRight[0]->geometry().right(), form.Panel3->width() - 1);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(fromTheRight[i]->geometry().right() + 1, fromTheRight[i - 1]->x());
    EXPECT_EQ(form.Panel3->geometry().bottom(), form.centralWidget()->height() - 1);
    EXPECT_LT(form.GroupBox1->geometry().bottom(), form.Panel3->y());
    EXPECT_LT(form.Panel2->geometry().bottom(), form.Panel3->y());
}

TEST_F(WindowShape, ASettingsFileOfTheOldFormOpensTheDesignedFixedWindowAtItsPlace) {
    auto form = Open("[View]\r\nMainFormTop=60\r\nMainFormLeft=30\r\n");
    EXPECT_EQ(form->pos(), QPoint(30, 60));
    ExpectDesignedLayout(*form);
    EXPECT_FALSE(form->Resizablewindow1->isChecked());
    EXPECT_FALSE(form->Highcontrastboard1->isChecked());
    EXPECT_FALSE(form->BoardImage->HighContrast());
    // The text keys do nothing to the fixed window.
    EXPECT_FALSE(form->Largertext1->isEnabled());
    QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(form->Label1->font().pixelSize(), 16);
    form->close();
    EXPECT_FALSE(Settings().contains("Resizable")) << "the file keeps its old form";
    EXPECT_TRUE(Settings().contains("MainFormTop=60\r\nMainFormLeft=30\r\n"));
}

TEST_F(WindowShape, TheResizableWindowGrowsTheBoardInSquareCellsAndTheChatWithIt) {
    auto form = Open("[View]\r\nMainFormTop=0\r\nMainFormLeft=0\r\nResizable=1\r\n"
                     "MainFormWidth=760\r\nMainFormHeight=570\r\n");
    EXPECT_TRUE(form->Resizablewindow1->isChecked());
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_NE(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->size(), QSize(760, 570));
    const QSize client = form->centralWidget()->size();
    const int board = form->BoardImage->width();
    EXPECT_EQ(form->BoardImage->height(), board);
    EXPECT_EQ(form->Panel2->size(), QSize(board, board));
    // The board takes the height between the tool bar and the status bar.
    EXPECT_EQ(board, client.height() - 34 - 5 - 24);
    EXPECT_GT(form->GroupBox1->width(), 201);
    EXPECT_GT(form->GroupBox1->height(), 345);
    EXPECT_EQ(form->GroupBox1->geometry().right(), client.width() - 2);
    EXPECT_GT(form->ChatText->height(), 300);
    EXPECT_EQ(form->ChatEdit->width(), form->ChatText->width());
    ExpectOrder(*form);

    // Made narrower, the board gives up its width to keep the chat its designed width.
    form->resize(600, 570);
    EXPECT_EQ(form->GroupBox1->width(), 201);
    EXPECT_EQ(form->BoardImage->width(), 600 - 8 - 201 - 1);
    ExpectOrder(*form);

    // A real drag on the grown board plays C3-D4.
    form->resize(760, 570);
    EditGame(form->Station().Session, [&](TGame& g) {
        g.GameStarted = 1;
        g.LocalColour = cWhite;
    });
    const TBoardGeometry g = form->BoardImage->Geometry();
    const auto centre = [&](const char* name) {
        const TPixelRect r = g.OutlineRect(Sq(name).Row, Sq(name).Col, 0);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    QTest::mousePress(form->BoardImage, Qt::LeftButton, {}, centre("C3"));
    QTest::mouseMove(form->BoardImage, centre("D4"));
    QTest::mouseRelease(form->BoardImage, Qt::LeftButton, {}, centre("D4"));
    EXPECT_EQ(PieceOn(form->Station().Session.Game(), "D4"), WhiteMan);
}

TEST_F(WindowShape,
       TextKeysScaleTheChatLabelsAndPanelsOfTheResizableWindowAndTheFixedOneIsDesigned) {
    auto form = Open("[View]\r\nMainFormTop=0\r\nMainFormLeft=0\r\n");
    form->Resizablewindow1->trigger();
    ASSERT_TRUE(form->Largertext1->isEnabled());
    form->resize(780, 580);
    const qreal designedPoints = form->ChatText->font().pointSizeF();
    const int designedBar = form->Panel3->height();
    // 100, 110, 125, 150 percent.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(form->Label1->font().pixelSize(), 24);
    EXPECT_DOUBLE_EQ(form->ChatText->font().pointSizeF(), designedPoints * 1.5);
    EXPECT_DOUBLE_EQ(form->ChatEdit->font().pointSizeF(), designedPoints * 1.5);
    EXPECT_DOUBLE_EQ(form->Panel(TPanel::Link)->font().pointSizeF(), designedPoints * 1.5);
    EXPECT_EQ(form->Panel3->height(), 36);
    EXPECT_GT(form->Panel3->height(), designedBar);
    ExpectOrder(*form);
    // The longest texts still fit their panels and labels in the larger type (the link's
    // panel only where the screen is wide enough for all of the bar).
    form->SetLabelText(TLabel::White, "WHITE: VK2ABC-15");
    EXPECT_EQ(form->Label1->font().pixelSize(), 24);
    for (const auto& [label, text] :
         {std::pair{form->Panel(TPanel::Hint), "You must start the game!"},
          std::pair{form->Panel(TPanel::Buffer), "Buffer: 255"},
          std::pair{form->Panel(TPanel::Engine), "TNC Inactive"},
          std::pair{form->Label1, "WHITE: VK2ABC-15"}})
        EXPECT_LE(label->fontMetrics().horizontalAdvance(text),
                  label->contentsRect().width() - std::max(label->indent(), 0))
            << text;

    // The keys work from the chat line too; at the largest type the panels keep their order.
    form->ChatEdit->setFocus();
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(form->ChatEdit, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(form->ChatText->font().pointSizeF(), designedPoints * 3); // 300 percent
    EXPECT_TRUE(form->ChatEdit->text().isEmpty());
    // On this small screen the link's panel gives up its room first.
    EXPECT_GT(form->Panel(TPanel::Hint)->width(), 0);
    EXPECT_LT(form->Panel(TPanel::Link)->width(), form->Panel(TPanel::Hint)->width());
    ExpectOrder(*form);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(form->ChatEdit, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(form->Label1->font().pixelSize(), 24); // 150 percent
    QTest::keyClick(form.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(form->Label1->font().pixelSize(), 20); // 125 percent
    QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(form->Label1->font().pixelSize(), 16);
    EXPECT_EQ(form->ChatText->font(), QApplication::font());

    // The fixed window again: the designed layout and text, whatever the text size kept.
    QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
    form->Resizablewindow1->trigger();
    ExpectDesignedLayout(*form);
}

TEST_F(WindowShape, TheShapeIsKeptInTheSettingsAndComesBackAtTheNextStart) {
    {
        auto form = Open("[View]\r\nMainFormTop=10\r\nMainFormLeft=20\r\n");
        form->Resizablewindow1->trigger();
        form->resize(700, 540);
        form->Largertext1->trigger();
        form->Largertext1->trigger();
        form->Highcontrastboard1->trigger();
        EXPECT_TRUE(form->BoardImage->HighContrast());
        form->close();
    }
    const QString text = Settings();
    EXPECT_TRUE(text.contains("[View]\r\nMainFormTop=10\r\nMainFormLeft=20\r\nSounds=1\r\n"
                              "Resizable=1\r\nMainFormWidth=700\r\nMainFormHeight=540\r\n"
                              "MainFormMaximized=0\r\nTextScale=125\r\nHighContrast=1\r\n"))
        << text.toStdString();
    {
        auto form = Open();
        EXPECT_EQ(form->pos(), QPoint(20, 10));
        EXPECT_EQ(form->size(), QSize(700, 540));
        EXPECT_EQ(form->Label1->font().pixelSize(), 20);
        EXPECT_TRUE(form->Highcontrastboard1->isChecked());
        EXPECT_TRUE(form->BoardImage->HighContrast());
        // Maximised, it keeps the size it comes back to.
        form->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->isMaximized(); }));
        form->close();
    }
    EXPECT_TRUE(Settings().contains("MainFormWidth=700\r\nMainFormHeight=540\r\n"
                                    "MainFormMaximized=1\r\n"))
        << Settings().toStdString();
    auto form = Open();
    EXPECT_TRUE(form->isMaximized());
    EXPECT_GT(form->BoardImage->width(), 432);
    form->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->size() == QSize(700, 540); }))
        << form->width() << "x" << form->height();
    EXPECT_FALSE(form->isMaximized());
}

TEST_F(WindowShape, AWindowLargerThanItsScreenIsShrunkAndMovedOntoIt) {
    auto form = Open("[View]\r\nMainFormTop=2000\r\nMainFormLeft=3000\r\nResizable=1\r\n"
                     "MainFormWidth=5000\r\nMainFormHeight=4000\r\n");
    const QRect free = Free(*form);
    EXPECT_TRUE(free.contains(form->frameGeometry()))
        << form->frameGeometry().x() << "," << form->frameGeometry().y() << " "
        << form->frameGeometry().width() << "x" << form->frameGeometry().height();
    EXPECT_GE(form->frameGeometry().width(), free.width() - 1);
    ExpectOrder(*form);
    EXPECT_EQ(form->BoardImage->width(), form->BoardImage->height());
}

TEST_F(WindowShape, TheMonitorBesideTheWindowKeepsItsPlaceWhenTheWindowGrows) {
    auto form = Open("[View]\r\nMainFormTop=0\r\nMainFormLeft=0\r\nResizable=1\r\n"
                     "MainFormWidth=600\r\nMainFormHeight=330\r\n");
    ASSERT_EQ(form->size(), QSize(600, 330));
    form->Monitor1->trigger();
    TMonitorWindow* monitor = form->MonitorWindow;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(monitor));
    // Below the window, its left half.
    monitor->SetPlace({0, form->frameGeometry().bottom() + 11, 200, 150});
    const QPoint below = monitor->pos();
    ASSERT_LT(monitor->frameGeometry().center().x(), form->frameGeometry().center().x());
    form->resize(660, 370);
    EXPECT_EQ(monitor->pos(), below + QPoint(0, 40)) << "still 10 pixels below it";
    // Moved, the window takes it along.
    form->move(5, 8);
    EXPECT_EQ(monitor->pos(), below + QPoint(5, 48));
}

} // namespace
