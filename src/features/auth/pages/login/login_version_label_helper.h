#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The installed version as the sign-in page shows it. QML calls the same function on the
// singleton.
class LoginVersionLabelHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Versions before 1 ("0.9.3") are marked "0.9.3 BETA"; others are shown as they are.
    Q_INVOKABLE static QString format(const QString &version);
    // The installed version (AppVersionService.getVersion).
    Q_INVOKABLE static QString installedVersion();
};

} // namespace quorvalin
