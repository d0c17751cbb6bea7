#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// How one-line texts and value lines fit their room: shrunk uniformly when wider, never enlarged.
// Stateless; QML calls the same function on the singleton.
class MosaroTextFit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The scale that fits naturalWidth into availableWidth: at most 1. Nothing to fit, or room
    // without a bound, gives 1; no room at all gives 0.
    Q_INVOKABLE static double shrinkScale(double naturalWidth, double availableWidth);
};

} // namespace quorvalin
