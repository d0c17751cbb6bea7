#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace quorvalin {

class ContactPhoneDialService;

// ContactPhoneDialService for QML, under its name: the tappable phone rows of detail pages ask
// canDial and call launchDialer with themselves.
class ContactPhoneDialServiceQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ContactPhoneDialService)
    QML_SINGLETON

public:
    Q_INVOKABLE static bool canDial(const QString &number);
    // Hands the number to the phone handler; when nothing took it and the row is still on
    // screen, an alert snack bar says "contact_phone_dial_unavailable".
    Q_INVOKABLE static void launchDialer(QQuickItem *row, const QString &number);
    static void launchDialer(QQuickItem *row, const QString &number, const ContactPhoneDialService &service);

    // A row that went away, or left its window, gets no alert.
    static bool rowStillShown(const QQuickItem *row);
};

} // namespace quorvalin
