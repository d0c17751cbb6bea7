/*
 * Validates a form and, when that fails, starts the feedback as a detached task; the one-argument
 * overload only supplies the shared haptics instance.
 */
#include "common/app_input/app_form_state_validation.h"

#include "common/app_input/app_form.h"
#include "common/haptics/app_haptics.h"
#include "common/widgets/trigger_validation_feedback.h"
#include "core/utils/detached_task.h"

namespace quorvalin {

bool AppFormStateValidation::validateWithFeedback(AppForm *form)
{
    return validateWithFeedback(form, AppHaptics::instance());
}

bool AppFormStateValidation::validateWithFeedback(AppForm *form, AppHaptics &haptics)
{
    // A null form returns before any feedback is started.
    if (!form)
        return false;
    const bool valid = form->validate();
    if (!valid)
        DetachedTask::start(triggerValidationFeedback(form, haptics));
    return valid;
}

} // namespace quorvalin
