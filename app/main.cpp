// The program checkers: the application object, the main window, the message loop.
#include "app/checkers_main.h"
#include "base/dialog_seam.h"
#include "app/end_signals.h"
#include "app/error_guard.h"
#include "app/program_folder.h"
#include "app/user_folder.h"
#include "base/dialog_seam.h"

#include <QApplication>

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
    TForm1 form1(seam, QString::fromStdString(folder));
    form1.show();
    // The end of the desktop session, or of the terminal it was started from, disconnects
    // and saves as a close does.
    const TEndSignals endSignals([&form1] { form1.CloseWithoutQuestion(); });
    return app.exec();
}
