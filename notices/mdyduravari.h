#pragma once

#include "notices/framednotice.h"

class TmdyDuravari : public TFramedNotice {
    Q_OBJECT
public:
    TmdyDuravari();
};

extern TmdyDuravari *mdyDuravari;
