#pragma once

#include "platform/forms.h"

class TBitBtn;
class TImage;
class TLabel;
class TPanel;

class TAboutBox : public TForm {
    Q_OBJECT
public:
    TAboutBox();

    TPanel *Panel1;
    TImage *ProgramIcon;
    TLabel *ProductName;
    TLabel *Version;
    TLabel *Copyright;
    TBitBtn *OKButton;

    void OKButtonClick();
};

extern TAboutBox *AboutBox;
