#include "common/constants/mosaro_color_tokens.h"
#include "features/offers/models/offer_detail_info_row.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;

namespace {

// The items of a name below an item (Repeater rows hang in the item tree only).
void collectDetailItems(QQuickItem *item, const QString &name, QList<QQuickItem *> &found)
{
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == name)
            found.append(child);
        collectDetailItems(child, name, found);
    }
}

// The items of a name in the order of the rows (the repeater adds them in model order; without
// a window nothing is laid out, so positions cannot tell).
QList<QQuickItem *> detailItemsOf(QObject *section, const QString &name)
{
    QList<QQuickItem *> found;
    collectDetailItems(qobject_cast<QQuickItem *>(section), name, found);
    return found;
}

} // namespace

// The record rows reach the section as they are built in C++: their texts show, and only a
// phone row with a number that can be dialled turns to the accent colour.
TEST(MosaroDetailDataSectionTest, recordRowsFromCppShowAndOnlyDialablePhoneRowsTakeTheAccent)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Quorvalin\nMosaroDetailDataSection { width: 360; titleKey: \"clear\" }",
                      QUrl(QStringLiteral("file:///views/DetailSection.qml")));
    std::unique_ptr<QObject> section(component.create());
    ASSERT_TRUE(section) << component.errorString().toStdString();
    EXPECT_FALSE(section->property("visible").toBool());

    const QVariantList rows{
        QVariant::fromValue(OfferDetailInfoRow(QStringLiteral("Company"), QStringLiteral("Akar Su"))),
        QVariant::fromValue(OfferDetailInfoRow::contactPhone(QStringLiteral("Phone"), QStringLiteral("+905321234567"))),
        QVariant::fromValue(OfferDetailInfoRow::contactPhone(QStringLiteral("Fax"), QStringLiteral("+90 123"))),
        QVariant::fromValue(OfferDetailInfoRow::contactPhone(QStringLiteral("Mobile"), QStringLiteral("  "))),
    };
    section->setProperty("rows", rows);
    EXPECT_TRUE(section->property("visible").toBool());

    const QList<QQuickItem *> values = detailItemsOf(section.get(), QStringLiteral("keyValueValue"));
    ASSERT_EQ(values.size(), 4);
    const QColor accent = MosaroColorTokens::light().accent();
    const struct {
        const char *text;
        bool accented;
    } expected[] = {{"Akar Su", false}, {"+90 532 123 45 67", true}, {"+90 123", false}, {"-", false}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(values[i]->property("text").toString(), QString::fromUtf8(expected[i].text)) << i;
        EXPECT_EQ(values[i]->property("color").value<QColor>() == accent, expected[i].accented) << i;
    }
    EXPECT_EQ(detailItemsOf(section.get(), QStringLiteral("dialGlyph")).size(), 1);
}
