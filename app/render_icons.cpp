// Draws the application icon into the icon theme's folders for an installed program:
// render_icons FOLDER SIZE... writes FOLDER/NxN/apps/quorvelante.png for each size N.
// Run by the build.
#include "app/app_icons.h"
#include "app/user_folder.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_icons FOLDER SIZE...\n");
        return 2;
    }
    // Drawing needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString top = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString folder = QString("%1/%2x%2/apps").arg(top).arg(size);
        const QString file = QString("%1/%2.png").arg(folder, DesktopName);
        if (!QDir().mkpath(folder) || !AppIconImage(0, size).save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
