/*
 * Turns swipe speed into a step and a step's direction into slide positions, without keeping
 * state.
 */
#include "common/mosaro/mosaro_period_nav_rules.h"

#include <QString>

namespace quorvalin {

int MosaroPeriodNavRules::swipeStep(double velocityX)
{
    if (velocityX <= -kSwipeVelocity)
        return 1;
    if (velocityX >= kSwipeVelocity)
        return -1;
    return 0;
}

double MosaroPeriodNavRules::enteringStartX(int direction, double blockWidth)
{
    // Zero counts as forward; with a width of 200, forward enters at 200 and the old block leaves
    // to -200.
    return direction < 0 ? -blockWidth : blockWidth;
}

double MosaroPeriodNavRules::leavingEndX(int direction, double blockWidth)
{
    return -enteringStartX(direction, blockWidth);
}

QString MosaroPeriodNavRules::blockKey(const QString &title, const QString &subtitle)
{
    const QString trimmed = subtitle.trimmed();
    return trimmed.isEmpty() ? title : title + QLatin1Char('\n') + trimmed;
}

} // namespace quorvalin
