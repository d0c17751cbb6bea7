#pragma once

#include <QFont>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The measures of the detail section card that need text layout. QML: OfferDetailSectionCardRules.
class OfferDetailSectionCardRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The label style of detail rows: the family (the interface font when empty) at 12 px,
    // regular weight.
    static QFont labelFont(const QString &fontFamily = QString());
    // The label column of a card: the widest non-empty label on one line, rounded up, plus 8;
    // 8 when no label has text. QML passes AppUiTypographyConstants.platformFontFamily, so that
    // the width follows a change of font; textScale multiplies the size (1 when none is set).
    Q_INVOKABLE static int resolveLabelWidth(const QStringList &labels, const QString &fontFamily = QString(),
                                             double textScale = 1.0);
    static int resolveLabelWidth(const QStringList &labels, const QFont &font, double textScale);
};

} // namespace quorvalin
