// The about box: the program's name and version.
#pragma once

#include <QDialog>

class QLabel;

class TForm6 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm6(QWidget* parent = nullptr);
    QLabel* Label1;
    QLabel* Label2;
};
