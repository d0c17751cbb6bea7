/*
 * Builds the one-line text of a configurator template and runs its deletion: question, removal,
 * haptic. The constructor gives unset callbacks a default, so deleteTemplate calls them without
 * checking. startDelete starts a detached coroutine that leads to deleteTemplate; there the
 * template is looked up by id, and the card's presence is tested again after the question, because
 * the page can go while it is open.
 */
#include "features/settings/pages/parameters_lists/configurator_templates_parameters_card.h"

#include "common/haptics/app_haptics.h"
#include "core/utils/detached_task.h"
#include "core/utils/locale_number_helper.h"
#include "features/settings/widgets/show_settings_delete_confirm_sheet.h"

#include <QPointer>

#include <optional>

namespace quorvalin {

namespace {

QCoro::Task<bool> confirmTemplateDelete(QQuickItem *context)
{
    auto asking = showSettingsDeleteConfirmSheet(QStringLiteral("configurator_template_delete_confirm"), context,
                                                 QStringLiteral("configurator_template_delete"),
                                                 QStringLiteral("configurator_template_delete_title"));
    const bool confirmed = co_await asking;
    co_return confirmed;
}

QCoro::Task<void> removeTemplateFromList(ConfiguratorTemplateController *templates, ConfiguratorTemplate value)
{
    auto removing = templates->remove(std::move(value));
    co_await removing;
}

QCoro::Task<void> playTemplateDeletedHaptic()
{
    auto playing = AppHaptics::instance().success();
    co_await playing;
}

QCoro::Task<void> runTemplateDelete(QPointer<ConfiguratorTemplatesParametersCard> card, QString id)
{
    if (!card)
        co_return;
    auto deleting = card->deleteTemplate(std::move(id));
    co_await deleting;
}

} // namespace

ConfiguratorTemplatesParametersCard::ConfiguratorTemplatesParametersCard(QObject *parent)
    : ConfiguratorTemplatesParametersCard(Dependencies(), parent)
{
}

ConfiguratorTemplatesParametersCard::ConfiguratorTemplatesParametersCard(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies))
{
    if (!m_dependencies.confirm)
        m_dependencies.confirm = &confirmTemplateDelete;
    if (!m_dependencies.remove) {
        // The lambda needs this only during the call itself, to find the controller;
        // deleteTemplate makes that call after checking that the card still exists.
        m_dependencies.remove = [this](ConfiguratorTemplate value) { return removeTemplateFromList(&templates(), std::move(value)); };
    }
    if (!m_dependencies.successHaptic)
        m_dependencies.successHaptic = [] { DetachedTask::start(playTemplateDeletedHaptic()); };
}

ConfiguratorTemplateController &ConfiguratorTemplatesParametersCard::templates() const
{
    return m_dependencies.templates ? *m_dependencies.templates : ConfiguratorTemplateController::instance();
}

void ConfiguratorTemplatesParametersCard::setView(QQuickItem *view)
{
    if (m_presence.setView(view))
        Q_EMIT viewChanged();
}

QString ConfiguratorTemplatesParametersCard::mosaroTemplateAxis(int full, bool half, const QString &lang)
{
    // A full count of 2 with a half gives 2.5, without it 2.0; the number format then follows
    // lang.
    return LocaleNumberHelper::format(lang, double(full) + (half ? 0.5 : 0.0));
}

QString ConfiguratorTemplatesParametersCard::entryText(const ConfiguratorTemplateController::Entry &entry, const QString &lang)
{
    const ConfiguratorTemplate &value = entry.value;
    QStringList parts;
    parts.append(LocaleNumberHelper::format(lang, entry.volumeM3, 2) + QStringLiteral(" m³"));
    // Shown as stored; a blank one is left out.
    if (!value.description().trimmed().isEmpty())
        parts.append(value.description());
    parts.append(mosaroTemplateAxis(value.aFull(), value.aHalf(), lang) + QStringLiteral(" x ") +
                 mosaroTemplateAxis(value.bFull(), value.bHalf(), lang) + QStringLiteral(" x ") +
                 mosaroTemplateAxis(value.hFull(), value.hHalf(), lang));
    return parts.join(QStringLiteral(" · "));
}

QString ConfiguratorTemplatesParametersCard::entryTextOf(const QVariantMap &entry, const QString &lang)
{
    // QVariantMap gives an invalid value for a missing key, which converts to an empty string, 0
    // or false: a missing description is left out of the text and a missing axis counts as 0.
    ConfiguratorTemplate::Fields fields;
    fields.description = entry.value(QStringLiteral("description")).toString();
    fields.aFull = entry.value(QStringLiteral("aFull")).toInt();
    fields.aHalf = entry.value(QStringLiteral("aHalf")).toBool();
    fields.bFull = entry.value(QStringLiteral("bFull")).toInt();
    fields.bHalf = entry.value(QStringLiteral("bHalf")).toBool();
    fields.hFull = entry.value(QStringLiteral("hFull")).toInt();
    fields.hHalf = entry.value(QStringLiteral("hHalf")).toBool();
    return entryText({ConfiguratorTemplate(fields), entry.value(QStringLiteral("volumeM3")).toDouble()}, lang);
}

QCoro::Task<bool> ConfiguratorTemplatesParametersCard::deleteTemplate(QString id)
{
    std::optional<ConfiguratorTemplate> target;
    for (const ConfiguratorTemplateController::Entry &entry : templates().sortedEntries()) {
        // The loop has no break, so with duplicate ids the last entry in sorted order is taken.
        // The copy in target stays valid when the list changes during the question.
        if (entry.value.id() == id)
            target = entry.value;
    }
    if (!target)
        co_return false;
    const QPointer<ConfiguratorTemplatesParametersCard> self(this);
    // The frame keeps its own copies: the card may go while the sheet is open.
    const Dependencies dependencies = m_dependencies;
    auto asking = dependencies.confirm(view());
    const bool confirmed = co_await asking;
    // self must be tested before m_presence, which is a member of the card and cannot be read once
    // the card is destroyed.
    if (!confirmed || !self || !m_presence.isShown())
        co_return false;
    auto removing = dependencies.remove(*target);
    co_await removing;
    // Reached only when the removal did not throw. Just the frame's copy is used here, so the
    // haptic also plays when the card went during the removal.
    dependencies.successHaptic();
    co_return true;
}

void ConfiguratorTemplatesParametersCard::startDelete(const QString &id)
{
    // The coroutine receives this as a QPointer and its own copy of the id, so neither the card
    // nor the referenced string has to outlive this call.
    DetachedTask::start(runTemplateDelete(this, id));
}

} // namespace quorvalin
