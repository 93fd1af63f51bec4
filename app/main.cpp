// The program checkers: the application object, the main window, the message loop.
#include "app/checkers_main.h"
#include "app/end_signals.h"
#include "app/error_guard.h"
#include "app/program_folder.h"
#include "app/user_folder.h"
#include "base/dialog_seam.h"

#include <QApplication>
#include <QDialog>

namespace {

// The general error handler: an error that escapes an event handler ends that handler,
// is shown in an error box, and the program goes on with the next event.
class TCheckersApplication : public QApplication {
  public:
    TCheckersApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    TDialogSeam* Seam = nullptr;

    bool notify(QObject* receiver, QEvent* event) override {
        return DeliverGuarded([&] { return QApplication::notify(receiver, event); },
                              [this](const QString& text) {
                                  if (Seam) Seam->ShowError(activeWindow(), text);
                              });
    }
};

} // namespace

int main(int argc, char** argv) {
    TCheckersApplication app(argc, argv);
    SetApplicationNames();
    // No application display name: the window system would append it to every caption
    // ("About — QUORVELANTE - Ver 0.06b"), and each window carries its own caption.
    TDialogSeam seam;
    app.Seam = &seam;
    // Beside the program when that folder takes files, else in the user's folder.
    const std::string folder = ChooseProgramFolder(
        (QCoreApplication::applicationDirPath() + "/").toStdString(), UserFolder, CanCreateFileIn);
    // The end of the desktop session, or of the terminal it was started from, disconnects
    // and saves as a close does. Caught from before the window exists, since making it
    // already connects to the engine; the signal is acted on once the event loop runs.
    TForm1* window = nullptr;
    bool endAsked = false;
    const TEndSignals endSignals([&window, &endAsked] {
        if (window != nullptr) {
            window->CloseWithoutQuestion();
            return;
        }
        // A dialog of the start-up (the first station setup) is open: it is cancelled, and
        // the window closes as soon as it is made.
        endAsked = true;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(top);
            if (dialog != nullptr && dialog->isVisible() && dialog->isModal()) dialog->reject();
        }
    });
    // The file dialogs' own state goes there too, not into the user's settings folder.
    KeepDialogStateIn(QString::fromStdString(folder));
    TForm1 form1(seam, QString::fromStdString(folder));
    window = &form1;
    form1.show();
    if (endAsked) form1.CloseWithoutQuestion();
    return app.exec();
}
