#pragma once

#include "common/app_input/app_form.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

class AppHaptics;

// The one way forms validate before they save: every field is validated, and a failure gives
// the feedback of triggerValidationFeedback (the nearest AppShake shakes, or the error haptic
// burst plays), started without waiting for it. QML calls the same function on the singleton:
//   onClicked: if (AppFormStateValidation.validateWithFeedback(form)) save()
class AppFormStateValidation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The validation result; a missing form counts as failed.
    Q_INVOKABLE static bool validateWithFeedback(quorvalin::AppForm *form);
    static bool validateWithFeedback(AppForm *form, AppHaptics &haptics);
};

} // namespace quorvalin
