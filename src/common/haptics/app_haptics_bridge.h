#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The process-wide haptics for QML, under the name AppHaptics: AppHaptics.selection().
// Each call starts the feedback and returns at once.
class AppHapticsBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppHaptics)
    QML_SINGLETON

public:
    Q_INVOKABLE static void selection();
    Q_INVOKABLE static void selectionDebounced();
    Q_INVOKABLE static void success();
    Q_INVOKABLE static void warning();
};

} // namespace quorvalin
