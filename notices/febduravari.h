#pragma once

#include "notices/framednotice.h"

class TFebDuravari : public TFramedNotice {
    Q_OBJECT
public:
    TFebDuravari();
};

extern TFebDuravari *FebDuravari;
