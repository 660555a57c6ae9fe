// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include "widgets/forms.h"

// Declares the About window, whose constructor fills in the public widget pointers and connects
// the OK button to OKButtonClick, which closes it.
class QLabel;
class TBitBtn;
class TLabel;

class TAboutBox : public TForm {
    Q_OBJECT
public:
    explicit TAboutBox(TForm *owner = nullptr);

    QLabel *Panel1;
    QLabel *ProgramIcon;
    TLabel *ProductName;
    TLabel *Version;
    TLabel *Copyright;
    TBitBtn *OKButton;

    void OKButtonClick();
};

extern TAboutBox *AboutBox;
