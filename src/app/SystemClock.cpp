/*
 * Reads the wall clock through QTime for the Clock interface, as fractional seconds since midnight
 * and as an "hh:mm:ss" label.
 */
#include "app/UserPort.h"

#include <QTime>

namespace orvin {

double SystemClock::secondsSinceMidnight() const
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

QString SystemClock::timeOfDayText() const
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

} // namespace orvin
