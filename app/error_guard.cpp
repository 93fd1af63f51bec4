// Catching what escapes an event handler.
#include "app/error_guard.h"

#include <exception>

bool DeliverGuarded(const std::function<bool()>& deliver,
                    const std::function<void(const QString&)>& report) {
    try {
        return deliver();
    } catch (const std::exception& error) {
        report(QString::fromUtf8(error.what()));
    } catch (...) {
        // What is not derived from std::exception has no what() to show.
        report(QStringLiteral("An unexpected error occurred."));
    }
    // Reached only after an error: the event counts as not handled.
    return false;
}
