// The one seam every modal box and dialog of the windows goes through, so that tests can
// answer them; the requests for the operator's attention go through it too.
#pragma once

#include "base/view_values.h"

#include <QString>

class QDialog;
class QWidget;

// Qt's file dialogs keep their state (the last folder, the view) in "QtProject.conf" of the
// user's settings folder (~/.config); called once before any dialog opens, this keeps that
// file in the folder given instead: the program's own.
void KeepDialogStateIn(const QString& folder);

class TDialogSeam {
  public:
    virtual ~TDialogSeam() = default;
    virtual void Warn(QWidget* parent, const QString& text);
    virtual void Inform(QWidget* parent, const QString& text);
    // A question box with Yes and No; true unless No.
    virtual bool Ask(QWidget* parent, const QString& text,
                     TDefaultAnswer defaultAnswer = TDefaultAnswer::Yes);
    virtual void ShowError(QWidget* parent, const QString& text);
    virtual int Exec(QDialog* dialog); // QDialog::Accepted or Rejected
    // Empty when cancelled.
    virtual QString ChooseOpenFile(QWidget* parent, const QString& folder, const QString& filter);
    virtual QString ChooseSaveFile(QWidget* parent, const QString& folder, const QString& filter);
    // The save dialog of a game record: PDN files, ".pdn" added to a name without an extension.
    virtual QString ChooseRecordFile(QWidget* parent, const QString& folder);
    // The open dialog of a game record to read: PDN files.
    virtual QString ChooseRecordToRead(QWidget* parent, const QString& folder);
    // The window asks the desktop for attention (a flashing task bar entry), with a beep.
    virtual void Alert(QWidget* window, bool beep);
};
