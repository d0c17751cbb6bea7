/*
 * Sends a mail through libcurl without blocking the calling thread. send() checks the settings,
 * builds the message and the bare envelope addresses, and hands copies to sendBlocking() on a pool
 * thread. That function sets up one libcurl handle, lets readPayload() feed it the message, and
 * maps a failure to a code and a masked text. The outcome comes back as a value, and send() turns
 * a non-empty code into a MailException. The transport must outlive the send, since its settings
 * are read again after the wait.
 */
#include "platform/mail/smtp_mail_transport.h"

#include "platform/clock/clock.h"
#include "platform/mail/curl_library.h"
#include "platform/mail/mail_exception.h"

#include <QDebug>
#include <QRegularExpression>
#include <QtConcurrent>

#include <QCoroFuture>

#include <cstring>

namespace quorvalin {

namespace {

struct SendOutcome {
    QString code; // empty on success
    QString message;
};

// The message and how far libcurl has read it; the offset never passes the size.
struct Payload {
    QByteArray bytes;
    qsizetype offset = 0;
};

// libcurl calls this repeatedly until it returns 0, which ends the message. With 40000 bytes and
// room for 16384 per call, it returns 16384, 16384, 7232 and then 0.
size_t readPayload(char *buffer, size_t size, size_t count, void *data)
{
    auto *payload = static_cast<Payload *>(data);
    const size_t room = size * count;
    const size_t left = size_t(payload->bytes.size() - payload->offset);
    const size_t n = std::min(room, left);
    std::memcpy(buffer, payload->bytes.constData() + payload->offset, n);
    payload->offset += qsizetype(n);
    return n;
}

QString codeForCurlError(CURLcode result)
{
    switch (result) {
    case CURLE_OPERATION_TIMEDOUT:
        return QString::fromLatin1(MailException::kDeadlineExceeded);
    case CURLE_LOGIN_DENIED:
        return QString::fromLatin1(MailException::kAuthenticationFailed);
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return QString::fromLatin1(MailException::kTlsFailed);
    default:
        return QString::fromLatin1(MailException::kSendFailed);
    }
}

// Runs on a worker: libcurl blocks until the server answers or the time limit ends.
SendOutcome sendBlocking(const SmtpSettings &settings, const QString &from, const QStringList &recipients,
                         const QByteArray &mime)
{
    QString problem;
    const CurlLibrary *library = CurlLibrary::load(&problem);
    if (!library)
        return {QString::fromLatin1(MailException::kSendFailed), problem};
    const CurlLibrary &lib = *library;
    CURL *curl = lib.easyInit();
    if (!curl)
        return {QString::fromLatin1(MailException::kSendFailed), QStringLiteral("libcurl could not start")};

    const bool implicitTls = settings.security == SmtpSettings::Security::ImplicitTls;
    // StartTls also uses the smtp scheme, because that connection begins in plain text;
    // CURLOPT_USE_SSL below asks for the upgrade.
    const QByteArray url = (implicitTls ? QStringLiteral("smtps://%1:%2") : QStringLiteral("smtp://%1:%2"))
                               .arg(settings.host)
                               .arg(settings.port)
                               .toUtf8();
    const QByteArray mailFrom = QByteArrayLiteral("<") + from.toUtf8() + QByteArrayLiteral(">");
    curl_slist *rcpt = nullptr;
    // curl_slist_append copies the text, so the temporary byte array may go at the end of the
    // statement.
    for (const QString &to : recipients)
        rcpt = lib.slistAppend(rcpt, (QByteArrayLiteral("<") + to.toUtf8() + QByteArrayLiteral(">")).constData());
    // libcurl keeps only pointers to the payload, the error buffer and the recipient list, so all
    // three must stay alive until easyPerform() returns.
    Payload payload{mime};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray username = settings.username.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    const QByteArray caFile = settings.caFile.toUtf8();

    lib.easySetopt(curl, CURLOPT_URL, url.constData());
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Without this libcurl may use signals for its timeouts, which does not suit a process with
    // several threads.
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // The function is variadic, so numbers must be passed as long to be read at the right width.
    // This limit covers the connection too, and 0 would switch it off.
    lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, long(settings.timeout.count()));
    lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(settings.timeout.count()));
    // CURLUSESSL_ALL makes the transfer fail when the upgrade is not offered, rather than go on in
    // plain text.
    lib.easySetopt(curl, CURLOPT_USE_SSL,
                   settings.security == SmtpSettings::Security::None ? long(CURLUSESSL_NONE) : long(CURLUSESSL_ALL));
    lib.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Left unset when empty, so that libcurl keeps its default store.
    if (!caFile.isEmpty())
        lib.easySetopt(curl, CURLOPT_CAINFO, caFile.constData());
    if (settings.hasCredentials()) {
        lib.easySetopt(curl, CURLOPT_USERNAME, username.constData());
        lib.easySetopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    lib.easySetopt(curl, CURLOPT_MAIL_FROM, mailFrom.constData());
    lib.easySetopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    lib.easySetopt(curl, CURLOPT_READFUNCTION, readPayload);
    lib.easySetopt(curl, CURLOPT_READDATA, &payload);
    // Makes libcurl transmit a mail, taking its content from the read function.
    lib.easySetopt(curl, CURLOPT_UPLOAD, 1L);

    const CURLcode result = lib.easyPerform(curl);
    // The handle refers to the list during the transfer, so it is freed only now.
    lib.slistFreeAll(rcpt);
    lib.easyCleanup(curl);
    if (result == CURLE_OK)
        return {};

    // Below, the password is masked before the username because it may contain it: with "ann" and
    // "ann123", masking the name first would leave "***123".
    QString message = QString::fromLatin1(lib.easyStrerror(result));
    if (errorBuffer[0] != '\0')
        message += QStringLiteral(" (") + QString::fromUtf8(errorBuffer) + QLatin1Char(')');
    // A server may echo what it was sent; the message must not carry a credential onwards.
    for (const QString &secret : {settings.password, settings.username})
        if (!secret.isEmpty())
            message.replace(secret, QStringLiteral("***"));
    return {codeForCurlError(result), message};
}

} // namespace

SmtpMailTransport::SmtpMailTransport(SmtpSettings settings) : m_settings(std::move(settings))
{
}

QCoro::Task<void> SmtpMailTransport::send(MailMessage message)
{
    // Keeps characters with a meaning in a URL out of the host: "mail.example.com" and "[::1]"
    // pass, "mail.example.com:25" does not.
    static const QRegularExpression hostPattern(QStringLiteral(R"(^(\[[0-9A-Fa-f:.]+\]|[A-Za-z0-9.-]+)$)"));
    if (!hostPattern.match(m_settings.host).hasMatch() || m_settings.port <= 0 || m_settings.port > 65535)
        throw MailException(QString::fromLatin1(MailException::kInvalidMessage),
                            QStringLiteral("The SMTP server address is not usable"));
    // A username or a password alone already counts as credentials. The test comes before any
    // connection is made.
    if (m_settings.security == SmtpSettings::Security::None && m_settings.hasCredentials())
        throw MailException(QString::fromLatin1(MailException::kInsecureCredentials),
                            QStringLiteral("Credentials are only sent over TLS; the connection has none"));

    // This also validates the addresses, so it must come before they are taken for the envelope.
    const QByteArray mime = message.toMime(Clock::instance().nowUtc());
    QStringList recipients;
    for (const QString &to : message.to())
        recipients.append(MailMessage::bareAddress(to));
    const QString from = MailMessage::bareAddress(message.from());

    auto sending = QtConcurrent::run(
        [settings = m_settings, from, recipients, mime] { return sendBlocking(settings, from, recipients, mime); });
    const SendOutcome outcome = co_await sending;
    if (!outcome.code.isEmpty()) {
        qDebug().noquote() << "SMTP send to" << m_settings.host << "failed:" << outcome.message;
        throw MailException(outcome.code, outcome.message);
    }
    qDebug().noquote() << "SMTP mail sent through" << m_settings.host << "to" << recipients.size() << "recipient(s)";
}

} // namespace quorvalin
