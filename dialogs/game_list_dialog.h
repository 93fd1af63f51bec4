// The games of a PDN file to choose one from: number, players, event, date, result and moves,
// filtered by player or event as the operator types. The list's model asks the game list for
// the rows in view only, so a file of tens of thousands of games opens at once.
#pragma once

#include "game/game_list.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

// The rows of the games the filter lets through.
class TGameListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TGameListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    // The list must outlive the model or be replaced before it goes.
    void Show(const TGameList* list);
    void Filter(const QString& text);
    // The game of a row, in the list's numbering.
    size_t GameAt(int row) const { return Shown[static_cast<size_t>(row)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const TGameList* List = nullptr;
    std::vector<size_t> Shown;
};

class TGameListDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TGameListDialog(QWidget* parent = nullptr);

    // Lists the games of the file, the filter empty and the first game current.
    void Show(const QString& fileName, const TGameList* list);
    // The game chosen with Open, a double click or Enter; none while nothing is current.
    std::optional<size_t> Chosen() const;

    QLineEdit* FilterEdit;
    QTreeView* Games;
    QLabel* CountLabel; // "24,999 games", "12 of 24,999 games"
    QPushButton* OpenButton;
    QPushButton* CancelButton;
    TGameListModel* Model;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Filtered();
    const TGameList* List = nullptr;
};
