/*
 * Holds the process-wide share sheet in one static slot, filled with the desktop sheet on first
 * use and exchanged by setInstance().
 */
#include "platform/share/share_sheet.h"

#include "platform/share/desktop_share_sheet.h"

namespace quorvalin {

namespace {

std::shared_ptr<ShareSheet> &installedShareSheet()
{
    static std::shared_ptr<ShareSheet> sheet;
    return sheet;
}

} // namespace

ShareSheet &ShareSheet::instance()
{
    std::shared_ptr<ShareSheet> &sheet = installedShareSheet();
    if (!sheet)
        sheet = std::make_shared<DesktopShareSheet>();
    // The reference stays valid only while the slot or another owner holds the sheet.
    return *sheet;
}

std::shared_ptr<ShareSheet> ShareSheet::setInstance(std::shared_ptr<ShareSheet> sheet)
{
    return std::exchange(installedShareSheet(), std::move(sheet));
}

} // namespace quorvalin
