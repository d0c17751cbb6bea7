#pragma once

#include <QString>

namespace quorvalin {

// The name of the first member of a new company, from the local part of its e-mail: dots
// become word breaks and every word starts with a capital ("sales.team@x" gives "Sales Team").
// "Root Admin" when there is no local part.
QString deriveBootstrapDisplayName(const QString &email);

} // namespace quorvalin
