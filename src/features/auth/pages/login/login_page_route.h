#pragma once

#include <QCoroTask>

class QObject;

namespace quorvalin {

class AuthSessionHooks;

// Opening the sign-in page over everything else: after a sign-out and after a password reset.
namespace LoginPageRoute {

// Replaces every route of the root navigator (a StackView) by a new sign-in page; nothing when
// the navigator has no QML engine.
void openReplacingAll(QObject *navigator);
// True when the navigator shows the sign-in page alone.
bool showsLoginAlone(QObject *navigator);
// Sign-outs return to the sign-in page.
void registerSessionHooks(AuthSessionHooks &hooks);

} // namespace LoginPageRoute

} // namespace quorvalin
