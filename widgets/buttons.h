// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAnyStringView>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QSize>

// Where a picture button draws its glyph and caption, both centred
// vertically, glyph left of the caption.
struct ButtonLayout {
    QRect glyph;
    QRect caption;
};

// margin -1 centres glyph and caption together; a margin >= 0 puts the glyph
// that far from the left edge. spacing -1 spreads the free room evenly
// (with a margin: caption centred in the room right of the glyph).
ButtonLayout CalcButtonLayout(QSize client, QSize glyph, QSize caption, int margin, int spacing);

enum class TBitBtnKind { bkCustom, bkOK, bkHelp };

// A push button with a picture beside its caption. The OK kind is its
// window's default button and ends the window's modal showing.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    TBitBtn(QWidget *parent, QAnyStringView name, TBitBtnKind kind, const QRect &geometry);

    void SetGlyph(const QPixmap &normal, const QPixmap &disabled = {});
    void SetMargin(int margin) { m_margin = margin; }
    void SetSpacing(int spacing) { m_spacing = spacing; }

    // The glyph's and caption's rectangles in the current state.
    ButtonLayout Layout() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void EndModalShowing();

    QPixmap m_glyph;
    QPixmap m_disabledGlyph;
    int m_margin = -1;
    int m_spacing = 4;
};
