// A bare Qt main window with a menu, a tool bar and a status bar: what the program's start-up
// time and memory are measured against (scripts/bench).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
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
    return app.exec();
}
