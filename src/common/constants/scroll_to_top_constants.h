#pragma once

#include "common/constants/box_shadow.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The halo of the circular scroll-to-top buttons. Stateless.
class ScrollToTopConstants : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Always exactly one shadow; QML sees a list of boxShadow values.
    Q_INVOKABLE static QList<quorvalin::BoxShadow> halo(bool isDark);
};

} // namespace quorvalin
