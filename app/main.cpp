// The program checkers: the application object, the main window, the message loop.
#include "app/checkers_main.h"
#include "app/dialog_seam.h"
#include "app/error_guard.h"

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
    // No application display name: the window system would append it to every caption
    // ("About — QUORVELANTE - Ver 0.06b"), and each window carries its own caption.
    TDialogSeam seam;
    app.Seam = &seam;
    TForm1 form1(seam, QCoreApplication::applicationDirPath() + "/");
    form1.show();
    return app.exec();
}
