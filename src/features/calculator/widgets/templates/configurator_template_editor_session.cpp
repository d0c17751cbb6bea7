/*
 * Holds the state of one template editor: a fixed base template, an editable description and the
 * submission under way. Draft, change flag and volume are computed afresh from base and
 * description on each call, so they cannot go stale. submit starts a detached coroutine that may
 * outlive both the session and its sheet; it holds them through QPointer and tests them again
 * after waiting, before it touches them.
 */
#include "features/calculator/widgets/templates/configurator_template_editor_session.h"

#include "core/utils/detached_task.h"
#include "core/utils/ui_yield.h"
#include "features/calculator/models/configurator_template_exception.h"
#include "features/calculator/models/configurator_template_limits.h"
#include "features/calculator/widgets/templates/configurator_template_editor_rules.h"
#include "features/calculator/widgets/templates/configurator_templates_flow.h"
#include "platform/errors/attempt.h"

#include <QQuickItem>

namespace quorvalin {

namespace {

// Rethrows the stored exception to find out its type. The pointer must not be null, which the
// caller ensures by testing it first.
std::optional<ConfiguratorTemplateFailure> templateFailureOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ConfiguratorTemplateException &known) {
        return known.failure();
    } catch (...) {
        // Not a template failure: the caller passes it on.
        return std::nullopt;
    }
}

} // namespace

// The description starts from m_base because the parameter has been moved from by then; m_base
// therefore has to be declared before m_description.
ConfiguratorTemplateEditorSession::ConfiguratorTemplateEditorSession(ConfiguratorTemplate base, QString title, QString submitLabel,
                                                                     Submit onSubmit, VolumeOf volumeOf, QObject *parent)
    : QObject(parent), m_base(std::move(base)), m_title(std::move(title)), m_submitLabel(std::move(submitLabel)),
      m_onSubmit(std::move(onSubmit)), m_volumeOf(std::move(volumeOf)), m_description(m_base.description())
{
}

int ConfiguratorTemplateEditorSession::maxDescriptionLength() const
{
    return ConfiguratorTemplateLimits::kMaxDescriptionLength;
}

void ConfiguratorTemplateEditorSession::setDescription(const QString &value)
{
    if (m_description == value)
        return;
    m_description = value;
    emit descriptionChanged();
}

std::optional<ConfiguratorTemplate> ConfiguratorTemplateEditorSession::draft() const
{
    // Only the description can differ from the base here. The counts pass through text because the
    // shared rules parse them, and the limits are checked again on the way.
    return ConfiguratorTemplateEditorRules::draft(m_base, m_description, QString::number(m_base.aFull()), QString::number(m_base.bFull()),
                                                  QString::number(m_base.hFull()), m_base.aHalf(), m_base.bHalf(), m_base.hHalf());
}

bool ConfiguratorTemplateEditorSession::hasChanges() const
{
    return ConfiguratorTemplateEditorRules::hasChanges(m_base, draft());
}

double ConfiguratorTemplateEditorSession::volumeM3() const
{
    // Gives 0 when the description or layout is outside the limits, or when no volume function was
    // supplied.
    const std::optional<ConfiguratorTemplate> candidate = draft();
    return candidate && m_volumeOf ? m_volumeOf(*candidate) : 0.0;
}

void ConfiguratorTemplateEditorSession::setSubmitting(bool value)
{
    if (m_isSubmitting == value)
        return;
    m_isSubmitting = value;
    emit isSubmittingChanged();
}

void ConfiguratorTemplateEditorSession::submit(QQuickItem *sheet)
{
    DetachedTask::start(submitFrom(this, sheet));
}

QCoro::Task<void> ConfiguratorTemplateEditorSession::submitFrom(QPointer<ConfiguratorTemplateEditorSession> session, QPointer<QQuickItem> sheet)
{
    // Refuses a second submit while one is running, and one that would store nothing new.
    if (!session || session->m_isSubmitting || !session->hasChanges())
        co_return;
    // Dereferencing is sound because hasChanges is false without a draft and nothing suspends in
    // between.
    const ConfiguratorTemplate candidate = *session->draft();
    // Copied into the coroutine, since the session may be destroyed during the waits below.
    const Submit onSubmit = session->m_onSubmit;
    // Set before the first suspension, so that a submit arriving during the yield already meets
    // the guard above.
    session->setSubmitting(true);
    // The spinner is painted before the work starts.
    auto yielding = yieldToUi();
    co_await yielding;
    // attempt hands a failure back as a value, which lets the code below wait for the explanation;
    // co_await is not allowed inside a catch block.
    auto submitting = attempt(onSubmit(candidate));
    const Attempt<void> submitted = co_await submitting;
    if (submitted.failure) {
        const std::optional<ConfiguratorTemplateFailure> failure = templateFailureOf(submitted.failure);
        // An unknown failure is not explained here: the sheet is released for another try, then
        // the exception goes on to whoever started the task.
        if (!failure) {
            if (session && ConfiguratorTemplatesFlow::isShown(sheet))
                session->setSubmitting(false);
            std::rethrow_exception(submitted.failure);
        }
        if (ConfiguratorTemplatesFlow::isShown(sheet)) {
            auto explaining = ConfiguratorTemplatesFlow::showFailure(sheet, *failure);
            co_await explaining;
        }
        // Tested again because session or sheet may have gone while the explanation was awaited.
        // The flag stays set until then, which keeps submit blocked in the meantime.
        if (session && ConfiguratorTemplatesFlow::isShown(sheet))
            session->setSubmitting(false);
        co_return;
    }
    // The work is done even if the sheet has gone meanwhile; then there is nothing left to close.
    if (session && ConfiguratorTemplatesFlow::isShown(sheet)) {
        session->setSubmitting(false);
        ConfiguratorTemplatesFlow::close(sheet, true);
    }
}

} // namespace quorvalin
