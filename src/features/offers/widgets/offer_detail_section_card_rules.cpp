/*
 * Measures how wide a card's label column must be so that its widest label fits on one line, using
 * either the detail-row font or one supplied by the caller.
 */
#include "features/offers/widgets/offer_detail_section_card_rules.h"

#include "common/constants/app_ui_typography_constants.h"

#include <QFontMetricsF>

#include <algorithm>

#include <cmath>

namespace quorvalin {

QFont OfferDetailSectionCardRules::labelFont(const QString &fontFamily)
{
    QFont font(fontFamily.isEmpty() ? AppUiTypographyConstants::platformFontFamily() : fontFamily);
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    return font;
}

int OfferDetailSectionCardRules::resolveLabelWidth(const QStringList &labels, const QString &fontFamily, double textScale)
{
    return resolveLabelWidth(labels, labelFont(fontFamily), textScale);
}

int OfferDetailSectionCardRules::resolveLabelWidth(const QStringList &labels, const QFont &font, double textScale)
{
    QFont scaled = font;
    // A scale of zero or below leaves the font's own size. Otherwise the pixel size is rounded and
    // kept at 1 or more: 12 px at 1.3 gives 15.6, so 16.
    if (textScale > 0 && textScale != 1.0)
        scaled.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * textScale))));
    const QFontMetricsF metrics(scaled);
    double widest = 0;
    for (const QString &label : labels) {
        if (!label.isEmpty())
            widest = std::max(widest, metrics.horizontalAdvance(label));
    }
    return int(std::ceil(widest)) + 8;
}

} // namespace quorvalin
