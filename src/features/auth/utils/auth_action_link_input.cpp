/*
 * Checks outside bytes in three steps, each run only on what the one before let through: size,
 * encoding, then link form. The result holds either the text or the reason that describe() words.
 */
#include "features/auth/utils/auth_action_link_input.h"

#include "platform/cloud/auth/auth_action_link.h"

#include <QStringDecoder>

namespace quorvalin {

AuthActionLinkInput::Checked AuthActionLinkInput::check(const QByteArray &utf8)
{
    // The size first: nothing longer is decoded or parsed at all.
    if (utf8.size() > kMaxBytes)
        return {std::nullopt, Refusal::TooLong};
    // Stateless makes a character cut off at the end of the input an error, instead of keeping it
    // for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts lazily; storing a QString runs it, so hasError() below has something to
    // report.
    const QString text = decoder.decode(utf8);
    if (decoder.hasError())
        return {std::nullopt, Refusal::NotText};
    if (!AuthActionLink::parse(text))
        return {std::nullopt, Refusal::NotALink};
    return {text, Refusal::None};
}

QString AuthActionLinkInput::describe(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::TooLong:
        return QStringLiteral("longer than %1 bytes").arg(kMaxBytes);
    case Refusal::NotText:
        return QStringLiteral("not UTF-8 text");
    case Refusal::NotALink:
        return QStringLiteral("not an e-mail action link of this application");
    }
    return {};
}

} // namespace quorvalin
