// The program's names on the desktop and the user's own folder for it.
#include "app/user_folder.h"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

void SetApplicationNames() {
    QCoreApplication::setApplicationName(DesktopName);
    // Lets the desktop find the installed entry, and with it the icon, for the window.
    QGuiApplication::setDesktopFileName(DesktopName);
}

std::string UserFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(folder);
    return QDir(folder).absolutePath().toStdString() + "/";
}
