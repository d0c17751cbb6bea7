#include "features/notifications/utils/notification_display_copy.h"

#include "core/utils/label_translation.h"

#include <QStringList>
#include <QStringView>

#include <algorithm>

namespace quorvalin {

namespace {

const QString kDisplaySeparator = QStringLiteral(" \u00B7 ");

// Missing and whitespace-only text both come out empty, so callers need a single isEmpty() check.
QString trimmedOrEmpty(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

// The rendered key when there is one the table knows, else the stored text.
std::optional<QString> keyedOrStored(const std::optional<NotificationTextKey> &textKey, const std::optional<QString> &stored)
{
    // A rendered text wins even when it is blank; the resolve functions then turn to the payload,
    // not back to the stored text.
    if (textKey) {
        std::optional<QString> rendered = NotificationDisplayCopy::renderTextKey(*textKey);
        if (rendered)
            return rendered;
    }
    return stored;
}

} // namespace

QString NotificationDisplayCopy::resolveTitle(const std::optional<QString> &title, const NotificationPayload &payload)
{
    const QString trimmed = trimmedOrEmpty(title);
    if (!trimmed.isEmpty())
        return trimmed;
    // With no title, a stage name of " Cutting " gives "Cutting"; with no stage name either, the
    // raw type string is shown.
    if (payload.type() == QLatin1String("production_stage_changed")) {
        const QString stage = trimmedOrEmpty(payload.stageName());
        if (!stage.isEmpty())
            return stage;
    }
    return payload.type();
}

QString NotificationDisplayCopy::resolveSubtitle(const NotificationPayload &payload)
{
    const QString number = trimmedOrEmpty(payload.orderNumber());
    const QString label = trimmedOrEmpty(payload.workOrderLabel());
    // A blank label drops the separator too: number "1042" with label "B" gives "1042 · B",
    // without it "1042".
    if (label.isEmpty())
        return number;
    return number + kDisplaySeparator + label;
}

// Builds up to three lines, subtitle, customer and metrics, and leaves out empty ones. The body
// takes the metrics' place only when the payload has neither volume nor material.
QString NotificationDisplayCopy::resolveAndroidBody(const std::optional<QString> &body, const NotificationPayload &payload)
{
    const QString trimmedBody = trimmedOrEmpty(body);
    const QString volume = trimmedOrEmpty(payload.volumeLabel());
    const QString material = trimmedOrEmpty(payload.materialLabel());
    QString metrics;
    if (!volume.isEmpty() && !material.isEmpty())
        metrics = volume + kDisplaySeparator + material;
    else if (!volume.isEmpty())
        metrics = volume;
    else if (!material.isEmpty())
        metrics = material;
    else
        metrics = trimmedBody;

    QStringList lines;
    for (const QString &line : {resolveSubtitle(payload), trimmedOrEmpty(payload.customerTitle()), metrics}) {
        if (!line.isEmpty())
            lines.append(line);
    }
    if (lines.isEmpty())
        return trimmedBody;
    return lines.join(QLatin1Char('\n'));
}

QString NotificationDisplayCopy::resolveShownBody(const std::optional<QString> &body, const NotificationPayload &payload)
{
    const QString trimmed = trimmedOrEmpty(body);
    if (!trimmed.isEmpty())
        return trimmed;
    // The body is blank here, so the metrics line can only come from volume and material.
    return resolveAndroidBody(body, payload);
}

std::optional<QString> NotificationDisplayCopy::renderTextKey(const NotificationTextKey &textKey,
                                                              const QHash<QString, QString> &texts)
{
    const auto found = texts.constFind(textKey.key);
    // An empty translation counts as an unknown key, so the caller falls back to the stored text.
    if (found == texts.constEnd() || found->isEmpty())
        return std::nullopt;
    // One pass over the text: an argument that itself holds "{name}" (a user's title) stays as written.
    const QString &text = *found;
    QString rendered;
    rendered.reserve(text.size());
    qsizetype at = 0;
    // With "Order {no} ready" and no = 17, the first turn finds the braces at 6 and 9, appends
    // "Order " and "17" and sets at to 10; the second finds no brace and appends " ready".
    while (at < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), at);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0) {
            rendered += QStringView(text).mid(at);
            break;
        }
        rendered += QStringView(text).mid(at, open - at);
        const QStringView name = QStringView(text).mid(open + 1, close - open - 1);
        // The first entry wins if a name occurs twice.
        const auto argument = std::find_if(textKey.args.begin(), textKey.args.end(),
                                           [name](const auto &entry) { return entry.first == name; });
        if (argument == textKey.args.end()) {
            // Not an argument: keep the brace and look again after it.
            rendered += QLatin1Char('{');
            // Stepping past the brace alone lets a later pair still match: in "{x {no}" the first
            // name read is "x {no", which is no argument, and the next turn finds {no}, giving "{x
            // 17".
            at = open + 1;
            continue;
        }
        rendered += argument->second;
        at = close + 1;
    }
    return rendered;
}

std::optional<QString> NotificationDisplayCopy::renderTextKey(const NotificationTextKey &textKey)
{
    const std::optional<const QHash<QString, QString> *> texts = LabelTranslation::currentTexts();
    // An empty optional and a null pointer are both treated as having no table.
    if (!texts || !*texts)
        return std::nullopt;
    return renderTextKey(textKey, **texts);
}

QString NotificationDisplayCopy::shownTitleOf(const DesktopInboxNotification &notification)
{
    // A title key that cannot be rendered falls back to the stored title, and a blank one of those
    // to the stage name or type.
    return resolveTitle(keyedOrStored(notification.titleKey(), notification.title()), notification.payload());
}

QString NotificationDisplayCopy::shownBodyOf(const DesktopInboxNotification &notification)
{
    return resolveShownBody(keyedOrStored(notification.bodyKey(), notification.body()), notification.payload());
}

} // namespace quorvalin
