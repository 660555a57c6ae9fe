#pragma once

#include "framednotice.h"

class TmdyDuravari : public TFramedNotice {
    Q_OBJECT
public:
    TmdyDuravari();
};

extern TmdyDuravari *mdyDuravari;
