/*
 * Builds display strings from an announcement's values without keeping any state. Fixed texts come
 * from LabelTranslation as templates whose placeholders are then filled in. The remaining
 * functions shorten, format or fall back, and answer missing input with a plain substitute instead
 * of an error.
 */
#include "features/announcements/utils/announcement_display_formatter.h"

#include "common/utils/local_date_time.h"
#include "core/utils/label_translation.h"
#include "features/announcements/constants/announcement_page_constants.h"
#include "features/orders/utils/order_detail_display.h"

#include <QStringList>

namespace quorvalin {

QString AnnouncementDisplayFormatter::targetingSummaryLabel(int recipientCount, const AnnouncementTargeting &targeting)
{
    const QString count = QString::number(recipientCount);
    switch (targeting.mode()) {
    case AnnouncementTargetingMode::All:
        return LabelTranslation::translate(QStringLiteral("announcement_targeting_summary_all"))
            .replace(QStringLiteral("{count}"), count);
    case AnnouncementTargetingMode::Users:
        return LabelTranslation::translate(QStringLiteral("announcement_targeting_summary_users"))
            .replace(QStringLiteral("{selected}"), QString::number(targeting.userIds().size()))
            .replace(QStringLiteral("{count}"), count);
    // Leaves the switch because this mode needs its labels gathered first and has two possible
    // templates.
    case AnnouncementTargetingMode::Permissions:
        break;
    }
    QStringList labels;
    for (const QString &key : targeting.permissions()) {
        const QString label = LabelTranslation::translate(AnnouncementPageConstants::permissionLabelKey(key)).trimmed();
        // Blank labels are dropped, so the joined text has no stray commas and is empty exactly
        // when no key gave a label.
        if (!label.isEmpty())
            labels.append(label);
    }
    const QString joined = labels.join(QStringLiteral(", "));
    if (joined.isEmpty())
        return LabelTranslation::translate(QStringLiteral("announcement_targeting_summary_recipients"))
            .replace(QStringLiteral("{count}"), count);
    // The permission labels go in before the count, so a "{count}" inside a label would be
    // replaced as well.
    return LabelTranslation::translate(QStringLiteral("announcement_targeting_summary_permissions"))
        .replace(QStringLiteral("{permissions}"), joined)
        .replace(QStringLiteral("{count}"), count);
}

QString AnnouncementDisplayFormatter::resolveUserName(const QString &userId, const QHash<QString, QString> &userNames)
{
    const QString name = userNames.value(userId).trimmed();
    return name.isEmpty() ? userId : name;
}

QString AnnouncementDisplayFormatter::bodyPreview(const QString &body)
{
    const QString trimmed = body.trimmed();
    if (trimmed.size() <= kBodyPreviewLength)
        return trimmed;
    // The text has at least 81 units here, so both cut - 1 (79) and cut (80) are valid positions
    // in the check below.
    qsizetype cut = kBodyPreviewLength;
    // Never end on the first half of a surrogate pair.
    if (trimmed.at(cut - 1).isHighSurrogate() && trimmed.at(cut).isLowSurrogate())
        --cut;
    // The second trim removes a space left at the cut, so "…" follows a visible character; the
    // result has at most 81 units.
    return trimmed.left(cut).trimmed() + QStringLiteral("…");
}

QString AnnouncementDisplayFormatter::dateText(const std::optional<CloudTimestamp> &time, const QString &numberLanguage)
{
    if (!time)
        return {};
    return OrderDetailDisplay::formatDateTime(LocalDateTime::fromMicrosecondsSinceEpoch(time->microsecondsSinceEpoch()),
                                              numberLanguage);
}

QString AnnouncementDisplayFormatter::statusLabelKey(AnnouncementSendStatus status)
{
    return QStringLiteral("announcement_status_") + AnnouncementSendStatusNames::name(status);
}

} // namespace quorvalin
