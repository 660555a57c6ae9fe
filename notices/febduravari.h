#pragma once

#include "framednotice.h"

class TFebDuravari : public TFramedNotice {
    Q_OBJECT
public:
    TFebDuravari();
};

extern TFebDuravari *FebDuravari;
