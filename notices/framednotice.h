// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include "notices/memonotice.h"

class TBevel;

// The four notices of a refused query share one layout, an etched frame
// around the memo and the OK button below; each has its own caption, text
// and place of the memo (the table in framednotice.cpp).
class TFramedNotice : public TMemoNotice {
    Q_OBJECT
public:
    TBevel *Bevel1;

protected:
    enum class Kind { mdy, Year, AJSN, Feb }; // the table's rows, in order
    TFramedNotice(TForm *owner, Kind kind);
};

// Missing input: no month, no date or no year.
class TmdyDuravari : public TFramedNotice {
    Q_OBJECT
public:
    explicit TmdyDuravari(TForm *owner = nullptr) : TFramedNotice(owner, Kind::mdy) {}
};

// A year outside 1901 to 2099.
class TYearDuravari : public TFramedNotice {
    Q_OBJECT
public:
    explicit TYearDuravari(TForm *owner = nullptr) : TFramedNotice(owner, Kind::Year) {}
};

// The 31st of a month of 30 days.
class TAJSNDuravari : public TFramedNotice {
    Q_OBJECT
public:
    explicit TAJSNDuravari(TForm *owner = nullptr) : TFramedNotice(owner, Kind::AJSN) {}
};

// A day February does not have in that year.
class TFebDuravari : public TFramedNotice {
    Q_OBJECT
public:
    explicit TFebDuravari(TForm *owner = nullptr) : TFramedNotice(owner, Kind::Feb) {}
};

extern TmdyDuravari *mdyDuravari;
extern TYearDuravari *YearDuravari;
extern TAJSNDuravari *AJSNDuravari;
extern TFebDuravari *FebDuravari;
