#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The material badge of list cards: a stainless blue-grey or galvanised olive tone, as a strong
// tint with white text on an emphasised (selected) card, else a light tint with text in the tone.
class ListMaterialBadgeStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Colors {
        QColor background;
        QColor foreground;
        bool operator==(const Colors &other) const = default;
    };

    static QColor stainlessTone();
    static QColor galvanizedTone();
    static Colors colors(bool isEmphasized, bool isStainless);

    Q_INVOKABLE static QColor background(bool isEmphasized, bool isStainless);
    Q_INVOKABLE static QColor foreground(bool isEmphasized, bool isStainless);
};

} // namespace quorvalin
