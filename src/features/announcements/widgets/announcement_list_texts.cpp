/*
 * Derives texts, colours and chip values for announcement rows from plain values. A status may
 * arrive as text or as a number; statusName turns both into one known name, and the other status
 * functions branch on that name. An unrecognised status becomes an empty name, which gives no
 * label key but still a colour and a chip value.
 */
#include "features/announcements/widgets/announcement_list_texts.h"

#include "common/mosaro/mosaro_order_status_variant.h"
#include "features/announcements/utils/announcement_push_formatter.h"

#include <array>

namespace quorvalin {

namespace {

// The order matters: a numeric status is used as an index into this array, so 2 means "partial".
constexpr std::array<const char *, 4> kAnnouncementStatusNames = {"pending", "sent", "partial", "failed"};

} // namespace

QString AnnouncementListTexts::metaLine(const QString &dateText, const QString &sender)
{
    if (dateText.isEmpty())
        return sender;
    return dateText + QStringLiteral(" · ") + sender;
}

QString AnnouncementListTexts::statusName(const QVariant &status)
{
    // Text is handled before the number conversion, since QVariant would turn the string "1" into
    // 1 and so into "sent"; here it gives an empty name.
    if (status.metaType().id() == QMetaType::QString) {
        const QString name = status.toString();
        for (const char *known : kAnnouncementStatusNames) {
            if (name == QLatin1String(known))
                return name;
        }
        return {};
    }
    bool ok = false;
    const int index = status.toInt(&ok);
    // The range check must come before the array access below, which has no check of its own.
    if (!ok || index < 0 || index >= static_cast<int>(kAnnouncementStatusNames.size()))
        return {};
    return QString::fromLatin1(kAnnouncementStatusNames[static_cast<std::size_t>(index)]);
}

QString AnnouncementListTexts::statusLabelKey(const QVariant &status)
{
    const QString name = statusName(status);
    return name.isEmpty() ? QString() : QStringLiteral("announcement_status_") + name;
}

QColor AnnouncementListTexts::statusColor(const QVariant &status)
{
    const QString name = statusName(status);
    if (name == QLatin1String("sent"))
        return QColor(0x43, 0xA0, 0x47);
    if (name == QLatin1String("partial"))
        return QColor(0xFF, 0xB3, 0x00);
    if (name == QLatin1String("failed"))
        return QColor(0xFF, 0x52, 0x52);
    // Reached by pending and by unrecognised statuses alike.
    return QColor(0xFB, 0x8C, 0x00);
}

int AnnouncementListTexts::statusChipVariant(const QVariant &status)
{
    const QString name = statusName(status);
    if (name == QLatin1String("sent"))
        return static_cast<int>(MosaroOrderStatusVariant::ProductionComplete);
    if (name == QLatin1String("partial"))
        return static_cast<int>(MosaroOrderStatusVariant::InProduction);
    // Pending, failed and unrecognised statuses all end here.
    return static_cast<int>(MosaroOrderStatusVariant::Preparing);
}

QColor AnnouncementListTexts::statusFill(const QVariant &status, bool isDark)
{
    QColor fill = statusColor(status);
    // Only the opacity changes, so the fill keeps the hue that statusColor chose.
    fill.setAlphaF(isDark ? 0.22f : 0.14f);
    return fill;
}

QString AnnouncementListTexts::pushBody(const QString &body, const QString &sender)
{
    return AnnouncementPushFormatter::formatPushBody(body, sender);
}

QString AnnouncementListTexts::counterText(int count, int maximum)
{
    return QString::number(count) + QLatin1Char('/') + QString::number(maximum);
}

} // namespace quorvalin
