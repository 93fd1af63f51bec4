// A bare Qt main window with a menu, a tool bar and a status bar, and a TCP socket that tries
// to connect as any engine client does (which loads Qt Network): what the program's start-up
// time and memory are measured against (scripts/bench).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTcpSocket>
#include <QToolBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare window");
    QMenu* file = window.menuBar()->addMenu("File");
    file->addAction("Exit", &app, &QApplication::quit);
    window.menuBar()->addAction("About");
    QToolBar* tools = window.addToolBar("Tools");
    for (const char* name : {"New", "Load", "Save", "Start", "Stop", "Connect"})
        tools->addAction(name);
    window.statusBar()->showMessage("Ready");
    window.resize(642, 520);
    window.show();
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), 8000);
    return app.exec();
}
