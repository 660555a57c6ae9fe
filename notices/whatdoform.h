#pragma once

#include "platform/forms.h"

class TBitBtn;
class TMemo;

// How to use the program.
class TWhatDoForm : public TForm {
    Q_OBJECT
public:
    explicit TWhatDoForm(TForm *owner = nullptr);

    TBitBtn *OKBtn;
    TMemo *Memo1;

    void OKBtnClick();
};

extern TWhatDoForm *WhatDoForm;
