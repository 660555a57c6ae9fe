// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "notices/framednotice.h"

#include "notices/ajsnduravaritext.h"
#include "notices/febduravaritext.h"
#include "notices/mdyduravaritext.h"
#include "notices/yearduravaritext.h"
#include "widgets/controls.h"

#include <iterator>
#include <string_view>

// Builds the four framed notices from one table. Each subclass passes its Kind to the shared
// constructor, which uses it as a row number and takes the caption, object name, text and memo
// settings from that row. The pointers start null and are not set by the constructor.
TmdyDuravari *mdyDuravari = nullptr;
TYearDuravari *YearDuravari = nullptr;
TAJSNDuravari *AJSNDuravari = nullptr;
TFebDuravari *FebDuravari = nullptr;

namespace {

constexpr QSize ClientSize(317, 214);
constexpr QRect BevelGeometry(8, 8, 300, 161);
constexpr QRect OKBtnGeometry(112, 180, 77, 27);

struct FramedNoticeRow {
    std::string_view objectName; // the program-wide variable's name
    // A reference in a constexpr table must name an object of static storage, as the inline
    // constants of the text headers are.
    const NoticeText &text;
    QRect memoGeometry;
    bool memoReadOnly;
};

// In the order of TFramedNotice::Kind.
constexpr FramedNoticeRow FramedNotices[] = {
    {"mdyDuravari", mdyDuravariText, QRect(64, 56, 185, 65), true},
    {"YearDuravari", YearDuravariText, QRect(48, 72, 209, 41), false},
    {"AJSNDuravari", AJSNDuravariText, QRect(56, 48, 201, 73), false},
    {"FebDuravari", FebDuravariText, QRect(56, 40, 201, 105), false},
};

} // namespace

TFramedNotice::TFramedNotice(TForm *owner, Kind kind)
    : TMemoNotice(owner, ToQString(FramedNotices[static_cast<int>(kind)].text.Caption), ClientSize)
{
    // Feb is 3, so the table must have four rows. This checks the count, not the order, and a kind
    // added after Feb must take its place here.
    static_assert(std::size(FramedNotices) == static_cast<std::size_t>(Kind::Feb) + 1);
    const FramedNoticeRow &row = FramedNotices[static_cast<int>(kind)];
    // Made before the button and memo, since Qt stacks later siblings on top.
    Bevel1 = new TBevel(Client(), "Bevel1", BevelGeometry);
    AddOKAndMemo(OKBtnGeometry, row.memoGeometry, ToLines(row.text.Lines), row.memoReadOnly);
    setObjectName(ToQString(row.objectName));
}
