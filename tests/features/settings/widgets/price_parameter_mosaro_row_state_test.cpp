#include "features/settings/widgets/price_parameter_mosaro_row_state.h"

#include "core/stores/app_settings.h"
#include "core/stores/app_settings_test_support.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <ostream>

namespace quorvalin {
namespace {

class PriceParameterMosaroRowStateTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        test::VirtualTimeTest::SetUp();
        m_installation.deviceLocale = QStringLiteral("tr_TR");
        m_installation.makeSettings();
    }

    void useDeviceLocale(const QString &name)
    {
        m_installation.deviceLocale = name;
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }

    test::Installation m_installation;
};

struct RowEditCase {
    const char *name;
    QString text;
    double value;
    bool valid;
};

void PrintTo(const RowEditCase &value, std::ostream *out)
{
    *out << value.name;
}

class PriceParameterRowEditTest : public PriceParameterMosaroRowStateTest, public testing::WithParamInterface<RowEditCase> {};

// Each edit reports the value as read in the Turkish style (0 when it does not read) and whether
// it is a number of 0 or more.
TEST_P(PriceParameterRowEditTest, AnEditReportsValueCurrencyAndValidity)
{
    PriceParameterMosaroRowState row(*m_installation.settings);
    row.start(12.5, PriceCurrency::Usd);
    EXPECT_EQ(row.controller()->text(), QStringLiteral("12,5"));
    QSignalSpy changes(&row, &PriceParameterMosaroRowState::changed);
    row.editText(GetParam().text);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).toDouble(), GetParam().value);
    EXPECT_EQ(changes.at(0).at(1).toString(), QStringLiteral("USD"));
    EXPECT_EQ(changes.at(0).at(2).toBool(), GetParam().valid);
    EXPECT_EQ(row.validate(GetParam().text).isNull(), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Cases, PriceParameterRowEditTest,
                         testing::Values(RowEditCase{"empty", QString(), 0, false}, RowEditCase{"negative", QStringLiteral("-5"), -5, false},
                                         RowEditCase{"zero", QStringLiteral("0"), 0, true},
                                         RowEditCase{"grouped", QStringLiteral("1.234,5"), 1234.5, true},
                                         RowEditCase{"englishStyle", QStringLiteral("1.5"), 0, false}),
                         [](const testing::TestParamInfo<RowEditCase> &info) { return std::string(info.param.name); });

TEST_F(PriceParameterMosaroRowStateTest, TheFieldMessagesAreRequiredAndInvalid)
{
    PriceParameterMosaroRowState row(*m_installation.settings);
    EXPECT_EQ(row.validate(QString()).toString(), QStringLiteral("required_field"));
    EXPECT_EQ(row.validate(QStringLiteral("-5")).toString(), QStringLiteral("invalid_value"));
}

TEST_F(PriceParameterMosaroRowStateTest, OnlyAnotherCurrencyIsReported)
{
    PriceParameterMosaroRowState row(*m_installation.settings);
    row.start(3, PriceCurrency::Tl);
    QSignalSpy changes(&row, &PriceParameterMosaroRowState::changed);
    row.chooseCurrency(QStringLiteral("TL"));
    EXPECT_EQ(changes.size(), 0);
    row.chooseCurrency(QStringLiteral("EUR"));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).toDouble(), 3);
    EXPECT_EQ(changes.at(0).at(1).toString(), QStringLiteral("EUR"));
    EXPECT_EQ(row.currencyCode(), QStringLiteral("EUR"));
}

TEST_F(PriceParameterMosaroRowStateTest, ANewNumberStyleRewritesReadableTexts)
{
    PriceParameterMosaroRowState readable(*m_installation.settings);
    readable.start(0, PriceCurrency::Tl);
    readable.editText(QStringLiteral("1.234,5"));
    PriceParameterMosaroRowState unreadable(*m_installation.settings);
    unreadable.start(0, PriceCurrency::Tl);
    unreadable.editText(QStringLiteral("1,2,3"));
    useDeviceLocale(QStringLiteral("en_US"));
    EXPECT_EQ(readable.numberLang(), QStringLiteral("en"));
    EXPECT_EQ(readable.controller()->text(), QStringLiteral("1,234.5"));
    EXPECT_EQ(unreadable.controller()->text(), QStringLiteral("1,2,3"));
}

} // namespace
} // namespace quorvalin
