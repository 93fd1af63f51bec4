// Working the player list window as an operator does: opening it from the tool button of a
// program, reading its grid, clicking its menu items, right-clicking a row.
#pragma once

#include "beacon/mheard_list.h"
#include "tests/support/program_window.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using TGridRows = std::vector<std::vector<std::string>>;

inline TGridRows GridRows(const QTableWidget& grid) {
    TGridRows rows;
    for (int row = 0; row < grid.rowCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < grid.columnCount(); ++column) {
            const QTableWidgetItem* item = grid.item(row, column);
            cells.push_back(item ? item->text().toStdString() : "");
        }
        rows.push_back(cells);
    }
    return rows;
}

inline void ClickMenuItem(QMenu& menu, QAction* action) {
    const QRect place = menu.actionGeometry(action);
    ASSERT_TRUE(place.isValid());
    QTest::mouseClick(&menu, Qt::LeftButton, {}, place.center());
}

inline void ClickMenuItem(QMenuBar& bar, QAction* action) {
    const QRect place = bar.actionGeometry(action);
    ASSERT_TRUE(place.isValid());
    QTest::mouseClick(&bar, Qt::LeftButton, {}, place.center());
}

// A right click on a row as the window system delivers it: the press, then the context menu
// event. The shown pop-up menu, or null when none came up.
inline QMenu* PopUpOnRow(TForm5& form, int row, int deadline = 5000) {
    QWidget* cells = form.StringGrid1->viewport();
    const QPoint at =
        form.StringGrid1->visualRect(form.StringGrid1->model()->index(row, 1)).center();
    QTest::mouseClick(cells, Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, cells->mapToGlobal(at));
    QApplication::sendEvent(cells, &event);
    if (!QTest::qWaitFor([&] { return form.PopupMenu1->isVisible(); }, deadline)) return nullptr;
    return form.PopupMenu1;
}

// Presses "Player list" on the program; work runs while the window is shown. False when the
// button showed no player list.
inline bool OpenPlayerList(TProgramWindow& program, const std::function<void(TForm5&)>& work) {
    bool shown = false;
    program.Seam.OnDialog = [&](QDialog* dialog) {
        auto* form = qobject_cast<TForm5*>(dialog);
        if (!form || form != program.Form->Form5) return;
        shown = true;
        form->show();
        if (!QTest::qWaitForWindowExposed(form)) return;
        work(*form);
    };
    program.Click(TToolButton::PlayerList);
    program.Seam.OnDialog = nullptr;
    return shown;
}
