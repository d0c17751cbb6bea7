#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The decisions of the period navigator: what a swipe on its title asks for and where the title
// blocks slide. Stateless; QML calls the same functions on the singleton.
class MosaroPeriodNavRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int slideMs READ slideMs CONSTANT)

public:
    static constexpr double kSwipeVelocity = 48;
    static constexpr int kSlideMs = 240;

    static int slideMs() { return kSlideMs; }

    // At the end of a horizontal drag: +1 (next) for a leftward velocity of 48 px/s or more,
    // -1 (previous) for a rightward one, 0 for anything slower.
    Q_INVOKABLE static int swipeStep(double velocityX);
    // The new block comes in from one block width right of its place after a step forward and
    // from the left after a step back; the old one leaves to the opposite side.
    Q_INVOKABLE static double enteringStartX(int direction, double blockWidth);
    Q_INVOKABLE static double leavingEndX(int direction, double blockWidth);
    // The title block's identity: the title, and the trimmed subtitle on a new line when it is not blank.
    Q_INVOKABLE static QString blockKey(const QString &title, const QString &subtitle);
};

} // namespace quorvalin
