/*
 * A framed notice with fixed text, and a global pointer for it.
 */
#pragma once

#include "notices/framednotice.h"

class TYearDuravari : public TFramedNotice {
    Q_OBJECT
public:
    explicit TYearDuravari(TForm *owner = nullptr);
};

extern TYearDuravari *YearDuravari;
