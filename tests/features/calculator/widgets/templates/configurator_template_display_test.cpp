/*
 * Checks the texts shown for a tank template and the rules for editing one. The display half takes
 * module counts as a whole number plus a half flag and formats them in the number style of a
 * language. The editor half goes in two steps: draft turns the typed texts into a template or into
 * nothing, and hasChanges then compares that draft with the template it started from. An empty id
 * marks the starting template as new.
 */
#include "features/calculator/widgets/templates/configurator_template_display.h"
#include "features/calculator/widgets/templates/configurator_template_editor_rules.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(ConfiguratorTemplateDisplayTest, AxisLabelsAndLayoutFollowTheNumberLanguage)
{
    // Each axis is a pair of count and half flag, so 2 with true reads 2.5 and 3 with false reads
    // 3 without decimals. Only the decimal sign differs between the languages; the order of the
    // axes does not.
    const struct {
        const char *language;
        const char *layout;
    } rows[] = {
        {"en", "2.5 × 3 × 2.5"},
        {"tr", "2,5 × 3 × 2,5"},
        {"de", "2,5 × 3 × 2,5"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(ConfiguratorTemplateDisplay::layoutText(row.language, 2, true, 3, false, 2, true), row.layout) << row.language;
    EXPECT_EQ(ConfiguratorTemplateDisplay::axisLabel("en", 12, false), "12");
    EXPECT_EQ(ConfiguratorTemplateDisplay::axisLabel("en", 0, true), "0.5");
    // Volumes have two decimals even when whole, and thousands are grouped: 1234.5 becomes
    // 1.234,50 in Turkish.
    EXPECT_EQ(ConfiguratorTemplateDisplay::volumeNumber("tr", 1234.5), "1.234,50");
    EXPECT_EQ(ConfiguratorTemplateDisplay::volumeNumber("en", 8), "8.00");
}

TEST(ConfiguratorTemplateDisplayTest, DimensionSummaryUnitsAndMeasures)
{
    // In English the singular goes with exactly 1 module; 0.5 takes the plural. The Turkish and
    // German rows show the single form for 2.5, 3 and 4 as well, although a plural is passed. The
    // metres are given, not worked out from the count, as the row with 4 modules and 1234.5 m
    // shows.
    const struct {
        const char *language;
        int full;
        bool half;
        double metres;
        const char *expected;
    } rows[] = {
        {"en", 2, true, 2.7, "2.5 Modules (2.70 m)"},
        {"en", 1, false, 1.08, "1 Module (1.08 m)"},
        {"en", 0, true, 0.54, "0.5 Modules (0.54 m)"},
        {"en", 12, false, 12.96, "12 Modules (12.96 m)"},
        {"tr", 2, true, 2.7, "2,5 Modül (2,70 m)"},
        {"tr", 3, false, 3.24, "3 Modül (3,24 m)"},
        {"de", 1, false, 1.08, "1 Modül (1,08 m)"},
        {"de", 4, false, 1234.5, "4 Modül (1.234,50 m)"},
    };
    for (const auto &row : rows) {
        // The unit texts come from the caller, in the interface language.
        const QString single = QString::fromUtf8(row.language == std::string("en") ? "Module" : "Modül");
        // The std::string makes this a comparison of text; two const char pointers would be
        // compared by address.
        const QString plural = QString::fromUtf8(row.language == std::string("en") ? "Modules" : "Modüller");
        EXPECT_EQ(ConfiguratorTemplateDisplay::dimensionSummary(row.language, row.full, row.half, row.metres, single, plural),
                  QString::fromUtf8(row.expected))
            << row.language << " " << row.full;
    }
}

namespace {

ConfiguratorTemplate editorBase(const QString &id, const QString &description)
{
    // Modules 2 x 3 x 2. The half flags are left at the defaults of Fields.
    ConfiguratorTemplate::Fields fields;
    fields.id = id;
    fields.description = description;
    fields.aFull = 2;
    fields.bFull = 3;
    fields.hFull = 2;
    return ConfiguratorTemplate(fields);
}

} // namespace

TEST(ConfiguratorTemplateEditorRulesTest, DraftsExistOnlyWithinTheLimits)
{
    // The typed numbers must be whole, because halves come from separate flags: "2.5" gives no
    // draft. Height 3 with a half passes and 4 with a half does not; 21 is too many for the first
    // axis.
    const ConfiguratorTemplate base = editorBase(QString(), QString());
    const struct {
        const char *description;
        const char *a;
        const char *b;
        const char *h;
        bool hHalf;
        bool drafted;
    } rows[] = {
        {"", "2", "3", "2", false, true},
        {"  Tank  ", "2", "3", "2", false, true},
        {"", "2.5", "3", "2", false, false}, // not an integer
        {"", "", "3", "2", false, false},
        {"", "2", "3", "4", true, false},
        {"", "2", "3", "3", true, true},
        {"", "21", "3", "2", false, false},
    };
    for (const auto &row : rows) {
        const std::optional<ConfiguratorTemplate> draft =
            ConfiguratorTemplateEditorRules::draft(base, row.description, row.a, row.b, row.h, false, false, row.hHalf);
        EXPECT_EQ(draft.has_value(), row.drafted) << row.description << "|" << row.a << "|" << row.h;
    }
    // The text is trimmed before it is measured: 82 typed characters with a space at each end
    // leave 80, which is allowed, while 81 letters are not.
    const QString eighty(80, QLatin1Char('d'));
    EXPECT_EQ(ConfiguratorTemplateEditorRules::draft(base, QStringLiteral(" ") + eighty + QStringLiteral(" "), "2", "3", "2", false, false, false)
                  ->description(),
              eighty);
    EXPECT_FALSE(ConfiguratorTemplateEditorRules::draft(base, eighty + QStringLiteral("d"), "2", "3", "2", false, false, false));
}

TEST(ConfiguratorTemplateEditorRulesTest, ChangesOfNewAndStoredTemplates)
{
    const ConfiguratorTemplate fresh = editorBase(QString(), QString());
    const ConfiguratorTemplate stored = editorBase(QStringLiteral("a2_0_b3_0_h2_0"), QStringLiteral("Tank"));
    // The second axis and the height repeat the base's 3 and 2, so a draft can differ from the
    // base only in the description and the first axis.
    const auto draftOf = [](const ConfiguratorTemplate &base, const char *description, const char *a) {
        return ConfiguratorTemplateEditorRules::draft(base, description, a, "3", "2", false, false, false);
    };
    // A new template: any candidate, even without a description.
    EXPECT_TRUE(ConfiguratorTemplateEditorRules::hasChanges(fresh, draftOf(fresh, "", "2")));
    EXPECT_FALSE(ConfiguratorTemplateEditorRules::hasChanges(fresh, std::nullopt));
    // A stored one: only a new description or layout.
    EXPECT_FALSE(ConfiguratorTemplateEditorRules::hasChanges(stored, draftOf(stored, " Tank ", "2")));
    // Description and layout are changed one at a time, so each is shown to count as a change by
    // itself.
    EXPECT_TRUE(ConfiguratorTemplateEditorRules::hasChanges(stored, draftOf(stored, "Tank 2", "2")));
    EXPECT_TRUE(ConfiguratorTemplateEditorRules::hasChanges(stored, draftOf(stored, "Tank", "4")));
}
