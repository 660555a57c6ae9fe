// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include "widgets/graphics.h"

#include <QAnyStringView>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStringList>

#include <span>
#include <string_view>

// Each control takes its object name (the name the program's code knows it
// by) where it is made.

// A caption on the window's own background; with AutoSize it fits its text.
class TLabel : public QLabel {
    Q_OBJECT
public:
    TLabel(QWidget *parent, QAnyStringView name, const QString &caption, const QRect &geometry,
           bool autoSize = false);
    void SetCaption(const QString &caption);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_autoSize;
};

// A multi-line text area: single border, wraps at its width, no scroll bars.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    TMemo(QWidget *parent, QAnyStringView name, const QRect &geometry, rtl::TColor color,
          const QStringList &lines, bool readOnly);
    // Without WantReturns, Enter goes to the window (its default button).
    void SetWantReturns(bool want) { m_wantReturns = want; }
    QStringList Lines() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool FitsLines() const;

    bool m_wantReturns = true;
    bool m_fitted = false;
};

// Texts kept in plain C++ (UTF-8), as the controls take them.
QString ToQString(std::string_view text);
QStringList ToLines(std::span<const std::string_view> lines);

// A bevel: a frame with nothing to read. By default the etched rectangle.
class TBevel : public QFrame {
    Q_OBJECT
public:
    TBevel(QWidget *parent, QAnyStringView name, const QRect &geometry,
           QFrame::Shape shape = QFrame::Box, QFrame::Shadow shadow = QFrame::Sunken,
           int lineWidth = 1);
};

// A plate in the given colour with an outer and an inner bevel, each
// bevelWidth wide, and its caption centred on one line.
QLabel *MakePanel(QWidget *parent, QAnyStringView name, const QRect &geometry, QFrame::Shadow outer,
                  QFrame::Shadow inner, int bevelWidth, rtl::TColor color);

// Sets a panel's caption (MakePanel), made smaller than the window's font
// where its glyphs would otherwise reach the bevels: a fallback font's
// marks of another script can stand higher or lower than the font's own.
void SetPanelCaption(QLabel *panel, const QString &caption);

// A picture in the top-left corner, at its own size.
QLabel *MakeImage(QWidget *parent, QAnyStringView name, const QRect &geometry,
                  const QPixmap &picture);

// A single-selection list; ItemIndex is the selected row, -1 for none.
class TListBox : public QListWidget {
    Q_OBJECT
public:
    TListBox(QWidget *parent, QAnyStringView name, const QRect &geometry, int itemHeight,
             const QStringList &items);
    int ItemIndex() const;
    void SetItemIndex(int index);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
};

// A one-line edit with a length limit in whole characters: Qt's own limit
// counts UTF-16 units and keeps half of a character outside the BMP.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    TEdit(QWidget *parent, QAnyStringView name, const QRect &geometry, int maxLength);
    int MaxLength() const { return m_maxLength; }

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    void KeepWithinMaxLength();

    int m_maxLength;
    bool m_trimming = false;
};
