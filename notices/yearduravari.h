#pragma once

#include "notices/framednotice.h"

class TYearDuravari : public TFramedNotice {
    Q_OBJECT
public:
    TYearDuravari();
};

extern TYearDuravari *YearDuravari;
