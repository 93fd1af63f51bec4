// Where the Qt tests' file dialogs keep their state for the run (set by the tests' main).
#pragma once

#include <QString>

QString TestDialogStateFolder();
