#pragma once

#include "common/utils/page_presence.h"
#include "core/utils/app_snack_bar_type.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>

namespace quorvalin {

// The own-password section of one's own user form: when its button is enabled, and the change
// with its messages. The section owns the three fields and their form; it sets `view`, calls
// `markGone` when it goes, and clears its fields and their validation on `succeeded`.
// Independent of the form's Save.
class UserFormChangePasswordController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    struct Dependencies {
        Dependencies() {}
        // Re-authenticates with the current password, sets the new one and clears the member's
        // temporary-password mark.
        std::function<QCoro::Task<void>(QString currentPassword, QString newPassword)> changePassword;
        // A snack bar with the translated key, from the view (null once it is gone).
        std::function<void(QQuickItem *view, const QString &messageKey, AppSnackBarType type)> showMessage;
    };

    explicit UserFormChangePasswordController(QObject *parent = nullptr);
    UserFormChangePasswordController(Dependencies dependencies, QObject *parent = nullptr);

    static bool isShown(const QPointer<UserFormChangePasswordController> &section)
    {
        return section && section->m_presence.isShown();
    }

    QQuickItem *view() const { return m_presence.view(); }
    void setView(QQuickItem *view);
    bool busy() const { return m_busy; }

    // The current password given, the new one of at least 6 characters, confirmed exactly, and
    // not the current one.
    Q_INVOKABLE static bool canSubmit(const QString &currentPassword, const QString &newPassword, const QString &confirmation);
    // The alert for a failed change.
    static QString failureMessageKey(const std::exception_ptr &failure);

    // formValid: the section's validation with feedback. Ignored while a change runs.
    Q_INVOKABLE void submit(bool formValid, const QString &currentPassword, const QString &newPassword);
    Q_INVOKABLE void markGone() { m_presence.markGone(); }
    // True when the password was changed. Messages only while the section is shown.
    QCoro::Task<bool> runSubmit(bool formValid, QString currentPassword, QString newPassword);

Q_SIGNALS:
    void viewChanged();
    void busyChanged();
    // The password was changed while the section is shown: it clears its fields.
    void succeeded();

private:
    void setBusy(bool busy);

    Dependencies m_dependencies;
    PagePresence m_presence;
    bool m_busy = false;
};

} // namespace quorvalin
