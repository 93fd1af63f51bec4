// The general error handler's core: delivers one event and turns an error escaping its
// handler into a message for the operator, so the program goes on with the next event.
#pragma once

#include <QString>

#include <functional>

bool DeliverGuarded(const std::function<bool()>& deliver,
                    const std::function<void(const QString&)>& report);
