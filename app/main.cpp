// The program checkers: the application object, the main window, the message loop.
#include "app/checkers_main.h"
#include "app/dialog_seam.h"

#include <QApplication>

#include <exception>

namespace {

// The general error handler: an error that escapes an event handler ends that handler,
// is shown in an error box, and the program goes on with the next event.
class TCheckersApplication : public QApplication {
  public:
    TCheckersApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    TDialogSeam* Seam = nullptr;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            ReportError(error.what());
        } catch (...) {
            ReportError("An unexpected error occurred.");
        }
        return false;
    }

  private:
    void ReportError(const char* text) {
        if (Seam) Seam->ShowError(activeWindow(), QString::fromUtf8(text));
    }
};

} // namespace

int main(int argc, char** argv) {
    TCheckersApplication app(argc, argv);
    app.setApplicationDisplayName(AppCaption);
    TDialogSeam seam;
    app.Seam = &seam;
    TForm1 form1(seam, QCoreApplication::applicationDirPath() + "/");
    form1.show();
    return app.exec();
}
