#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <stop_token>

namespace quorvalin {

// The reset request of the forgot-password page: one per page, gone with it. A request that runs
// ignores a second start; after the wait nothing is reported when the page has gone.
class ForgotPasswordController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit ForgotPasswordController(QObject *parent = nullptr);
    ~ForgotPasswordController() override;

    bool busy() const { return m_busy; }

    // The sign-in page's e-mail rule: a translation key, or empty when valid.
    Q_INVOKABLE static QString validateEmail(const QString &text);
    // Mails the reset link (the sign-in layer trims the address).
    QCoro::Task<void> sendResetEmail(QString email);
    // The form has been validated; the e-mail as typed.
    Q_INVOKABLE void submit(const QString &email);
    QCoro::Task<void> runSubmit(QString email);
    // The key shown for a failed request.
    static QString failureKeyOf(const std::exception_ptr &failure);

Q_SIGNALS:
    void busyChanged();
    // The link is on its way: the page shows the message and closes.
    void sent(const QString &message);
    void failed(const QString &message);

private:
    void setBusy(bool busy);

    bool m_busy = false;
    std::stop_source m_stop;
};

} // namespace quorvalin
