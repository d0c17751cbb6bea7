#pragma once

#include "common/constants/edge_insets.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Insets shared by the settings pages. Stateless; QML calls the same functions on the singleton.
class SettingsUiLayoutConstants : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The padding of a scrolling settings list: 8 on both sides and 20 below the top inset, the
    // bottom left to the shared scroll rule (its least bottom padding above the bottom inset).
    // safeArea: the page's insets (its bar on top, the window's safe areas).
    Q_INVOKABLE static quorvalin::EdgeInsets listScrollPaddingOf(const quorvalin::EdgeInsets &safeArea);
};

} // namespace quorvalin
