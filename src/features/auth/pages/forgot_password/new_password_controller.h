#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>

namespace quorvalin {

// Sets a new password with the code of a mailed reset link: one per page, gone with it. When the
// reset account is the one signed in here (same trimmed address, any letter case) it is signed
// out, since its password has changed. Success ends on the sign-in page with the note that the
// password was changed; an unknown, used or expired code changes nothing.
class NewPasswordController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool pageShown READ pageShown WRITE setPageShown NOTIFY pageShownChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit NewPasswordController(QObject *parent = nullptr);

    // False once the page has left its navigator: waits that end then report nothing.
    bool pageShown() const { return m_pageShown; }
    void setPageShown(bool shown);

    bool busy() const { return m_busy; }

    // The address of the link and the one signed in name the same account.
    static bool isSameAccount(const QString &resetEmail, const QString &signedInEmail);
    static QString failureKeyOf(const std::exception_ptr &failure);

    // resetEmail: the address the link was mailed to (may be empty when unknown).
    Q_INVOKABLE void submit(const QString &oobCode, const QString &newPassword, const QString &resetEmail);
    QCoro::Task<void> runSubmit(QString oobCode, QString newPassword, QString resetEmail);

Q_SIGNALS:
    void pageShownChanged();
    void busyChanged();
    void failed(const QString &message);
    // The password is changed: the sign-in page is open with the note over it.
    void completed();

private:
    // Whether a wait may go on: the page (this object) is there and still shown.
    static bool isShown(const QPointer<NewPasswordController> &self) { return self && self->m_pageShown; }

    void setBusy(bool busy);

    bool m_busy = false;
    bool m_pageShown = true;
};

} // namespace quorvalin
