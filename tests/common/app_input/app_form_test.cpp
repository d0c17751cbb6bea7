/*
 * Tests how a form finds, validates and loses its fields, and what feedback a failed validation
 * gives. The fixture nests the form in a shake area and records each haptic pulse in a list
 * instead of playing it. addField() ties a field to a plain item, and the item's place in the item
 * tree decides which form the field belongs to. Time is virtual, so shakes and pulses move on only
 * when a test advances the clock.
 */
#include "common/app_input/app_form.h"
#include "common/app_input/app_form_field.h"
#include "common/app_input/app_form_state_validation.h"
#include "common/haptics/app_haptics.h"
#include "common/widgets/app_shake.h"

#include "support/virtual_time_test.h"

#include <QJSEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

// A form inside a shake area with fields whose validators are script functions, as QML gives
// them.
class AppFormTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        test::VirtualTimeTest::SetUp();
        haptics = std::make_unique<AppHaptics>([this](AppHaptics::Feedback feedback) { delivered.push_back(feedback); });
        shake = std::make_unique<AppShake>();
        shake->setHaptics(haptics.get());
        form = std::make_unique<AppForm>();
        form->setParentItem(shake.get());
    }
    void TearDown() override
    {
        // Fields go before the items they point to, and the shake area goes before the haptics it
        // was given. The base class is torn down last because the objects were created after its
        // set-up.
        fields.clear();
        items.clear();
        form.reset();
        shake.reset();
        haptics.reset();
        test::VirtualTimeTest::TearDown();
    }

    // Returns a plain pointer that stays good while the field is in the list: growth of the vector
    // moves the owning pointers, not the fields. An empty validator source leaves the field
    // without a validator.
    AppFormField *addField(QQuickItem *parent, const QString &validatorSource, const QString &text)
    {
        auto item = std::make_unique<QQuickItem>();
        item->setParentItem(parent);
        auto field = std::make_unique<AppFormField>();
        field->setItem(item.get());
        if (!validatorSource.isEmpty())
            field->setValidator(engine.evaluate(validatorSource));
        field->setText(text);
        // No QML engine creates this field, so the completion step is called by hand, after the
        // item, validator and text are set.
        field->componentComplete();
        items.push_back(std::move(item));
        fields.push_back(std::move(field));
        return fields.back().get();
    }

    // The outer parentheses make the script evaluate to the function itself. It returns null for a
    // passing text and an error text for an empty one.
    static inline const QString required = QStringLiteral("(function (t) { return t.length ? null : 'required' })");

    QJSEngine engine;
    std::unique_ptr<AppHaptics> haptics;
    std::vector<AppHaptics::Feedback> delivered;
    std::unique_ptr<AppShake> shake;
    std::unique_ptr<AppForm> form;
    std::vector<std::unique_ptr<QQuickItem>> items;
    std::vector<std::unique_ptr<AppFormField>> fields;
};

} // namespace

TEST_F(AppFormTest, validateRunsEveryFieldsValidatorAndShowsEachError)
{
    AppFormField *name = addField(form.get(), required, QString());
    AppFormField *code = addField(form.get(), required, QStringLiteral("A1"));
    // This validator returns an empty string for "x" and undefined for other texts, so the test
    // covers both the emptiest failure and the second way to pass.
    AppFormField *note = addField(form.get(), QStringLiteral("(function (t) { return t === 'x' ? '' : undefined })"),
                                  QStringLiteral("x"));
    AppFormField *free = addField(form.get(), QString(), QString());
    ASSERT_EQ(name->form(), form.get());

    EXPECT_FALSE(form->validate());
    EXPECT_TRUE(name->hasError());
    EXPECT_EQ(name->error(), "required");
    EXPECT_FALSE(code->hasError());
    // An empty error text is still a failure.
    EXPECT_TRUE(note->hasError());
    EXPECT_FALSE(free->hasError());

    // Errors stay until the form validates again.
    name->setText(QStringLiteral("Ada"));
    EXPECT_TRUE(name->hasError());
    note->setText(QStringLiteral("y"));
    EXPECT_TRUE(form->validate());
    EXPECT_FALSE(name->hasError());
    EXPECT_FALSE(note->hasError());
}

TEST_F(AppFormTest, fieldsOutsideTheFormOrGoneAreNotValidated)
{
    // Setting a parent item gives no ownership, so the fixture's item outlives this local one.
    QQuickItem outside;
    AppFormField *stray = addField(&outside, required, QString());
    AppFormField *inner = addField(form.get(), required, QString());
    EXPECT_EQ(stray->form(), nullptr);
    // Only the field is destroyed; its item stays in the form, which must no longer count the
    // field.
    fields.pop_back(); // the inner field goes away with its failing validator
    Q_UNUSED(inner);
    EXPECT_TRUE(form->validate());
    EXPECT_FALSE(stray->hasError());
}

TEST_F(AppFormTest, aFieldMovedIntoTheFormJoinsIt)
{
    QQuickItem outside;
    AppFormField *field = addField(&outside, required, QString());
    EXPECT_TRUE(form->validate());
    // The last entry of items belongs to the field added last, so moving it moves that field.
    items.back()->setParentItem(form.get());
    EXPECT_EQ(field->form(), form.get());
    EXPECT_FALSE(form->validate());
}

TEST_F(AppFormTest, aFormDestroyedUnderItsFieldsLeavesThemWithoutAForm)
{
    // The form's item base hands its child items back while it is destroyed; the fields must not
    // reach into the half-destroyed form then (the sanitizer run catches a read of its list).
    AppFormField *field = addField(form.get(), required, QString());
    form.reset();
    EXPECT_EQ(field->form(), nullptr);
    // Without a form the field still runs its own validator, and its empty text fails.
    EXPECT_FALSE(field->validate());
    AppForm next;
    items.back()->setParentItem(&next);
    EXPECT_EQ(field->form(), &next);
}

TEST_F(AppFormTest, aValidatorThatThrowsFailsTheForm)
{
    // The text is not empty, so the failure can come only from the exception.
    AppFormField *field = addField(form.get(), QStringLiteral("(function (t) { throw new Error('boom') })"), "a");
    EXPECT_FALSE(form->validate());
    EXPECT_TRUE(field->hasError());
}

TEST_F(AppFormTest, aFailedValidationShakesTheFormAndAPassingOneDoesNot)
{
    AppFormField *name = addField(form.get(), required, QString());
    EXPECT_FALSE(AppFormStateValidation::validateWithFeedback(form.get(), *haptics));
    EXPECT_TRUE(shake->running());
    // By 440 ms of virtual time both the shake and its pulses must be over. The comparison below
    // is exact, so a second burst on top of the four pulses would fail the test.
    clock->advance(440ms);
    EXPECT_FALSE(shake->running());
    EXPECT_EQ(delivered, std::vector<AppHaptics::Feedback>(4, AppHaptics::Feedback::LightImpact));

    delivered.clear();
    name->setText(QStringLiteral("Ada"));
    EXPECT_TRUE(AppFormStateValidation::validateWithFeedback(form.get(), *haptics));
    EXPECT_FALSE(shake->running());
    // The same span is waited out again, so that a late pulse after a passing validation would be
    // noticed.
    clock->advance(440ms);
    EXPECT_TRUE(delivered.empty());
}

TEST_F(AppFormTest, aFailedValidationWithoutAShakeAreaStillGivesTheErrorBurst)
{
    // Detaches the form from the shake area, which must then stay still although the form fails.
    form->setParentItem(nullptr);
    addField(form.get(), required, QString());
    EXPECT_FALSE(AppFormStateValidation::validateWithFeedback(form.get(), *haptics));
    EXPECT_FALSE(shake->running());
    clock->advance(200ms);
    EXPECT_EQ(delivered, std::vector<AppHaptics::Feedback>(4, AppHaptics::Feedback::LightImpact));
    // A missing form counts as a failed validation.
    EXPECT_FALSE(AppFormStateValidation::validateWithFeedback(nullptr, *haptics));
}
