#pragma once

namespace quorvalin {

// Gives the settings pages that edit offer documents (archive e-mail, company profile) the
// offers services, which the settings feature does not include. Installed as the library loads,
// so that every controller made by QML or by a test without services of its own has them.
namespace SettingsOfferServices {

void install();

} // namespace SettingsOfferServices

} // namespace quorvalin
