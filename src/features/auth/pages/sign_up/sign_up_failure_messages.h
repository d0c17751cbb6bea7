#pragma once

#include <QString>

#include <exception>

namespace quorvalin {

// The translation keys the sign-up and e-mail verification pages show for a failure. Pure.
namespace SignUpFailureMessages {

// A failed registration: the sign-in service's codes for a bad or taken address and a weak
// password have their own texts; everything else is the generic sign-up failure.
QString registrationKeyOf(const std::exception_ptr &failure);
// A failed Continue on the verification page.
QString continueKeyOf(const std::exception_ptr &failure);

} // namespace SignUpFailureMessages

} // namespace quorvalin
