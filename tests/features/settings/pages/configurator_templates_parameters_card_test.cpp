/*
 * Tests a settings card for configurator templates: the text of a tile and the steps of a delete.
 * The text cases feed the same data in as a C++ entry and as a QVariantMap and expect one result.
 * The delete cases use a real template controller fed by a fake service, and replace the card's
 * confirm, remove and haptic hooks with recorders. From these a test can tell how far a delete
 * went: question, removal, haptic.
 */
#include "features/settings/pages/parameters_lists/configurator_templates_parameters_card.h"

#include "platform/cloud/cloud_exception.h"
#include "support/configurator_template_fakes.h"
#include "support/coroutines.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace quorvalin {
namespace {

ConfiguratorTemplate templateCardTemplate(QString description, int a, int b, int h, bool hHalf)
{
    ConfiguratorTemplate::Fields fields;
    fields.description = std::move(description);
    fields.aFull = a;
    fields.bFull = b;
    fields.hFull = h;
    fields.hHalf = hHalf;
    // The id is computed from the geometry by a first, temporary template and then stored in the
    // fields, so the returned template carries an id that matches its sizes.
    fields.id = ConfiguratorTemplate(fields).geometryIdValue();
    return ConfiguratorTemplate(fields);
}

struct TemplateTextCase {
    const char *name;
    QString description;
    const char *lang;
    QString text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Failures then show the case name instead of raw bytes.
void PrintTo(const TemplateTextCase &value, std::ostream *out)
{
    *out << value.name;
}

class ConfiguratorTemplateTextTest : public testing::TestWithParam<TemplateTextCase> {};

TEST_P(ConfiguratorTemplateTextTest, TheTileTextJoinsVolumeDescriptionAndModules)
{
    // The volume is supplied and not worked out from the sizes. The height of 2 with its half set
    // is expected as 2.5, or 2,5 in Turkish.
    const ConfiguratorTemplateController::Entry entry{templateCardTemplate(GetParam().description, 4, 3, 2, true), 12.5};
    const QString lang = QString::fromLatin1(GetParam().lang);
    EXPECT_EQ(ConfiguratorTemplatesParametersCard::entryText(entry, lang), GetParam().text);
    // The QML form of an entry reads the same.
    const QVariantMap map{{QStringLiteral("description"), GetParam().description}, {QStringLiteral("volumeM3"), 12.5},
                          {QStringLiteral("aFull"), 4},  {QStringLiteral("aHalf"), false},
                          {QStringLiteral("bFull"), 3},  {QStringLiteral("bHalf"), false},
                          {QStringLiteral("hFull"), 2},  {QStringLiteral("hHalf"), true}};
    EXPECT_EQ(ConfiguratorTemplatesParametersCard::entryTextOf(map, lang), GetParam().text);
}

// Turkish uses a decimal comma and English a point. A description of blanks is left out together
// with its separator, but one with blanks around a word is kept untrimmed, hence the double spaces
// around "Big". The case names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfiguratorTemplateTextTest,
    testing::Values(TemplateTextCase{"turkish", QStringLiteral("Big tank"), "tr", QStringLiteral("12,50 m³ · Big tank · 4 x 3 x 2,5")},
                    TemplateTextCase{"english", QStringLiteral("Big tank"), "en", QStringLiteral("12.50 m³ · Big tank · 4 x 3 x 2.5")},
                    TemplateTextCase{"blankDescription", QStringLiteral("   "), "en", QStringLiteral("12.50 m³ · 4 x 3 x 2.5")},
                    TemplateTextCase{"untrimmed", QStringLiteral(" Big "), "en", QStringLiteral("12.50 m³ ·  Big  · 4 x 3 x 2.5")}),
    [](const testing::TestParamInfo<TemplateTextCase> &info) { return std::string(info.param.name); });

class ConfiguratorTemplatesParametersCardTest : public ::testing::Test {
protected:
    // When a test body starts, the controller is already watching and has received m_template, so
    // a delete by its id finds an entry.
    void SetUp() override
    {
        ConfiguratorTemplateController::Dependencies dependencies;
        dependencies.service = m_service;
        dependencies.companyId = [] { return std::optional<QString>(QStringLiteral("c1")); };
        dependencies.currentUser = [] { return std::optional<AppUser>(); };
        dependencies.cloudAvailable = [] { return true; };
        m_templates = std::make_unique<ConfiguratorTemplateController>(dependencies);
        m_templates->startWatching();
        m_service->deliver({m_template});
    }

    // The card's hooks capture the fixture and its controller is a raw pointer, so a card must not
    // outlive the test that made it.
    std::unique_ptr<ConfiguratorTemplatesParametersCard> makeCard(bool confirm, std::exception_ptr removeFailure = nullptr)
    {
        ConfiguratorTemplatesParametersCard::Dependencies dependencies;
        dependencies.templates = m_templates.get();
        dependencies.confirm = [this, confirm](QQuickItem *) -> QCoro::Task<bool> {
            ++m_questions;
            co_return confirm;
        };
        dependencies.remove = [this, removeFailure](ConfiguratorTemplate value) -> QCoro::Task<void> {
            // Recorded before the failure is thrown, so m_removed lists attempts and not
            // successful removals.
            m_removed.push_back(value.id());
            if (removeFailure)
                std::rethrow_exception(removeFailure);
            // This statement makes the lambda a coroutine. Without it the body would be an
            // ordinary function that has to return a task.
            co_return;
        };
        dependencies.successHaptic = [this] { ++m_haptics; };
        return std::make_unique<ConfiguratorTemplatesParametersCard>(dependencies);
    }

    std::shared_ptr<test::FakeConfiguratorTemplateService> m_service = std::make_shared<test::FakeConfiguratorTemplateService>();
    std::unique_ptr<ConfiguratorTemplateController> m_templates;
    ConfiguratorTemplate m_template = templateCardTemplate(QStringLiteral("Big tank"), 4, 3, 2, true);
    int m_questions = 0;
    int m_haptics = 0;
    std::vector<QString> m_removed;
};

TEST_F(ConfiguratorTemplatesParametersCardTest, AConfirmedDeleteRemovesAndGivesTheHaptic)
{
    const auto card = makeCard(true);
    EXPECT_TRUE(test::run(card->deleteTemplate(m_template.id())));
    EXPECT_EQ(m_questions, 1);
    EXPECT_EQ(m_removed, std::vector<QString>{m_template.id()});
    EXPECT_EQ(m_haptics, 1);
}

TEST_F(ConfiguratorTemplatesParametersCardTest, CancelUnknownAndGonePagesDeleteNothing)
{
    const auto cancelling = makeCard(false);
    EXPECT_FALSE(test::run(cancelling->deleteTemplate(m_template.id())));
    EXPECT_FALSE(test::run(cancelling->deleteTemplate(QStringLiteral("no-such-id"))));
    const auto gone = makeCard(true);
    // The page is marked gone before the delete starts, yet the question is still asked and
    // answered with yes. Nothing is removed, so the gone state has to be respected after the
    // answer. The two questions counted below are this one and the cancelled one.
    gone->markGone();
    EXPECT_FALSE(test::run(gone->deleteTemplate(m_template.id())));
    EXPECT_TRUE(m_removed.empty());
    EXPECT_EQ(m_haptics, 0);
    // The unknown id asks nothing.
    EXPECT_EQ(m_questions, 2);
}

TEST_F(ConfiguratorTemplatesParametersCardTest, AFailedDeleteFailsWithoutTheHaptic)
{
    const auto card = makeCard(true, std::make_exception_ptr(CloudException::unavailable()));
    // The exception from the remove hook passes through deleteTemplate to the caller, and the
    // haptic step after it is not reached.
    EXPECT_THROW(test::run(card->deleteTemplate(m_template.id())), CloudException);
    EXPECT_EQ(m_haptics, 0);
    // The list changes only when the live list reports it.
    EXPECT_EQ(m_templates->sortedEntries().size(), 1u);
}

} // namespace
} // namespace quorvalin
