/*
 * Checks the fields of a mail and turns them into the bytes of a complete message. toMime()
 * validates first, because the encoding helpers rely on addresses that are pure ASCII and on
 * header fields that passed the checks. It then writes the headers and either a single text part
 * or a multipart body with the text first and the attachments after it. The helpers choose plain
 * or encoded forms from the content, and each body part ends with a line break so that a boundary
 * can follow directly.
 */
#include "platform/mail/mail_message.h"

#include "platform/mail/mail_exception.h"

#include <QRegularExpression>
#include <QUuid>

namespace quorvalin {

namespace {

const QByteArray kCrlf = QByteArrayLiteral("\r\n");

// Accepts tab and 0x20 to 0x7e. Other control characters count as not ASCII, which sends the
// callers to an encoded form.
bool isAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7e || (c.unicode() < 0x20 && c != QLatin1Char('\t')))
            return false;
    return true;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// A header text as an RFC 2047 encoded word when it is not plain ASCII.
QByteArray encodeHeaderText(const QString &text)
{
    if (isAscii(text))
        return text.toLatin1();
    return QByteArrayLiteral("=?UTF-8?B?") + text.toUtf8().toBase64() + QByteArrayLiteral("?=");
}

QByteArray encodeAddress(const QString &entry)
{
    const QString address = MailMessage::bareAddress(entry);
    const int open = entry.lastIndexOf(QLatin1Char('<'));
    const QString name = open > 0 ? entry.left(open).trimmed().remove(QLatin1Char('"')) : QString();
    if (name.isEmpty())
        return address.toLatin1();
    const QByteArray encodedName = isAscii(name)
        ? QByteArrayLiteral("\"") + name.toLatin1() + QByteArrayLiteral("\"")
        : encodeHeaderText(name);
    return encodedName + QByteArrayLiteral(" <") + address.toLatin1() + QByteArrayLiteral(">");
}

// Breaks the base64 text into lines of at most 76 characters, the MIME limit. For example, 100
// bytes encode to 136 characters, giving lines of 76 and 60. Empty input gives no line.
QByteArray base64Lines(const QByteArray &bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray result;
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        result += encoded.mid(i, 76) + kCrlf;
    return result;
}

QByteArray crlfText(const QString &text)
{
    QString normalised = text;
    // The pairs must be collapsed first; otherwise the "\r" of a "\r\n" would become a line break
    // of its own and double it.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalised.toUtf8().replace('\n', kCrlf);
}

// A plain-text body part: readable 7-bit when it can be, base64 otherwise.
QByteArray textPart(const QString &body)
{
    const QByteArray text = crlfText(body);
    bool sevenBit = true;
    for (const char c : text)
        sevenBit = sevenBit && (static_cast<unsigned char>(c) < 0x80 && c != '\0');
    // The pieces still carry their "\r", which counts towards the 900 bytes. This stays below the
    // 998 characters that a mail line may have, and a longer line moves the whole body to base64.
    for (const QByteArray &line : text.split('\n'))
        sevenBit = sevenBit && line.size() <= 900;
    QByteArray part = QByteArrayLiteral("Content-Type: text/plain; charset=UTF-8") + kCrlf;
    if (sevenBit)
        return part + QByteArrayLiteral("Content-Transfer-Encoding: 7bit") + kCrlf + kCrlf + text + kCrlf;
    return part + QByteArrayLiteral("Content-Transfer-Encoding: base64") + kCrlf + kCrlf + base64Lines(text);
}

// A parameter value of a MIME header: quoted ASCII, or RFC 2231 for anything else.
QByteArray mimeParameter(const char *name, const QString &value)
{
    // A quote or backslash would need escaping inside the quoted form, so such values take the
    // percent-encoded one too: "ş.pdf" as name gives name*=UTF-8''%C5%9F.pdf.
    if (isAscii(value) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\\')))
        return QByteArray(name) + QByteArrayLiteral("=\"") + value.toLatin1() + QByteArrayLiteral("\"");
    return QByteArray(name) + QByteArrayLiteral("*=UTF-8''") + value.toUtf8().toPercentEncoding();
}

// Uses its own English names, since the header format does not follow the user's language. The
// date must be valid: dayOfWeek() and month() are 0 for an invalid one, and the index would fall
// before the tables.
QByteArray rfc2822Date(const QDateTime &date)
{
    static const char *days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDateTime utc = date.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    return QStringLiteral("%1, %2 %3 %4 %5:%6:%7 +0000")
        .arg(QLatin1String(days[d.dayOfWeek() - 1]))
        .arg(d.day())
        .arg(QLatin1String(months[d.month() - 1]))
        .arg(d.year())
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .toLatin1();
}

} // namespace

MailMessage::MailMessage(QString from, QStringList to, QString subject, QString textBody,
                         QList<MailAttachment> attachments)
    : m_from(std::move(from)), m_to(std::move(to)), m_subject(std::move(subject)),
      m_textBody(std::move(textBody)), m_attachments(std::move(attachments))
{
}

MailMessage MailMessage::withAttachment(MailAttachment attachment) const
{
    MailMessage copy = *this;
    copy.m_attachments.append(std::move(attachment));
    return copy;
}

QString MailMessage::bareAddress(const QString &entry)
{
    const int open = entry.lastIndexOf(QLatin1Char('<'));
    const int close = entry.lastIndexOf(QLatin1Char('>'));
    if (open >= 0 && close > open)
        return entry.mid(open + 1, close - open - 1).trimmed();
    return entry.trimmed();
}

void MailMessage::validate() const
{
    // Needs exactly one "@" with text on both sides, and no spaces or address-list punctuation. A
    // domain without a dot passes, as in "root@localhost".
    static const QRegularExpression address(QStringLiteral(R"(^[^\s@<>",;()\[\]\\]+@[^\s@<>",;()\[\]\\]+$)"));
    auto fail = [](const QString &why) { throw MailException(QString::fromLatin1(MailException::kInvalidMessage), why); };
    auto checkEntry = [&](const QString &entry, const QString &role) {
        // Tests the whole entry, because bareAddress() drops the display name, which also ends up
        // in a header.
        if (hasLineBreak(entry))
            fail(role + QStringLiteral(" contains a line break"));
        const QString bare = bareAddress(entry);
        if (!address.match(bare).hasMatch() || !isAscii(bare))
            fail(role + QStringLiteral(" is not a mail address"));
    };
    checkEntry(m_from, QStringLiteral("The sender"));
    if (m_to.isEmpty())
        fail(QStringLiteral("The mail has no recipient"));
    for (const QString &to : m_to)
        checkEntry(to, QStringLiteral("A recipient"));
    if (hasLineBreak(m_subject))
        fail(QStringLiteral("The subject contains a line break"));
    // Takes only type/subtype: "text/plain; charset=UTF-8" is refused for its semicolon and space.
    static const QRegularExpression mediaType(QStringLiteral(R"(^[A-Za-z0-9!#$&^_.+-]+/[A-Za-z0-9!#$&^_.+-]+$)"));
    for (const MailAttachment &attachment : m_attachments) {
        if (attachment.name.trimmed().isEmpty() || hasLineBreak(attachment.name))
            fail(QStringLiteral("An attachment has no usable file name"));
        if (!mediaType.match(attachment.type).hasMatch())
            fail(QStringLiteral("An attachment has no usable media type"));
    }
}

QByteArray MailMessage::toMime(const QDateTime &date) const
{
    validate();
    QByteArray headers;
    headers += QByteArrayLiteral("From: ") + encodeAddress(m_from) + kCrlf;
    QByteArrayList recipients;
    for (const QString &to : m_to)
        recipients.append(encodeAddress(to));
    headers += QByteArrayLiteral("To: ") + recipients.join(QByteArrayLiteral(", ")) + kCrlf;
    headers += QByteArrayLiteral("Subject: ") + encodeHeaderText(m_subject) + kCrlf;
    headers += QByteArrayLiteral("Date: ") + rfc2822Date(date) + kCrlf;
    // Everything after the "@"; validate() has made sure that there is one.
    const QString domain = bareAddress(m_from).section(QLatin1Char('@'), 1);
    headers += QByteArrayLiteral("Message-ID: <") + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1()
        + '@' + domain.toLatin1() + '>' + kCrlf;
    headers += QByteArrayLiteral("MIME-Version: 1.0") + kCrlf;

    // The part's own Content-Type lines simply continue the header block, and the blank line after
    // them starts the body.
    if (m_attachments.isEmpty())
        return headers + textPart(m_textBody);

    // The random part makes a clash with a line of the text practically impossible. At 12 + 32 =
    // 44 characters it keeps within MIME's limit of 70, and its "=" is why the header puts it in
    // quotes.
    const QByteArray boundary = QByteArrayLiteral("=_quorvalin_")
        + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    QByteArray mime = headers + QByteArrayLiteral("Content-Type: multipart/mixed; boundary=\"") + boundary
        + QByteArrayLiteral("\"") + kCrlf + kCrlf;
    mime += QByteArrayLiteral("This is a multi-part message in MIME format.") + kCrlf;
    mime += QByteArrayLiteral("--") + boundary + kCrlf + textPart(m_textBody);
    for (const MailAttachment &attachment : m_attachments) {
        mime += QByteArrayLiteral("--") + boundary + kCrlf;
        mime += QByteArrayLiteral("Content-Type: ") + attachment.type.toLatin1() + QByteArrayLiteral("; ")
            + mimeParameter("name", attachment.name) + kCrlf;
        mime += QByteArrayLiteral("Content-Disposition: attachment; ") + mimeParameter("filename", attachment.name) + kCrlf;
        mime += QByteArrayLiteral("Content-Transfer-Encoding: base64") + kCrlf + kCrlf;
        mime += base64Lines(attachment.bytes);
    }
    // The two trailing hyphens mark the end of the last part.
    mime += QByteArrayLiteral("--") + boundary + QByteArrayLiteral("--") + kCrlf;
    return mime;
}

} // namespace quorvalin
