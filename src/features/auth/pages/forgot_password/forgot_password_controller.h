#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <stop_token>

namespace quorvalin {

// The reset request of the forgot-password page: one per page, gone with it. A request that runs
// ignores a second start; after the wait nothing is reported when the page has gone.
class ForgotPasswordController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool pageShown READ pageShown WRITE setPageShown NOTIFY pageShownChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit ForgotPasswordController(QObject *parent = nullptr);
    ~ForgotPasswordController() override;

    // False once the page has left its navigator: waits that end then report nothing.
    bool pageShown() const { return m_pageShown; }
    void setPageShown(bool shown);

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
    void pageShownChanged();
    void busyChanged();
    // The link is on its way: the page shows the message and closes.
    void sent(const QString &message);
    void failed(const QString &message);

private:
    // Whether a wait may go on: the page (this object) is there and still shown.
    static bool isShown(const QPointer<ForgotPasswordController> &self) { return self && self->m_pageShown; }

    void setBusy(bool busy);

    bool m_busy = false;
    bool m_pageShown = true;
    std::stop_source m_stop;
};

} // namespace quorvalin
