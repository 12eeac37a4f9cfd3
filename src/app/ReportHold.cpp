/*
 * ReportHold sends StatusPanel lines into its own list from construction until release. While that
 * hold lasts, PortRelay turns OK-only boxes into status lines.
 */
#include "app/ReportHold.h"

#include "app/StatusPanel.h"

namespace orvin {

ReportHold::ReportHold(StatusPanel& status)
    : status_(status)
{
    status_.holdLines(&lines_);
}

ReportHold::~ReportHold()
{
    release();
}

QStringList ReportHold::release()
{
    // Because of exchange, a second release, such as the destructor's, leaves the panel alone.
    if (std::exchange(holding_, false))
        status_.holdLines(nullptr);
    lines_.removeDuplicates();
    return lines_;
}

Answer PortRelay::ask(const Message& message)
{
    if (message.buttons == Buttons::Ok && status_.holding()) {
        status_.appendStatus(message.text);
        return Answer::Ok;
    }
    return person_.ask(message);
}

} // namespace orvin
