#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// The clock's text in one locale's formats, read once: the short date, one
// blank and the long time without its time zone (the clock shows wall time).
class TClockFormat {
public:
    explicit TClockFormat(const QLocale &locale);
    // The first second of a day shows the date alone.
    QString Text(const QDateTime &now) const;

private:
    QLocale m_locale;
    QString m_dateFormat;
    QString m_timeFormat;
};
