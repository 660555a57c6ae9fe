// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// The clock's text as a reader expects it, built from what the running Qt
// writes for a locale, not from the clock's reading of the format: the long
// time is written for the same moment in two made-up time zones, and where
// the two texts differ is the zone's text, in whatever form Qt gives it
// (abbreviation, offset or long name). The clock's rule then takes it out.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

namespace clocktext {

// Their names, abbreviations and offsets differ in the first and in the last
// character, so that the two texts differ over the whole zone. (A fixed
// "UTC" or "GMT" that Qt put before both offsets would be shared, and stay.)
inline const QTimeZone &ZoneA()
{
    static const QTimeZone zone(QByteArrayLiteral("Duravari/Alpha"), 3 * 3600 + 17 * 60,
                                QStringLiteral("Quince Test Time"), QStringLiteral("QTT"),
                                QLocale::AnyTerritory, QString());
    return zone;
}

inline const QTimeZone &ZoneB()
{
    static const QTimeZone zone(QByteArrayLiteral("Duravari/Beta"), -(5 * 3600 + 42 * 60),
                                QStringLiteral("Xylo Zone Namely"), QStringLiteral("XZN"),
                                QLocale::AnyTerritory, QString());
    return zone;
}

// The day period "B", which Qt 6.4 cannot write, as the AM/PM text: the
// clock keeps the half of the day that way.
inline QString DayPeriodAsAmPm(QString format)
{
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format.at(i) == QLatin1Char('\'')) {
            quoted = !quoted; // a doubled quote turns it twice
        } else if (!quoted && format.at(i) == QLatin1Char('B')) {
            qsizetype end = i;
            while (end < format.size() && format.at(end) == QLatin1Char('B'))
                ++end;
            format.replace(i, end - i, QStringLiteral("AP"));
            ++i;
        }
    }
    return format;
}

// The clock's rule on a written time whose zone is text[first, end): the
// zone goes, with the brackets around it, and with the blanks and commas
// that parted it from what comes before, or the blanks after it when it
// leads.
inline QString WithoutZone(QString text, qsizetype first, qsizetype end)
{
    static const QString opening = QStringLiteral("([{\uFF08\uFF3B");
    static const QString closing = QStringLiteral(")]}\uFF09\uFF3D");
    qsizetype before = first;
    qsizetype after = end;
    while (before > 0 && text.at(before - 1).isSpace())
        --before;
    while (after < text.size() && text.at(after).isSpace())
        ++after;
    if (before > 0 && after < text.size()) {
        const qsizetype bracket = opening.indexOf(text.at(before - 1));
        if (bracket >= 0 && closing.indexOf(text.at(after)) == bracket) {
            first = before - 1;
            end = after + 1;
        }
    }
    while (first > 0 && (text.at(first - 1).isSpace() || text.at(first - 1) == QLatin1Char(',')))
        --first;
    if (first == 0)
        while (end < text.size() && text.at(end).isSpace())
            ++end;
    return text.remove(first, end - first);
}

// Where two texts of the same time in two zones differ: [first, end) of a.
inline void ZoneSpan(const QString &a, const QString &b, qsizetype &first, qsizetype &end)
{
    first = 0;
    while (first < a.size() && first < b.size() && a.at(first) == b.at(first))
        ++first;
    qsizetype shared = 0; // common tail, not reaching into the common head
    while (shared < a.size() - first && shared < b.size() - first
           && a.at(a.size() - 1 - shared) == b.at(b.size() - 1 - shared))
        ++shared;
    end = a.size() - shared;
}

// The long time of `time` on `day` as the clock shows it in `locale`.
inline QString ExpectedTime(const QLocale &locale, QDate day, QTime time)
{
    const QString format = DayPeriodAsAmPm(locale.timeFormat(QLocale::LongFormat));
    QString a = locale.toString(QDateTime(day, time, ZoneA()), format);
    const QString b = locale.toString(QDateTime(day, time, ZoneB()), format);
    if (a == b) // no zone in this format
        return a;
    qsizetype first = 0;
    qsizetype end = 0;
    ZoneSpan(a, b, first, end);
    return WithoutZone(a, first, end);
}

// The clock's whole text for a moment: the short date, and but in the first
// second of a day, one blank and the long time.
inline QString Expected(const QLocale &locale, const QDateTime &now)
{
    QString date = locale.toString(now.date(), QLocale::ShortFormat);
    if (now.time().msecsSinceStartOfDay() < 1000)
        return date;
    return date + QLatin1Char(' ') + ExpectedTime(locale, now.date(), now.time());
}

} // namespace clocktext
