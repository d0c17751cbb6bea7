#pragma once

#include <QObject>

namespace quorvalin {

enum class PlatformBrightness { Light, Dark };

// Where the desktop's light or dark preference comes from. It answers at once with what it knows
// (light until it knows better) and says when the preference changes, so nothing waits for it.
class SystemBrightnessSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual PlatformBrightness brightness() const = 0;

Q_SIGNALS:
    void brightnessChanged();
};

} // namespace quorvalin
