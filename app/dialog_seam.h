// The one seam every modal box and dialog of the windows goes through,
// so that tests can answer them.
#pragma once

#include "app/view.h"

#include <QString>

class QDialog;
class QWidget;

class TDialogSeam {
  public:
    virtual ~TDialogSeam() = default;
    virtual void Warn(QWidget* parent, const QString& text);
    virtual void Inform(QWidget* parent, const QString& text);
    // An information box with Yes and No; true unless No.
    virtual bool Ask(QWidget* parent, const QString& text,
                     TDefaultAnswer defaultAnswer = TDefaultAnswer::Yes);
    virtual void ShowError(QWidget* parent, const QString& text);
    virtual int Exec(QDialog* dialog); // QDialog::Accepted or Rejected
    // Empty when cancelled.
    virtual QString ChooseOpenFile(QWidget* parent, const QString& folder, const QString& filter);
    virtual QString ChooseSaveFile(QWidget* parent, const QString& folder, const QString& filter);
};
