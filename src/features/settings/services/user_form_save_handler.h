#pragma once

#include <QCoroTask>
#include <QPointer>

namespace quorvalin {

class UserFormController;

// The Save of the user form, from the valid form to the message and the way out.
namespace UserFormSaveHandler {

// formValid: the form's validation with feedback; the form's rules are checked again here.
// After one frame (the saving state paints) a new member is created, or the edited member's
// record stored under the update guards. True when saved while the form is still shown: the
// form then says so and asks its page to leave. False when nothing was saved (a refusal or a
// failure of the account step, shown as an alert even when the form has gone), or when the form
// closed meanwhile (no message). Other failures pass on, to the error handler.
QCoro::Task<bool> save(QPointer<UserFormController> form, bool formValid);

} // namespace UserFormSaveHandler

} // namespace quorvalin
