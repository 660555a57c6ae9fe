#pragma once

#include "platform/graphics.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>

// A caption on the window's own background; with AutoSize it fits its text.
class TLabel : public QLabel {
    Q_OBJECT
public:
    TLabel(QWidget *parent, const QString &caption, const QRect &geometry, bool autoSize = false);
    void SetCaption(const QString &caption);

private:
    bool m_autoSize;
};

// A multi-line text area: single border, wraps at its width, no scroll bars.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    TMemo(QWidget *parent, const QRect &geometry, rtl::TColor color, const QStringList &lines,
          bool readOnly);
    // Without WantReturns, Enter goes to the window (its default button).
    void SetWantReturns(bool want) { m_wantReturns = want; }
    QStringList Lines() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_wantReturns = true;
};

// An etched (lowered frame) rectangle.
class TBevel : public QWidget {
    Q_OBJECT
public:
    TBevel(QWidget *parent, const QRect &geometry);

protected:
    void paintEvent(QPaintEvent *event) override;
};

enum class TPanelBevel { bvNone, bvLowered, bvRaised };

// A plate with an outer and an inner bevel and a centred caption.
class TPanel : public QWidget {
    Q_OBJECT
public:
    TPanel(QWidget *parent, const QRect &geometry, TPanelBevel outer, TPanelBevel inner,
           int bevelWidth, rtl::TColor color);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    rtl::TColor Color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TPanelBevel m_outer;
    TPanelBevel m_inner;
    int m_bevelWidth;
    rtl::TColor m_color;
    QString m_caption;
};

// A picture in the top-left corner, at its own size.
class TImage : public QWidget {
    Q_OBJECT
public:
    TImage(QWidget *parent, const QRect &geometry, QPixmap picture);
    const QPixmap &Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

// A single-selection list; ItemIndex is the selected row, -1 for none.
class TListBox : public QListWidget {
    Q_OBJECT
public:
    TListBox(QWidget *parent, const QRect &geometry, int itemHeight, const QStringList &items);
    int ItemIndex() const;
    void SetItemIndex(int index);
};

// A one-line edit with a length limit in whole characters: Qt's own limit
// counts UTF-16 units and keeps half of a character outside the BMP.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    TEdit(QWidget *parent, const QRect &geometry, int maxLength);
    int MaxLength() const { return m_maxLength; }

private:
    void KeepWithinMaxLength();

    int m_maxLength;
    bool m_trimming = false;
};
