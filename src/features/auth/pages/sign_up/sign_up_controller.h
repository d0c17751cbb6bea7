#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <stop_token>

namespace quorvalin {

// The work of the sign-up page and of the e-mail verification page: one per page, gone with it.
// Each of submit, continue and resend has its own flag that makes a second start while it runs
// do nothing. Every wait checks afterwards that the page (this object) is still there and stops
// quietly when it is not; what the page must show or open comes out as a signal.
class SignUpController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool pageShown READ pageShown WRITE setPageShown NOTIFY pageShownChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    Q_PROPERTY(bool continuing READ continuing NOTIFY continuingChanged)
    Q_PROPERTY(bool resending READ resending NOTIFY resendingChanged)

public:
    explicit SignUpController(QObject *parent = nullptr);
    ~SignUpController() override;

    // False once the page has left its navigator: waits that end then report nothing.
    bool pageShown() const { return m_pageShown; }
    void setPageShown(bool shown);

    bool submitting() const { return m_submitting; }
    bool continuing() const { return m_continuing; }
    bool resending() const { return m_resending; }

    // The new company and its first account (the registration service mails the link).
    QCoro::Task<void> registerTenant(QString email, QString password);
    QCoro::Task<void> resendVerificationEmail();

    // The sign-up form has been validated; texts as typed.
    Q_INVOKABLE void submit(const QString &email, const QString &password);
    Q_INVOKABLE void continueToApp();
    Q_INVOKABLE void resend();
    Q_INVOKABLE void signOut();

    QCoro::Task<void> runSubmit(QString email, QString password);
    QCoro::Task<void> runContinue();
    QCoro::Task<void> runResend();
    QCoro::Task<void> runSignOut();

Q_SIGNALS:
    void pageShownChanged();
    void submittingChanged();
    void continuingChanged();
    void resendingChanged();
    // A translated message for an alert or an info snack bar.
    void alert(const QString &message);
    void info(const QString &message);
    // The account exists and must verify the (trimmed) address.
    void registered(const QString &email);
    // The address is verified and the member is signed in: the shell replaces every route.
    void continued();

private:
    // Whether a wait may go on: the page (this object) is there and still shown.
    static bool isShown(const QPointer<SignUpController> &self) { return self && self->m_pageShown; }

    void setSubmitting(bool value);
    void setContinuing(bool value);
    void setResending(bool value);

    bool m_submitting = false;
    bool m_continuing = false;
    bool m_resending = false;
    bool m_pageShown = true;
    std::stop_source m_stop;
};

} // namespace quorvalin
