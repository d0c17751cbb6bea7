/*
 * Turns the stored fields of one inbox document into a DesktopInboxNotification, or into nothing
 * when they hold no valid payload. The fields are first narrowed to the text ones, and
 * NotificationPayload::tryParse alone decides on those whether the entry counts. The wordings and
 * text keys are read after that and can only be absent; they never reject an entry.
 */
#include "features/notifications/models/desktop_inbox_notification.h"

namespace quorvalin {

namespace {

std::optional<QString> inboxTextOf(const CloudMap &data, const QString &key)
{
    const CloudValue *value = data.find(key);
    if (!value || !value->isText())
        return std::nullopt;
    return *value->textData();
}

std::optional<NotificationTextKey> inboxTextKeyOf(const CloudMap &data, const QString &keyField, const QString &argsField)
{
    const std::optional<QString> key = inboxTextOf(data, keyField);
    // Arguments stored without a key, or beside an empty one, are dropped with it, so a held
    // NotificationTextKey has a non-empty key.
    if (!key || key->isEmpty())
        return std::nullopt;
    NotificationTextKey textKey{*key, {}};
    const CloudValue *args = data.find(argsField);
    if (args && args->isMap()) {
        // For example {"name": "A", "count": 3} yields only the pair ("name", "A"); the number
        // does not void the key.
        for (const auto &[name, value] : args->toMap()) {
            if (value.isText())
                textKey.args.emplace_back(name, *value.textData());
        }
    }
    return textKey;
}

} // namespace

DesktopInboxNotification::DesktopInboxNotification(NotificationPayload payload, std::optional<QString> title,
                                                   std::optional<QString> body,
                                                   std::optional<NotificationTextKey> titleKey,
                                                   std::optional<NotificationTextKey> bodyKey)
    : m_payload(std::move(payload)), m_title(std::move(title)), m_body(std::move(body)),
      m_titleKey(std::move(titleKey)), m_bodyKey(std::move(bodyKey))
{
}

std::optional<DesktopInboxNotification> DesktopInboxNotification::fromFirestore(const CloudMap &data)
{
    // Only texts take part in the payload: a field of another kind reads as missing.
    CloudMap texts;
    // tryParse would refuse a numeric "stageName"; left out here it reads as absent and the entry
    // survives. A numeric "type" still fails the entry, because it is then missing.
    for (const auto &[key, value] : data) {
        if (value.isText())
            texts.appendUnchecked(key, value);
    }
    std::optional<NotificationPayload> payload = NotificationPayload::tryParse(texts);
    if (!payload)
        return std::nullopt;
    // The keys are read from data and not from texts, since "titleArgs" and "bodyArgs" are maps
    // and the loop above has left them out of texts.
    return DesktopInboxNotification(std::move(*payload), inboxTextOf(texts, QStringLiteral("title")),
                                    inboxTextOf(texts, QStringLiteral("body")),
                                    inboxTextKeyOf(data, QStringLiteral("titleKey"), QStringLiteral("titleArgs")),
                                    inboxTextKeyOf(data, QStringLiteral("bodyKey"), QStringLiteral("bodyArgs")));
}

} // namespace quorvalin
