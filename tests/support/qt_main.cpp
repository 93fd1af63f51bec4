// Test entry for window and socket tests: a QApplication on the offscreen platform.
#include "base/dialog_seam.h"
#include "tests/support/dialog_state.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString DialogStateFolder;

} // namespace

QString TestDialogStateFolder() {
    return DialogStateFolder;
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Qt's file dialogs keep their state in a folder of the run, never in the user's.
    const QTemporaryDir dialogState;
    DialogStateFolder = dialogState.path();
    KeepDialogStateIn(DialogStateFolder);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
