#include "features/settings/controllers/settings_save_flow.h"

#include "core/utils/app_error_handler.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/label_translation.h"
#include "core/utils/ui_yield.h"
#include "features/settings/controllers/settings_pane_controller.h"
#include "platform/errors/attempt.h"

#include <utility>

namespace quorvalin {

SettingsSaveFlow::Effects SettingsSaveFlow::Effects::application()
{
    Effects effects;
    effects.yieldFrame = [] { return yieldToUi(); };
    effects.showSnackBar = [](QQuickItem *context, const QString &text, AppSnackBarType type) {
        AppSnackBar::instance().show(context, text, type);
    };
    effects.leave = [](QQuickItem *context) { SettingsPaneController::instance().leave(context); };
    effects.reportFailure = [](std::exception_ptr failure) { AppErrorHandler::instance().reportUncaught(std::move(failure)); };
    return effects;
}

SettingsSaveFlow::Effects SettingsSaveFlow::Effects::completed() const
{
    const Effects defaults = application();
    Effects effects = *this;
    if (!effects.yieldFrame)
        effects.yieldFrame = defaults.yieldFrame;
    if (!effects.showSnackBar)
        effects.showSnackBar = defaults.showSnackBar;
    if (!effects.leave)
        effects.leave = defaults.leave;
    if (!effects.reportFailure)
        effects.reportFailure = defaults.reportFailure;
    return effects;
}

SettingsSaveFlow::SettingsSaveFlow(QObject *parent) : SettingsSaveFlow(Effects(), parent) {}

SettingsSaveFlow::SettingsSaveFlow(Effects effects, QObject *parent) : QObject(parent), m_effects(effects.completed()) {}

void SettingsSaveFlow::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    Q_EMIT isSavingChanged();
}

QCoro::Task<bool> SettingsSaveFlow::run(Request request)
{
    if (m_saving || !request.inputValid || !request.write)
        co_return false;
    const QPointer<SettingsSaveFlow> self(this);
    // The frame keeps its own copies: the owner may go while the write runs.
    const Effects effects = m_effects;
    setSaving(true);
    auto painting = effects.yieldFrame();
    co_await painting;
    if (!self)
        co_return false;
    auto writing = attempt(request.write());
    const Attempt<void> written = co_await writing;
    if (written.failure) {
        if (self)
            setSaving(false);
        // Reported whether or not the page is still shown: a lost write must not pass unseen.
        effects.reportFailure(written.failure);
        co_return false;
    }
    if (!self)
        co_return false;
    if (const std::optional<QString> refused = request.refusal ? request.refusal() : std::nullopt) {
        setSaving(false);
        if (request.isPageShown && !request.isPageShown())
            co_return false;
        effects.showSnackBar(request.context ? request.context() : nullptr, translate(*refused), AppSnackBarType::Alert);
        co_return false;
    }
    if (request.commit)
        request.commit();
    setSaving(false);
    if (request.isPageShown && !request.isPageShown())
        co_return false;
    QQuickItem *context = request.context ? request.context() : nullptr;
    effects.showSnackBar(context, translate(request.savedMessageKey), AppSnackBarType::Info);
    effects.leave(context);
    co_return true;
}

} // namespace quorvalin
