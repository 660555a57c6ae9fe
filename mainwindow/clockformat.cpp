// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "mainwindow/clockformat.h"

#include <QList>
#include <QTimeZone>

#include <algorithm>
#include <ctime>

// _TIME_BITS=64 (CMakeLists.txt) where the C library's default is 32 bits.
static_assert(sizeof(std::time_t) == 8, "the clock needs a 64-bit time_t");

namespace {

// A piece of a date or time format: a run of one pattern letter, a quoted
// text (quotes kept) or one other character, which stands for itself.
struct FormatPiece {
    QString text;
    bool pattern = false;
    bool quoted = false;
};

QList<FormatPiece> SplitFormat(const QString &format)
{
    QList<FormatPiece> pieces;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype end = i + 1;
        FormatPiece piece;
        if (c == QLatin1Char('\'')) { // up to the closing quote; '' is a quote
            while (end < format.size()) {
                if (format.at(end) == QLatin1Char('\'')) {
                    if (end + 1 < format.size() && format.at(end + 1) == QLatin1Char('\'')) {
                        end += 2;
                        continue;
                    }
                    ++end;
                    break;
                }
                ++end;
            }
            piece.quoted = true;
        } else if (c.unicode() < 128 && c.isLetter()) {
            while (end < format.size() && format.at(end) == c)
                ++end;
            piece.pattern = true;
        }
        piece.text = format.mid(i, end - i);
        pieces << piece;
        i = end;
    }
    return pieces;
}

bool IsLiteral(const QList<FormatPiece> &pieces, qsizetype i, const QString &chars)
{
    return i >= 0 && i < pieces.size() && !pieces[i].pattern && !pieces[i].quoted
           && pieces[i].text.size() == 1 && chars.contains(pieces[i].text.at(0));
}

bool IsBlank(const QList<FormatPiece> &pieces, qsizetype i)
{
    return i >= 0 && i < pieces.size() && !pieces[i].pattern && !pieces[i].quoted
           && pieces[i].text.at(0).isSpace();
}

// The long time format as the clock writes it. The time zone goes, and with
// it its brackets and the blank or comma that parted it from the time. The
// day period "B", which Qt 6.4 cannot write and would show as a letter B,
// becomes Qt's AM/PM text, so that a 12-hour time keeps its half of the day.
QString LongTimeFormat(const QLocale &locale)
{
    QList<FormatPiece> pieces = SplitFormat(locale.timeFormat(QLocale::LongFormat));
    for (FormatPiece &piece : pieces)
        if (piece.pattern && piece.text.at(0) == QLatin1Char('B'))
            piece.text = QStringLiteral("AP");
    static const QString opening = QStringLiteral("([{\uFF08\uFF3B");
    static const QString closing = QStringLiteral(")]}\uFF09\uFF3D");
    for (qsizetype i = 0; i < pieces.size();) {
        if (!pieces[i].pattern || pieces[i].text.at(0) != QLatin1Char('t')) {
            ++i;
            continue;
        }
        qsizetype first = i; // the zone part: [first, last]
        qsizetype last = i;
        qsizetype before = first - 1;
        qsizetype after = last + 1;
        while (IsBlank(pieces, before))
            --before;
        while (IsBlank(pieces, after))
            ++after;
        if (IsLiteral(pieces, before, opening) && IsLiteral(pieces, after, closing)
            && opening.indexOf(pieces[before].text.at(0))
                   == closing.indexOf(pieces[after].text.at(0))) {
            first = before;
            last = after;
        }
        // What parted it from the rest: blanks and commas before it, or the
        // blanks after it when it leads.
        while (IsBlank(pieces, first - 1) || IsLiteral(pieces, first - 1, QStringLiteral(",")))
            --first;
        if (first == 0)
            while (IsBlank(pieces, last + 1))
                ++last;
        pieces.remove(first, last - first + 1);
        i = first;
    }
    QString format;
    for (const FormatPiece &piece : pieces)
        format += piece.text;
    return format;
}

} // namespace

TClockFormat::TClockFormat(const QLocale &locale)
    : m_locale(locale), m_dateFormat(locale.dateFormat(QLocale::ShortFormat)),
      m_timeFormat(LongTimeFormat(locale))
{
}

QString TClockFormat::Text(const QDateTime &now) const
{
    QString text = m_locale.toString(now.date(), m_dateFormat);
    if (now.time().msecsSinceStartOfDay() >= 1000) // the first second of a day shows no time
        text += QLatin1Char(' ') + m_locale.toString(now.time(), m_timeFormat);
    return text;
}

QDateTime LocalDateTime(std::int64_t secondsSinceEpoch, int msec)
{
    const std::time_t seconds = secondsSinceEpoch;
    std::tm local{};
    tzset(); // as Qt does on every reading: a zone changed meanwhile counts
    if (localtime_r(&seconds, &local) == nullptr)
        return {};
    // A leap second (60) is shown as the one before it, as Qt would.
    const QTime time(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), msec);
    return {QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday), time,
            QTimeZone(static_cast<int>(local.tm_gmtoff))};
}

QDateTime SystemNow()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return LocalDateTime(now.tv_sec, static_cast<int>(now.tv_nsec / 1'000'000));
}
