#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The initials an avatar shows, upper-cased in the interface language (Turkish i becomes İ).
// QML passes AppSettings.locale.name, so the binding follows a change of language.
class UserProfileInitials : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE static QString shown(const QString &name, const QString &localeName);
};

} // namespace quorvalin
