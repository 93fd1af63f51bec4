// The real modal boxes and dialogs.
#include "app/dialog_seam.h"

#include "app/station.h"
#include "dialogs/saved_game.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

static QString BoxTitle() {
    return QString::fromUtf8(AppCaption);
}

// The box runs an event loop of its own until it is closed, so timers and socket events are still
// handled before this returns.
void TDialogSeam::Warn(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, BoxTitle(), text, QMessageBox::Ok);
}

void TDialogSeam::Inform(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, BoxTitle(), text, QMessageBox::Ok);
}

bool TDialogSeam::Ask(QWidget* parent, const QString& text, TDefaultAnswer defaultAnswer) {
    QMessageBox box(QMessageBox::Information, BoxTitle(), text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setDefaultButton(defaultAnswer == TDefaultAnswer::No ? QMessageBox::No : QMessageBox::Yes);
    // Escape and the close box give No too: Qt takes the only button with the No role as the
    // escape button.
    return box.exec() != QMessageBox::No;
}

void TDialogSeam::ShowError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, BoxTitle(), text, QMessageBox::Ok);
}

int TDialogSeam::Exec(QDialog* dialog) {
    return dialog->exec();
}

namespace {

// The game file dialogs: one file type, and a name typed without an extension gets ".sav".
// Neither asks before a file is replaced.
QString ChooseGameFile(QWidget* parent, const QString& folder, const QString& filter,
                       QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, QString(), folder, filter);
    dialog.setAcceptMode(mode);
    // Opening accepts only a file that is there; saving must also take a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // Qt asks by itself in save mode unless told not to.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Qt drops the leading dot of a suffix and adds it only to a name without one: "game" becomes
    // "game.sav", "game.txt" stays.
    dialog.setDefaultSuffix(GameFileExtension);
    if (dialog.exec() != QDialog::Accepted) return {};
    // An empty selection gives an empty string here, the same answer as a cancelled dialog, where
    // indexing would be out of range.
    return dialog.selectedFiles().value(0);
}

} // namespace

QString TDialogSeam::ChooseOpenFile(QWidget* parent, const QString& folder, const QString& filter) {
    return ChooseGameFile(parent, folder, filter, QFileDialog::AcceptOpen);
}

QString TDialogSeam::ChooseSaveFile(QWidget* parent, const QString& folder, const QString& filter) {
    return ChooseGameFile(parent, folder, filter, QFileDialog::AcceptSave);
}
