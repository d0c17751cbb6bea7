#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <stop_token>

namespace quorvalin {

// The sign-in page's work: one per page, gone with it. Every wait checks afterwards that the
// page (this object) is still there and stops quietly when it is not; what the page must show
// or open comes out as a signal. A sign-in that runs ignores a second start (the sign-in
// service's loading flag is set only once the sign-in itself begins).
class LoginController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool pageShown READ pageShown WRITE setPageShown NOTIFY pageShownChanged)
    Q_PROPERTY(bool cloudAvailable READ cloudAvailable CONSTANT)
    Q_PROPERTY(bool signingIn READ signingIn NOTIFY signingInChanged)

public:
    explicit LoginController(QObject *parent = nullptr);
    ~LoginController() override;

    // False once the page has left its navigator: waits that end then report nothing.
    bool pageShown() const { return m_pageShown; }
    void setPageShown(bool shown);

    bool cloudAvailable() const;
    bool signingIn() const { return m_signingIn; }

    // After the page's first frame: a loading flag left on is cleared, and the post-sign-in
    // work still scheduled starts.
    Q_INVOKABLE void startPage();
    // The form has been validated; the e-mail is passed as typed.
    Q_INVOKABLE void signIn(const QString &email, const QString &password);
    // A back request on the first page: the application goes to the background where it can.
    Q_INVOKABLE void moveToBackground();

    QCoro::Task<void> runSignIn(QString email, QString password);

Q_SIGNALS:
    void pageShownChanged();
    void signingInChanged();
    // The translated message of a failed sign-in, for an alert snack bar.
    void failed(const QString &message);
    // The account must verify its address: the page gives way to the verification page.
    void emailVerificationRequired(const QString &email);
    void signedIn();

private:
    // Whether a wait may go on: the page (this object) is there and still shown.
    static bool isShown(const QPointer<LoginController> &self) { return self && self->m_pageShown; }

    void setSigningIn(bool signingIn);

    bool m_signingIn = false;
    bool m_pageShown = true;
    std::stop_source m_stop;
};

} // namespace quorvalin
