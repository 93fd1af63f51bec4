// The real modal boxes and dialogs.
#include "base/dialog_seam.h"

#include "base/app_caption.h"
#include "base/file_kinds.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSettings>
#include <QSpacerItem>

namespace {

QString BoxTitle() {
    return QString::fromUtf8(AppCaption);
}

// The window system draws the title in a bold font of its own, beside its buttons; a box
// sized only for a short text would show the title cut ("QUORV...r 0.06b").
int TitleRoom(const QString& title) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    constexpr int Buttons = 4 * 24; // close, minimise, maximise and the window menu
    constexpr int Margins = 48;
    return QFontMetrics(bold).horizontalAdvance(title) + Buttons + Margins;
}

int ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, BoxTitle(), text, buttons, parent);
    box.setDefaultButton(defaultButton);
    // A message box sizes itself from its layout: an empty row as wide as the title keeps it
    // from getting narrower than that.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleRoom(box.windowTitle()), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box.exec();
}

} // namespace

void KeepDialogStateIn(const QString& folder) {
    // On this system the native format is the INI one; both are set for certainty.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

void TDialogSeam::Warn(QWidget* parent, const QString& text) {
    ShowBox(parent, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

void TDialogSeam::Inform(QWidget* parent, const QString& text) {
    ShowBox(parent, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool TDialogSeam::Ask(QWidget* parent, const QString& text, TDefaultAnswer defaultAnswer) {
    return ShowBox(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                   defaultAnswer == TDefaultAnswer::No ? QMessageBox::No : QMessageBox::Yes) !=
           QMessageBox::No;
}

void TDialogSeam::ShowError(QWidget* parent, const QString& text) {
    ShowBox(parent, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

int TDialogSeam::Exec(QDialog* dialog) {
    return dialog->exec();
}

namespace {

// The file dialogs: one file type, and a name typed without an extension gets the suffix.
QString ChooseFile(QWidget* parent, const QString& folder, const QString& filter,
                   const QString& suffix, QFileDialog::AcceptMode mode, bool askBeforeReplacing) {
    QFileDialog dialog(parent, QString(), folder, filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !askBeforeReplacing);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

// The game file dialogs, ".sav"; neither asks before a file is replaced.
QString ChooseGameFile(QWidget* parent, const QString& folder, const QString& filter,
                       QFileDialog::AcceptMode mode) {
    return ChooseFile(parent, folder, filter, GameFileExtension, mode, false);
}

} // namespace

QString TDialogSeam::ChooseOpenFile(QWidget* parent, const QString& folder, const QString& filter) {
    return ChooseGameFile(parent, folder, filter, QFileDialog::AcceptOpen);
}

QString TDialogSeam::ChooseSaveFile(QWidget* parent, const QString& folder, const QString& filter) {
    return ChooseGameFile(parent, folder, filter, QFileDialog::AcceptSave);
}

QString TDialogSeam::ChooseRecordFile(QWidget* parent, const QString& folder) {
    // A file that exists is not replaced here: the station asks whether the record is added
    // to its games or replaces them.
    return ChooseFile(parent, folder, "PDN files (*.pdn)", "pdn", QFileDialog::AcceptSave, false);
}

QString TDialogSeam::ChooseRecordToRead(QWidget* parent, const QString& folder) {
    return ChooseFile(parent, folder, "PDN files (*.pdn)", "pdn", QFileDialog::AcceptOpen, false);
}

void TDialogSeam::Alert(QWidget* window, bool beep) {
    QApplication::alert(window);
    if (beep) QApplication::beep();
}
