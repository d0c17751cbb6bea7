#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The rules and the submission of the change-password form, which the user's own settings
// record hosts; the host owns the fields and reports the outcome. The validators answer a
// translation key, or an empty text when the field is valid; lengths count UTF-16 code units.
class ChangePasswordController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)

public:
    explicit ChangePasswordController(QObject *parent = nullptr);

    Q_INVOKABLE static QString validateCurrentPassword(const QString &text);
    Q_INVOKABLE static QString validateNewPassword(const QString &text);
    Q_INVOKABLE static QString validateConfirmPassword(const QString &newPassword, const QString &confirmation);
    // Every field valid and the new password differs from the current one.
    Q_INVOKABLE static bool canSubmit(const QString &currentPassword, const QString &newPassword,
                                      const QString &confirmation);

    // AuthController.isLoading.
    bool isLoading() const;

    // Re-authenticates with the current password, sets the new one and clears the member's
    // must-change mark (AuthController.changePassword).
    QCoro::Task<void> submit(QString currentPassword, QString newPassword);
    // For the QML host: runs submit, then reports through finished.
    Q_INVOKABLE void start(const QString &currentPassword, const QString &newPassword);

Q_SIGNALS:
    void isLoadingChanged();
    // errorCode: empty on success, else the coded failure's code (or "unknown").
    void finished(bool succeeded, const QString &errorCode);
};

} // namespace quorvalin
