#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// What the announcement rows, cards and forms derive for QML beyond the list model's texts: the
// meta line, the send status's label key, colour and composition chip, the push preview line and
// the counter. Texts that need the interface language come back as keys.
class AnnouncementListTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The date text (left out when empty) and the sender, joined by " · ".
    Q_INVOKABLE static QString metaLine(const QString &dateText, const QString &sender);

    // A send status, as its name ("pending", "sent", "partial", "failed") or its position in that
    // order, to its name; empty for anything else.
    Q_INVOKABLE static QString statusName(const QVariant &status);
    Q_INVOKABLE static QString statusLabelKey(const QVariant &status);
    // Fixed colours, the same in light and dark mode: orange, green, amber, red.
    Q_INVOKABLE static QColor statusColor(const QVariant &status);
    // The composition chip's MosaroOrderStatusVariant value; failed shares pending's.
    Q_INVOKABLE static int statusChipVariant(const QVariant &status);
    // The chip's fill: the status colour at 22 % in dark mode, 14 % in light mode.
    Q_INVOKABLE static QColor statusFill(const QVariant &status, bool isDark);

    // The push preview line: the trimmed sender, ": " and the trimmed body; either alone when the
    // other is empty.
    Q_INVOKABLE static QString pushBody(const QString &body, const QString &sender);

    // "12/50".
    Q_INVOKABLE static QString counterText(int count, int maximum);
};

} // namespace quorvalin
