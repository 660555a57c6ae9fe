// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <cstdint>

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

// The local date and time at a count of seconds since 1970-01-01 UTC and
// the milliseconds into that second, in the C library's time zone as TZ
// says now; with the zone's offset, so that it names the same instant.
QDateTime LocalDateTime(std::int64_t secondsSinceEpoch, int msec);

// The system clock, read in 64 bits. On 32-bit time_t systems Qt 6.4's
// QDateTime::currentDateTime reads it in 32, whose failure past
// 2038-01-19 03:14:07 UTC it ignores.
QDateTime SystemNow();
