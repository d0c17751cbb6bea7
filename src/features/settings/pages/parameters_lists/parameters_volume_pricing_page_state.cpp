/*
 * Gives a page of pricing tiers its tile texts and opens the editor sheet for adding or editing
 * one. Opening copies the controller's working tiers into the editor, together with callbacks that
 * hold a guarded page pointer and, for edits, the tier's id. When a callback runs, storeTierEdit
 * applies the change to the controller and then waits for the controller's store. The controller's
 * signals come back as tiersChanged and as an alert for a refusal.
 */
#include "features/settings/pages/parameters_lists/parameters_volume_pricing_page_state.h"

#include "common/widgets/app_popup_presentation.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/app_snack_bar_type.h"
#include "core/utils/label_translation.h"
#include "core/utils/volume_pricing_tier_list_helper.h"
#include "features/settings/controllers/parameters_controller.h"
#include "features/settings/pages/parameters_lists/volume_pricing_tier_editor_state.h"
#include "features/settings/utils/volume_pricing_tier_editor_rules.h"
#include "features/settings/utils/volume_pricing_tier_validator.h"

#include <QPointer>

#include <functional>
#include <vector>

namespace quorvalin {

namespace {

const QString kTierSheetFile = QStringLiteral("VolumePricingTierEditorSheet.qml");

ParametersEntryEditorState::DeleteQuestion tierDeleteQuestion()
{
    ParametersEntryEditorState::DeleteQuestion question;
    question.titleKey = QStringLiteral("volume_pricing_tier_delete_title");
    question.messageKey = QStringLiteral("volume_pricing_tier_delete_confirm");
    question.actionKey = QStringLiteral("delete_volume_pricing_tier");
    return question;
}

using TiersPagePointer = QPointer<ParametersVolumePricingPageState>;
// One edit of the controller's tiers, run with the caller's store; false when it did not apply.
using TierEdit = std::function<bool(ParametersController &)>;

// Applies the edit while the page is shown and waits for the store that carries it, so that a
// sheet stays open when the store fails.
QCoro::Task<void> storeTierEdit(TiersPagePointer page, TierEdit edit)
{
    // The checks run left to right, so the edit touches the controller only while the page exists
    // and is shown. An edit that returns false ends the task normally without a store, so the
    // caller sees no failure.
    if (!page || !page->isShown() || !edit(*page->controller()))
        co_return;
    // The edits pass ByCaller, so the store is started here; an exception from it leaves through
    // the co_await to whoever awaits this task.
    auto storing = page->controller()->persistVolumePricingTiers();
    co_await storing;
}

} // namespace

ParametersVolumePricingPageState::ParametersVolumePricingPageState(QObject *parent) : ParametersListPageState(parent)
{
    // tiersChanged is also the notify signal of canAdd, so bindings on canAdd are read again when
    // the working tiers change.
    connect(controller(), &ParametersController::tempVolumePricingTiersChanged, this,
            &ParametersVolumePricingPageState::tiersChanged);
    connect(controller(), &ParametersController::volumePricingTiersRefused, this,
            &ParametersVolumePricingPageState::showRefusal);
}

bool ParametersVolumePricingPageState::canAdd() const
{
    return controller()->volumePricingTierCount() < VolumePricingTierValidator::kMaxTiers;
}

// The unnamed locale argument is not read; passing it makes a QML binding evaluate again when it
// changes. An index outside the list gives an empty text.
QString ParametersVolumePricingPageState::tileTitle(int index, const QString &lang, const QString &) const
{
    const std::vector<VolumePricingTier> &tiers = controller()->tempVolumePricingTiers();
    if (index < 0 || index >= int(tiers.size()))
        return {};
    return VolumePricingTierListHelper::volumeLabelForTier(index, lang, tiers,
                                                          [](const QString &key) { return LabelTranslation::translate(key); });
}

QString ParametersVolumePricingPageState::tileSubtitle(int index, const QString &lang, const QString &) const
{
    const std::vector<VolumePricingTier> &tiers = controller()->tempVolumePricingTiers();
    if (index < 0 || index >= int(tiers.size()))
        return {};
    const VolumePricingTier &tier = tiers[size_t(index)];
    return VolumePricingTierEditorRules::tileSubtitle(lang, tier.marginPercent(), tier.maxDiscountPercent(),
                                                      [](const QString &key) { return LabelTranslation::translate(key); });
}

QObject *ParametersVolumePricingPageState::openAdd(QQuickItem *context, bool isDark)
{
    if (!canAdd() || !isShown())
        return nullptr;
    // A copy, since the editor keeps these tiers while the controller's list may change under the
    // open sheet.
    const std::vector<VolumePricingTier> tiers = controller()->tempVolumePricingTiers();
    const VolumePricingTierEditorRules::Proposal proposal = VolumePricingTierEditorRules::proposalFor(tiers);
    ParametersEntryEditorState::Setup setup;
    setup.titleKey = QStringLiteral("add_volume_pricing_tier");
    setup.adding = true;
    setup.isDark = isDark;
    VolumePricingTierEditorState::Opening opening;
    // The id is made once per opening, so confirming again after a failed store builds the tier
    // from the same id.
    opening.id = VolumePricingTier::generateId();
    // The first tier of a list without a base tier is the base tier.
    opening.initial.isBaseTier = !VolumePricingTierEditorRules::hasBaseTier(tiers);
    if (!opening.initial.isBaseTier)
        opening.initial.minVolumeM3 = proposal.minVolumeM3;
    opening.initial.marginPercent = proposal.marginPercent;
    opening.initial.maxDiscountPercent = proposal.maxDiscountPercent;
    opening.tiers = tiers;
    opening.lang = controller()->numberLang();
    // The callback outlives this call, so it holds a QPointer instead of this, and storeTierEdit
    // can tell when the page is gone.
    const TiersPagePointer page(this);
    // The lambda is not a coroutine itself: page and edit go by value into storeTierEdit's frame,
    // so the task does not depend on the lambda staying alive.
    auto *editor = new VolumePricingTierEditorState(std::move(setup), std::move(opening), [page](VolumePricingTier tier) {
        return storeTierEdit(page, [tier](ParametersController &tiers) {
            return tiers.insertBoundedVolumePricingTier(tier, ParametersController::TierStoreStart::ByCaller);
        });
    });
    return presentEditor(editor, kTierSheetFile, context);
}

QObject *ParametersVolumePricingPageState::openEdit(QQuickItem *context, int index, bool isDark)
{
    const std::vector<VolumePricingTier> tiers = controller()->tempVolumePricingTiers();
    if (index < 0 || index >= int(tiers.size()) || !isShown())
        return nullptr;
    const VolumePricingTier tier = tiers[size_t(index)];
    // The base tier is known by its minimum of exactly 0; it gets no delete action below, and its
    // minimum is not passed to the editor.
    const bool isBase = tier.minVolumeM3() == 0;
    const TiersPagePointer page(this);
    // The callbacks name the tier by id, not by index, because the list may have changed order or
    // length by the time the sheet confirms.
    const QString id = tier.id();
    ParametersEntryEditorState::Setup setup;
    setup.titleKey = QStringLiteral("edit_volume_pricing_tier");
    setup.adding = false;
    setup.isDark = isDark;
    if (!isBase) {
        setup.deleteQuestion = tierDeleteQuestion();
        setup.deleteAction = [page, id] {
            return storeTierEdit(page, [id](ParametersController &tiers) {
                return tiers.removeVolumePricingTierById(id, ParametersController::TierStoreStart::ByCaller);
            });
        };
    }
    VolumePricingTierEditorState::Opening opening;
    opening.id = tier.id();
    opening.initial.editing = true;
    opening.initial.isBaseTier = isBase;
    // The editor hands this position to the minimum volume check together with the tiers, so it
    // must index the copy taken above.
    opening.initial.sortedIndex = index;
    if (!isBase)
        opening.initial.minVolumeM3 = tier.minVolumeM3();
    opening.initial.marginPercent = tier.marginPercent();
    opening.initial.maxDiscountPercent = tier.maxDiscountPercent();
    opening.tiers = tiers;
    opening.lang = controller()->numberLang();
    auto *editor = new VolumePricingTierEditorState(std::move(setup), std::move(opening), [page, id](VolumePricingTier edited) {
        return storeTierEdit(page, [id, edited](ParametersController &tiers) {
            return tiers.replaceVolumePricingTierById(id, edited, ParametersController::TierStoreStart::ByCaller);
        });
    });
    return presentEditor(editor, kTierSheetFile, context);
}

void ParametersVolumePricingPageState::showRefusal(const QString &messageKey)
{
    // A refusal that arrives while the page is hidden or has no view is dropped, not kept for
    // later.
    if (!isShown() || !view())
        return;
    AppSnackBar::instance().show(view(), LabelTranslation::translate(messageKey), AppSnackBarType::Alert);
}

} // namespace quorvalin
